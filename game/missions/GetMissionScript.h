#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// On each of the player's forms: entering a "Mission" volume opens the session controller's
// mission offer (the panel, the form wanted, the points target and the text); leaving it
// closes the offer. Accepting and declining are the controller's buttons.
class GetMissionScript : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDeactivate() override;

 private:
  // Volumes this form is inside, once per collider of the form in it: a car's body and wheels
  // enter together, and the offer must not close while one of them is still in.
  std::vector<engine::Handle<engine::SceneObject>> inside_;
};

}  // namespace game
