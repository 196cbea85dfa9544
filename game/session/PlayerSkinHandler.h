#pragma once
#include "engine/scene/Component.h"
#include "game/session/PlayerSkin.h"

namespace game {

// On a form object: counts the seconds the monster truck is driven into the run's achievement
// record, up to just past three minutes; on any other form it counts nothing. The count stops
// for good when the form is first hidden.
class PlayerSkinHandler : public engine::Component {
 public:
  PlayerSkin currentPlayer = PlayerSkin::monsterTruck;  ///< the form this handler is on

  void OnSceneStart() override;

 private:
  engine::Sequence CountDriveTime();
};

}  // namespace game
