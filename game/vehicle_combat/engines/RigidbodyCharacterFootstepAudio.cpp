/*
 * Turns events from the leg controller and the footstep controller into sounds and dust. OnCreate
 * subscribes to both; after that nothing here runs per frame, and each event sets the volume of
 * its audio source just before playing it.
 */
#include "game/vehicle_combat/engines/RigidbodyCharacterFootstepAudio.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterFootstepController.h"

namespace tarsk::kestrel {

void RigidbodyCharacterFootstepAudio::OnCreate() {
  if (!m_RigidbodyCharacterController) m_RigidbodyCharacterController = Owner().GetComponent<RigidbodyCharacterController>();
  if (RigidbodyCharacterController* legs = m_RigidbodyCharacterController.Get()) {
    legs->onGrounded.Subscribe([this](engine::Vector3 v) { Landed(v); }, this);
  }
  if (RigidbodyCharacterFootstepController* feet = footstepController.Get()) {
    // The effect handle is read when the foot lands, not at subscription, so an effect assigned
    // later is the one used.
    feet->onLeftFootDown.Subscribe([this] { FootDown(leftFootParticleEffect.Get()); }, this);
    feet->onRightFootDown.Subscribe([this] { FootDown(rightFootParticleEffect.Get()); }, this);
  }
}

float RigidbodyCharacterFootstepAudio::FootstepVolume(float speed) const {
  const RigidbodyCharacterController* legs = m_RigidbodyCharacterController.Get();
  if (legs == nullptr) return 0.0f;
  const float w = legs->WalkSpeed();
  const float r = legs->RunSpeed();
  if (w == 0.0f) return 0.0f;
  // Speed between walk and run adds up to another 0.5. Equal speeds would divide by zero, and a
  // reversing mech gets only the walking share.
  const float extra = (r == w || legs->Reversing()) ? 0.0f : engine::Max(speed - w, 0.0f) / (r - w) * 0.5f;
  // With walk 5 and run 10, speed 5 gives 0.15, 7.5 gives (0.5 + 0.25) * 0.3 = 0.225 and 10 gives
  // 0.3. The extra part has no upper cap, so 15 gives 0.45.
  return std::fabs(engine::Min(speed / w, 1.0f) * 0.5f + extra) * 0.3f;
}

float RigidbodyCharacterFootstepAudio::LandedVolume(const engine::Vector3& velocity) const {
  const RigidbodyCharacterController* legs = m_RigidbodyCharacterController.Get();
  const float limit = legs != nullptr ? legs->MaxFallSpeed() : 0.0f;
  if (limit == 0.0f) return 0.0f;
  // Falling has a negative y, hence the sign flip: with a limit of 20, a y of -10 gives half the
  // maximum volume.
  return engine::Min(-velocity.y / limit, 1.0f) * maxLandedAudioVolume;
}

void RigidbodyCharacterFootstepAudio::FootDown(engine::ParticleSystem* effect) {
  // Dust comes before the checks below, so a mech without a footstep sound still raises it.
  if (effect != nullptr) effect->Emit(particleEmissionCount);
  const RigidbodyCharacterController* legs = m_RigidbodyCharacterController.Get();
  engine::AudioSource* audio = footstepAudio.Get();
  if (legs == nullptr || audio == nullptr) return;
  const engine::Rigidbody* body = legs->Rigidbody();
  audio->volume = FootstepVolume(body != nullptr ? glm::length(body->Velocity()) : 0.0f);
  audio->Play();
}

void RigidbodyCharacterFootstepAudio::Landed(const engine::Vector3& velocity) {
  engine::AudioSource* audio = landedAudio.Get();
  if (audio == nullptr) return;
  audio->volume = LandedVolume(velocity);
  audio->Play();
}

}  // namespace tarsk::kestrel
