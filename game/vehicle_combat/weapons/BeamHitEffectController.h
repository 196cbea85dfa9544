#pragma once
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace tarsk::kestrel {

class ModulatedAudio;

// The sparks and hiss where a beam touches something: follows the beam's level, shown only while
// the beam hits.
class BeamHitEffectController : public engine::Component {
 public:
  Event<> onActivated;
  Event<> onDeactivated;
  Event<> onHit;
  bool toggleParticleSystemEmission = true;
  bool unparentOnAwake = false;
  std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;  ///< those below it, on creation
  std::vector<engine::Handle<ModulatedAudio>> hitEffectAudios;

  void SetLevel(float level);
  void SetActivation(bool activate);
  void OnHit(const engine::RaycastHit& hit);

  void OnCreate() override;
};

}  // namespace tarsk::kestrel
