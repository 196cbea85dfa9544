#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/combat/GunsTypeToChange.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// Which pair of arm guns the robot carries: the gatlings or the constant beams, pairwise by
// index (each arm's gatling beside that arm's beam). Showing a gun is what arms it: the arm's
// launcher fires the beam while the beam is shown, its rounds otherwise.
class SwitchBetweenGuns : public engine::Component {
 public:
  static engine::Handle<SwitchBetweenGuns> Instance;  ///< the last created

  GunsTypeToChange gunsTypeToChange = GunsTypeToChange::Gattling;
  std::vector<engine::Handle<engine::SceneObject>> GunsGattling;
  std::vector<engine::Handle<engine::SceneObject>> GunsContantBeam;
  // The switch button's picture of each type (by the type's number), the one in hand shown.
  std::vector<engine::Handle<engine::SceneObject>> gunPictures;
  std::string switchKey;  ///< a key that does what the switch button does ("" for none)

  static constexpr double kFirstSwitchSeconds = 1.0;

  SwitchBetweenGuns();

  // 0 or 1 picks that type; any other number keeps the type. Either way the guns are re-applied.
  void Change(int c);
  void SwitchGuns();
  // The other type: what the one switch button does.
  void ChangeToOther();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace game
