/*
 * Keeps a fixed pool of hit spots in the shield's local space and sends them to the material every
 * frame. Collisions enter through OnCollisionEnter, which scales the colour and calls ShowEffect
 * to place the spot. UpdateEffects then fades each spot and clears its colour at the end. The
 * length of a spot's colour serves both as its strength and as the sign of a free slot.
 */
#include "game/vehicle_combat/damage/EnergyShieldController.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

namespace {
constexpr float kFreeSlotMagnitude = 0.0001f;

// Property names are made once: the shield updates its ten slots every frame.
using SlotNames = std::array<std::string, EnergyShieldController::kShaderSlots>;
SlotNames MakeNames(const char* prefix) {
  SlotNames names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = prefix + std::to_string(i);
  return names;
}
}  // namespace

void EnergyShieldController::OnCreate() {
  // A negative count gives no slots at all, and ShowEffect then drops every hit.
  effectInstances.assign(static_cast<std::size_t>(std::max(numEffectSlots, 0)), EffectInstance{});
  if (!energyShieldMeshRenderer) energyShieldMeshRenderer = Owner().GetComponent<engine::Renderer>();
  if (detectCollisions && Owner().GetComponent<engine::Rigidbody>() == nullptr) {
    engine::Log::Warning(
        "The energy shield controller must be on the same object as a rigid body to detect collisions; add one or "
        "switch collision detection off.");
  }
}

engine::Renderer* EnergyShieldController::ShieldRenderer() const { return energyShieldMeshRenderer.Get(); }

void EnergyShieldController::OnCollisionEnter(const engine::Collision& collision) {
  if (!detectCollisions || collision.contacts.empty()) return;
  // With the default factor of 0.1, an impact at 20 m/s doubles the effect colour.
  const float strength = collisionVelocityBasedEffectStrength
                             ? glm::length(collision.relativeVelocity) * collisionRelativeVelocityToEffectStrength
                             : 1.0f;
  ShowEffect(collision.contacts.front().point, collisionEffectColor * strength);
}

void EnergyShieldController::ShowEffect(const engine::Vector3& effectPosition, const engine::Vector4& effectColor) {
  // Stored in local space so that the spot moves and turns with the shield.
  const engine::Vector3 local = GetTransform().InverseTransformPoint(effectPosition);
  EffectInstance* slot = nullptr;
  for (EffectInstance& e : effectInstances) {
    if (glm::length(e.color) < kFreeSlotMagnitude) {
      slot = &e;
      break;
    }
  }
  if (slot == nullptr) {
    for (EffectInstance& e : effectInstances) {
      // With both settings at their default of 0, only a hit on exactly the same point merges, as
      // no length is below 0.
      if (glm::length(e.localPosition - local) <= mergeEffectDistance ||
          glm::length(e.color) < overrideEffectThreshold) {
        slot = &e;
        break;
      }
    }
  }
  if (slot == nullptr) return;
  const float a = glm::length(slot->color);
  const float b = glm::length(effectColor);
  // Guards the divisions below against a free slot meeting a colourless hit.
  if (a + b > kFreeSlotMagnitude) {
    // Average weighted by strength: a spot of strength 1 hit with strength 3 moves three quarters
    // of the way to the new point. A cleared slot has weight 0 and takes the new values unchanged.
    slot->localPosition = (slot->localPosition * a + local * b) / (a + b);
    slot->color = (slot->color * a + effectColor * b) / (a + b);
  }
  // A merged spot starts its fade again as well.
  slot->startTime = engine::Time::SinceStart();
}

void EnergyShieldController::UpdateEffects() {
  const double now = engine::Time::SinceStart();
  engine::Renderer* renderer = ShieldRenderer();
  engine::Material* material = renderer != nullptr ? &renderer->GetMaterial() : nullptr;
  if (material != nullptr && hitAnimatedRimGlow) {
    float strongest = 0.0f;
    for (const EffectInstance& e : effectInstances) strongest = engine::Max(strongest, glm::length(e.color));
    // Uses the stored colours, before fading. At the default amount of 0.5, a strongest spot of 2
    // gives an opacity of 0.1.
    material->SetFloat("_RimOpacity", engine::Clamp01(hitAnimatedRimGlowAmount * strongest * 0.1f));
  }
  static const SlotNames positionNames = MakeNames("_EffectPosition");
  static const SlotNames colorNames = MakeNames("_EffectColor");
  for (std::size_t i = 0; i < effectInstances.size(); ++i) {
    EffectInstance& e = effectInstances[i];
    const float elapsed = static_cast<float>(now - e.startTime);
    // A zero fade time ends the spot at once instead of dividing by zero.
    const float progress = effectFadeTime > 0.0f ? engine::Clamp01(elapsed / effectFadeTime) : 1.0f;
    // t is the share already faded: a curve value of 0.75 gives 0.25, and 75% of the colour is
    // shown.
    const float t = engine::Clamp01(1.0f - effectFadeCurve.Evaluate(progress));
    const engine::Vector4 shown = e.color * (1.0f - t);
    // A spot that has faded out frees its slot for the next hit.
    if (progress >= 1.0f) e.color = engine::Vector4(0.0f);
    // Comes after the expiry above, so slots still free themselves without a material or beyond
    // the shader's ten.
    if (material == nullptr || i >= static_cast<std::size_t>(kShaderSlots)) continue;
    material->SetVector(positionNames[i], engine::Vector4(e.localPosition, elapsed));
    material->SetColor(colorNames[i], shown);
  }
}

void EnergyShieldController::OnFrame() { UpdateEffects(); }

}  // namespace tarsk::kestrel
