/*
 * Each frame refreshes the two amounts through the UpdateAmounts hook, eases the level toward
 * them, and then applies it to the glow parts and particles.
 */
#include "game/vehicle_combat/engines/JetExhaustVisualEffectsController.h"

#include "engine/core/MathUtil.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

namespace {
constexpr float kShownLevel = 0.05f;  // below this the exhaust is out
}  // namespace

void JetExhaustVisualEffectsController::OnFrame() {
  UpdateAmounts();
  const float goal = engine::Clamp01(engine::Max(cruisingAmount, boostAmount));
  // A linear approach: at 4 per second, going from out to full takes a quarter of a second.
  level = engine::MoveTowards(level, goal, levelChangeSpeed * engine::Time::DeltaTime());
  for (const auto& h : glowParts) {
    engine::SceneObject* part = h.Get();
    if (part == nullptr) continue;
    part->SetActive(level > kShownLevel);
    // Length shrinks faster than width: level 0.5 gives 0.8 across and 0.5 along z.
    part->GetTransform().SetLocalScale(engine::Vector3(0.6f + 0.4f * level, 0.6f + 0.4f * level, level));
  }
  for (const auto& h : exhaustParticles) {
    engine::ParticleSystem* p = h.Get();
    if (p == nullptr) continue;
    const bool on = level > kShownLevel;
    // Play and Stop are called only on a change, not on every frame.
    if (on && !p->IsEmitting()) p->Play();
    if (!on && p->IsEmitting()) p->Stop();
  }
}

}  // namespace tarsk::kestrel
