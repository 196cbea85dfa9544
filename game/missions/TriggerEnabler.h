#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class BoxCollider;
}  // namespace engine

namespace game {

// On an offer spot: switches the spot's trigger back on a while after an offer was declined or
// could not be served, so the player is not asked again at once but can come back for it.
// The re-enable is a delayed call, so it still happens if the spot is hidden meanwhile.
class TriggerEnabler : public engine::Component {
 public:
  // The spot's trigger volume; unset: the box collider on this object, taken on creation.
  engine::Handle<engine::BoxCollider> _boxCollider;

  TriggerEnabler();

  // After _time seconds (scaled time), enable the trigger. A negative time counts as 0.
  void EnableTrigger(int _time);
  // Switches the trigger off now and on again after _time seconds.
  void RestTrigger(int _time);

  void OnCreate() override;

 private:
  void EnableCollider();
};

}  // namespace game
