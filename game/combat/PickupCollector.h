#pragma once
#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

// What a player form takes by touching it: the mini-gun power-up ("MiniGunParticle"), diamonds,
// coins, and the coin bonus of a ramp ("Ramps"). Every form carries one, so the truck and the car
// collect as the robot does. Coins, diamonds and the power-up are hidden when taken; a ramp stays
// and pays on each entry.
class PickupCollector : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  static constexpr int kCoinValue = 100;
  static constexpr int kDiamondValue = 2;
  static constexpr int kRampBonus = 100;
  static constexpr double kMiniGunSeconds = 15.0;

  Object miniGun;  ///< shown while the power-up lasts; a form without one only clears the pickup
  Object gunBar;   ///< the HUD bar shown meanwhile; a slider in it shows the time left
  bool isRobot = false;

  PickupCollector();

  // The power-up: shows the gun and the bar; each call ends the power-up 15 s later, the
  // earliest pending end first.
  void Open();
  void Close();
  void hideGun();
  bool GunOpen() const;
  // Seconds until the earliest pending end, 0 when none is pending.
  double GunSecondsLeft() const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  // True when this contact is the form's first with that ramp: a car touches with its body and
  // its wheels at once, and that is one entry.
  bool EnterRamp(engine::Collider& ramp);

  struct RampContact {
    engine::Handle<engine::Collider> ramp;
    int touching = 0;
  };
  std::vector<RampContact> ramps_;
  std::deque<double> gunEnds_;  ///< scaled clock times of the pending ends, earliest first
};

}  // namespace game
