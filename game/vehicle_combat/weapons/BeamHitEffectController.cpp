/*
 * Gathers the particle systems below its object on creation, then lets the beam drive it: a level
 * gates emission and feeds the audio, while a hit shows the object and moves it to the contact
 * point.
 */
#include "game/vehicle_combat/weapons/BeamHitEffectController.h"

#include "engine/core/MathUtil.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/weapons/ModulatedAudio.h"

namespace tarsk::kestrel {

void BeamHitEffectController::OnCreate() {
  for (engine::ParticleSystem* p : Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particleSystems.emplace_back(p);
  }
  if (unparentOnAwake) GetTransform().SetParent(nullptr);
  // Must follow the gathering above, since it switches off emission on the systems now in the
  // list.
  SetLevel(0.0f);
}

void BeamHitEffectController::SetLevel(float level) {
  if (toggleParticleSystemEmission) {
    const bool emit = !engine::Approximately(level, 0.0f);
    for (const auto& h : particleSystems) {
      if (engine::ParticleSystem* p = h.Get()) p->emissionEnabled = emit;
    }
  }
  for (const auto& h : hitEffectAudios) {
    if (ModulatedAudio* a = h.Get()) a->SetLevel(level);
  }
}

void BeamHitEffectController::SetActivation(bool activate) {
  if (Owner().IsActiveSelf() != activate) Owner().SetActive(activate);
  // Raised on each call, not only on a change, so a beam that stays on target invokes it every
  // scan.
  if (activate) {
    onActivated.Invoke();
  } else {
    onDeactivated.Invoke();
  }
}

void BeamHitEffectController::OnHit(const engine::RaycastHit& hit) {
  SetActivation(true);
  GetTransform().SetPositionAndRotation(hit.point, engine::LookRotation(hit.normal));
  onHit.Invoke();
}

}  // namespace tarsk::kestrel
