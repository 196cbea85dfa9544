#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace tarsk::kestrel {

class RigidbodyCharacterController;
class RigidbodyCharacterFootstepController;

// The walking mech's footfalls and landings: a footstep sound louder with speed and a puff of
// dust under the foot that comes down, and a landing thud by how fast it fell.
class RigidbodyCharacterFootstepAudio : public engine::Component {
 public:
  engine::Handle<RigidbodyCharacterController> m_RigidbodyCharacterController;  ///< on this object when unset
  engine::Handle<RigidbodyCharacterFootstepController> footstepController;
  engine::Handle<engine::AudioSource> footstepAudio;
  engine::Handle<engine::ParticleSystem> leftFootParticleEffect;
  engine::Handle<engine::ParticleSystem> rightFootParticleEffect;
  int particleEmissionCount = 15;
  engine::Handle<engine::AudioSource> landedAudio;
  float maxLandedAudioVolume = 1.0f;

  /// The footstep volume at body speed `speed`; 0 when the walk speed is 0.
  float FootstepVolume(float speed) const;
  /// The landing volume for a landing at `velocity`; 0 when the fall speed limit is 0.
  float LandedVolume(const engine::Vector3& velocity) const;

  void OnCreate() override;

 private:
  void FootDown(engine::ParticleSystem* effect);
  void Landed(const engine::Vector3& velocity);
};

}  // namespace tarsk::kestrel
