/*
 * Each physics step reads the controls once and passes them through engine start, lift, turn,
 * thrust and tilt, then through climb and sink. Two values carry the flight from step to step: the
 * engine force, which scales the lift, and EffectiveHeight, where the lift runs out. UpwardMove
 * and DownWardMove shift both. Forces and torque are multiplied by the body's mass, so the force
 * settings act as accelerations and a heavier jet climbs and speeds up alike.
 */
#include "game/rideables/JetCustomControl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/activities/FlyRingManager.h"

namespace game {

namespace {

const engine::Vector3 kUpAxis(0.0f, 1.0f, 0.0f);
const engine::Vector3 kForwardAxis(0.0f, 0.0f, 1.0f);

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Toward(float from, float to, float fraction) { return from + (to - from) * fraction; }

}  // namespace

void JetCustomControl::SetEngineForce(float value) {
  _engineForce = value;
  // The pitch is a fortieth of the force: 30 gives 0.75, and from 48 upward it stays at 1.2.
  if (engine::AudioSource* sound = HelicopterSound.Get()) sound->pitch = std::clamp(value / 40.0f, 0.0f, 1.2f);
}

engine::Rigidbody* JetCustomControl::Body() {
  if (engine::Rigidbody* body = HelicopterModel.Get()) return body;
  return Owner().GetComponent<engine::Rigidbody>();
}

void JetCustomControl::OnSceneStart() { StartCheck = true; }

void JetCustomControl::OnActivate() {
  // Taken out again: it sets off from where it was put, not with the last flight's speed.
  if (engine::Rigidbody* body = Body()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  hTilt = engine::Vector2(0.0f);
  hTurn = 0.0f;
  Up = Down = false;
  if (FlyRingManager* rings = FlyRingManager::instance.Get()) rings->EnableFlyRings();
  ShowSound(true);
}

void JetCustomControl::OnDeactivate() {
  if (FlyRingManager* rings = FlyRingManager::instance.Get()) rings->DisableFlyRings();
  ShowSound(false);
  // If a contact's exit never arrived after the jet was put away, the count would stay above zero
  // and hold IsOnGround true on later flights.
  contacts_ = 0;
}

void JetCustomControl::ShowSound(bool on) {
  engine::AudioSource* sound = HelicopterSound.Get();
  // A source on the jet's own object is left alone, since switching that object would switch the
  // jet itself.
  if (sound == nullptr || &sound->Owner() == &Owner()) return;
  sound->Owner().SetActive(on);
}

void JetCustomControl::EngineStart() {
  if (!StartCheck) return;
  // At the default 15 per second the force goes from 0 to 30 in about two seconds. StartCheck then
  // drops, and the force is left to climb and sink.
  SetEngineForce(std::min(kStartedEngine, EngineForce() + engineSpoolRate * engine::Time::FixedDeltaTime()));
  if (EngineForce() >= kStartedEngine) StartCheck = false;
}

void JetCustomControl::OnPhysicsStep() {
  engine::Rigidbody* body = Body();
  if (body == nullptr) return;
  const kits::ControlState controls = controls_.Read(canControl);
  const float horizontal = kits::ClampAxis(controls.steer);
  const float vertical = kits::ClampAxis(controls.throttle);
  // With the stick centred the view's drag turns it, as a mouse would.
  const float h = horizontal != 0.0f ? horizontal * 0.5f : kits::ClampAxis(controls.lookYaw * mouseTurn);
  hMove = engine::Vector2(horizontal, vertical);
  EngineStart();
  Lift(*body);
  Turn(*body, h, vertical);
  Thrust(*body, vertical);
  Tilt(*body, horizontal, vertical);
  // Climb and sink held: what the up and down buttons do.
  if (controls.climb > 0.0f) Up = true;
  if (controls.climb < 0.0f) Down = true;
  // Up and Down stay set between steps, but Thrust clears both while the throttle is centred. That
  // is why held climb or sink sets them after Thrust has run; set earlier, they would be lost
  // before reaching this point.
  if (Up) UpwardMove();
  if (Down) DownWardMove();
}

void JetCustomControl::Lift(engine::Rigidbody& body) {
  const float height = GetTransform().Position().y;
  if (height >= ceiling) return;
  // With EffectiveHeight at 100 and the jet at 25, u is 0.75, so an engine force of 30 lifts with
  // 22.5 per unit of mass. The push follows the jet's own up, so a banked jet is also drawn
  // sideways.
  const float upTo = std::min(EffectiveHeight, ceiling);
  const float u = upTo > 0.0f ? 1.0f - Clamp01(height / upTo) : 0.0f;
  body.AddRelativeForce(kUpAxis * (u * EngineForce() * body.Mass()));
}

void JetCustomControl::Turn(engine::Rigidbody& body, float h, float v) {
  // Forward stick softens the turn. With the default 1.5, full forward halves it: h of 0.5 gives a
  // target of 0.75, against 1.5 with the stick centred. Pulling back leaves h as it is, because
  // the fraction clamps to zero.
  const float target = TurnForce * Toward(h, h * (turnTiltForcePercent - std::abs(v)), Clamp01(v));
  hTurn = Toward(hTurn, target, Clamp01(engine::Time::FixedDeltaTime() * TurnForce));
  body.AddRelativeTorque(engine::Vector3(0.0f, hTurn * body.Mass(), 0.0f));
}

void JetCustomControl::Thrust(engine::Rigidbody& body, float v) {
  if (v > 0.0f) {
    UpwardMove();
    body.AddRelativeForce(kForwardAxis * std::max(0.0f, v * ForwardForce * body.Mass()));
  } else if (v < 0.0f) {
    // Back on the stick still flies on, nose up, sinking.
    body.AddRelativeForce(-kForwardAxis * (v * ForwardForce * body.Mass()));
    DownWardMove();
  } else {
    Up = Down = false;
  }
}

void JetCustomControl::Tilt(engine::Rigidbody& body, float horizontal, float vertical) {
  // Each step covers a fraction of what remains: with a DeltaTime of 0.02, full side stick banks
  // 0.6 of its 30 degrees in the first step, then ever less.
  const float fraction = Clamp01(engine::Time::DeltaTime());
  hTilt.x = Toward(hTilt.x, horizontal * TurnTiltForce, fraction);
  hTilt.y = Toward(hTilt.y, vertical * ForwardTiltForce, fraction);
  engine::Transform& t = GetTransform();
  // Pitch and bank are overwritten, but the current yaw is kept, because the heading belongs to
  // the torque from Turn.
  const float yaw = t.LocalEulerAngles().y;
  t.SetLocalEulerAngles(engine::Vector3(hTilt.y, yaw, -hTilt.x));
  body.SetRotation(t.Rotation());
}

void JetCustomControl::UpwardMove() {
  Up = true;
  const float dt = engine::Time::DeltaTime();
  const bool underCeiling = GetTransform().Position().y < ceiling;
  // At kMaxClimbEngine both the engine's gain and the push stop, while EffectiveHeight still rises
  // until it reaches 120.
  if (EngineForce() < kMaxClimbEngine) {
    SetEngineForce(EngineForce() + 0.01f);
    engine::Rigidbody* body = Body();
    if (body != nullptr && underCeiling) body->AddForce(kUpAxis * (200.0f * body->Mass() * dt));
  }
  if (EffectiveHeight < 120.0f) EffectiveHeight += 2.0f * dt;
}

void JetCustomControl::DownWardMove() {
  Down = true;
  const float dt = engine::Time::DeltaTime();
  if (EngineForce() > kMinSinkEngine) {
    SetEngineForce(EngineForce() - 0.02f);
    if (engine::Rigidbody* body = Body()) body->AddForce(-kUpAxis * (250.0f * body->Mass() * dt));
  }
  // The lift's upper limit comes down at one metre per second, half the rate at which UpwardMove
  // raises it, and stops at about 5.
  if (EffectiveHeight > 5.0f) EffectiveHeight -= dt;
}

void JetCustomControl::OnCollisionEnter(const engine::Collision&) {
  ++contacts_;
  IsOnGround = true;
}

void JetCustomControl::OnCollisionExit(const engine::Collision&) {
  // Several contacts can overlap: with two held, losing one leaves the jet grounded. The floor at
  // zero absorbs an exit whose entry was forgotten in OnDeactivate.
  contacts_ = std::max(0, contacts_ - 1);
  IsOnGround = contacts_ > 0;
}

}  // namespace game
