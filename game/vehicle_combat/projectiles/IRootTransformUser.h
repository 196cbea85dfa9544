#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace tarsk::kestrel {

// A part of a projectile or weapon that must know which vehicle fired it (to skip its hull).
class IRootTransformUser {
 public:
  virtual ~IRootTransformUser() = default;
  virtual void SetRootTransform(engine::Transform* rootTransform) = 0;
};

}  // namespace tarsk::kestrel
