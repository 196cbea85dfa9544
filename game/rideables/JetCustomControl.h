#pragma once
#include <limits>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/control/ControlSource.h"

namespace engine {
class AudioSource;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

// The jet's flight on its rigid body, by forces: the engine lifts it less the higher it is
// (none at `EffectiveHeight`), the stick's forward pushes it on and climbs, back dives, the
// stick's side turns it by a torque about its up, and the jet pitches and banks toward the
// stick. Holding climb (Space) or sink (Left Shift) runs UpwardMove or DownWardMove every step,
// raising or lowering the engine. The engine's sound rises in pitch with its force.
//
// Above `ceiling` neither the engine's lift nor its climb push acts, so the jet sinks back
// under it (the city's barrier ends not far above its rooftops).
class JetCustomControl : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> HelicopterSound;  ///< the engine; its object shows while the jet is out
  engine::Handle<engine::Rigidbody> HelicopterModel;    ///< the jet's body
  float TurnForce = 3.0f;
  float ForwardForce = 10.0f;
  float ForwardTiltForce = 20.0f;  ///< degrees of pitch at full stick forward or back
  float TurnTiltForce = 30.0f;     ///< degrees of bank at full stick to the side
  float EffectiveHeight = 100.0f;  ///< metres: the engine lifts nothing from this height up
  float turnTiltForcePercent = 1.5f;
  float ceiling = std::numeric_limits<float>::infinity();
  float engineSpoolRate = 15.0f;  ///< engine force per second while it starts
  float mouseTurn = 0.05f;        ///< turn per degree of view drag when the stick is centred
  bool canControl = true;         ///< follows the player's controls when no code drives it

  bool Up = false, Down = false;
  bool StartCheck = false;
  engine::Vector2 hMove{0.0f};
  engine::Vector2 hTilt{0.0f};  ///< x: bank toward, y: pitch toward (degrees)
  float hTurn = 0.0f;
  bool IsOnGround = true;

  static constexpr float kStartedEngine = 30.0f;
  static constexpr float kMaxClimbEngine = 150.0f;
  static constexpr float kMinSinkEngine = 10.0f;

  float EngineForce() const { return _engineForce; }
  void SetEngineForce(float value);

  // The engine starting: its force rises toward kStartedEngine while StartCheck holds.
  void EngineStart();
  void UpwardMove();
  void DownWardMove();
  void UpCancel() { Up = false; }
  void DownCancel() { Down = false; }
  void otherBtnOn() {}

  // Controls from code (autoplay, tests): used instead of the player's until Release().
  void Drive(const kits::ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }

  void OnSceneStart() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const engine::Collision&) override;
  void OnCollisionExit(const engine::Collision&) override;

 private:
  engine::Rigidbody* Body();
  void Lift(engine::Rigidbody& body);
  void Turn(engine::Rigidbody& body, float h, float v);
  void Thrust(engine::Rigidbody& body, float v);
  void Tilt(engine::Rigidbody& body, float h, float v);
  void ShowSound(bool on);

  float _engineForce = 0.0f;
  int contacts_ = 0;
  kits::ControlSource controls_;
};

}  // namespace game
