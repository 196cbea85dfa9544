#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace tarsk::kestrel {

// A part of a projectile, weapon or module that must know the vehicle it belongs to (to skip its
// hull, to aim from it): a module hands its root over whenever its mount gets one.
class IRootTransformUser {
 public:
  virtual ~IRootTransformUser() = default;
  virtual void SetRootTransform(engine::Transform* rootTransform) = 0;
};

}  // namespace tarsk::kestrel
