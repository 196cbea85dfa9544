#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace tarsk::kestrel {

// A part of a module that needs the vehicle's root (an aim reference, a collision filter): the
// module hands it over whenever its mount gets a root.
class IRootTransformUser {
 public:
  virtual ~IRootTransformUser() = default;
  virtual void SetRootTransform(engine::Transform* rootTransform) = 0;
};

}  // namespace tarsk::kestrel
