#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

// Remembers which colliders a power switched off on what it holds, so that letting go turns
// back on exactly those: the flung car or enemy lands on the street and tumbles instead of
// dropping through it, and colliders that were off before (a wreck's pieces) stay off.
class HeldColliders : public engine::Component {
 public:
  // Switches off the colliders of `target` (and of its children, with `children`) that are on.
  static void SwitchOff(engine::SceneObject& target, bool children);
  // Turns back on what SwitchOff switched off on `target`; nothing when it holds no record.
  static void Restore(engine::SceneObject& target);

  std::size_t Held() const { return off_.size(); }

 private:
  std::vector<engine::Handle<engine::Collider>> off_;
};

}  // namespace game
