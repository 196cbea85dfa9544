#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// The fly rings of the scene: shown while the jet is out (it calls EnableFlyRings when it is
// taken, DisableFlyRings when it is put away) and hidden otherwise.
class FlyRingManager : public engine::Component {
 public:
  static engine::Handle<FlyRingManager> instance;  ///< the first created that still lives

  std::vector<engine::Handle<engine::SceneObject>> flyRings;

  void EnableFlyRings();
  void DisableFlyRings();

  void OnCreate() override;
  static void ResetForTests() { instance = {}; }

 private:
  void ShowAll(bool on);
};

}  // namespace game
