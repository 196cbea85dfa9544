#pragma once
#include "engine/scene/Component.h"
#include "game/session/PlayerSkin.h"

namespace game {

// On a form object: counts the seconds the form is driven into the run's achievement record,
// up to just past three minutes. The count stops for good when the form is first hidden.
class PlayerSkinHandler : public engine::Component {
 public:
  PlayerSkin currentPlayer = PlayerSkin::monsterTruck;  ///< configured, not read

  void OnSceneStart() override;

 private:
  engine::Sequence CountDriveTime();
};

}  // namespace game
