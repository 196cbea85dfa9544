/*
 * Keeps a fixed set of shots that move between a resting list and a flying list. Firing pulls a
 * shot through Take, launches it with the next serial and adds it to the flying list; each physics
 * step then flies that list and returns spent shots to rest. The serial doubles as the age of a
 * shot, which decides who is recycled when none rests.
 */
#include "kits/weapon_effects/ProjectilePool.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "kits/weapon_effects/EffectPool.h"

namespace kits {

void ProjectilePool::OnSceneStart() {
  all_.reserve(capacity);
  resting_.reserve(capacity);
  flying_.reserve(capacity);
  engine::Scene& scene = Owner().GetScene();
  for (std::size_t i = 0; i < capacity; ++i) {
    engine::SceneObject& o = scene.CreateObject("Shot", &GetTransform());
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = tracerWidth;
    line.startColor = engine::Vector4(tracerColour.x, tracerColour.y, tracerColour.z, 0.0f);
    line.endColor = tracerColour;
    line.SetEnabled(false);
    Projectile& shot = o.AddComponent<Projectile>();
    all_.push_back(&shot);
    resting_.push_back(&shot);
  }
}

// A resting shot that is no longer alive is dropped for good here, so the loop goes on until it
// finds a live one or the list is empty.
Projectile* ProjectilePool::Take() {
  while (!resting_.empty()) {
    Projectile* shot = resting_.back();
    resting_.pop_back();
    if (shot->IsAlive()) return shot;
  }
  // While the shots fly (a receiver firing back), the list being walked is left alone.
  if (flying_.empty() || walking_) return nullptr;
  // All in the air: the oldest makes way.
  auto oldest = std::min_element(flying_.begin(), flying_.end(),
                                 [](const Projectile* a, const Projectile* b) { return a->Serial() < b->Serial(); });
  // Order in the flying list carries no meaning, so the last entry fills the gap and nothing is
  // shifted.
  Projectile* shot = *oldest;
  *oldest = flying_.back();
  flying_.pop_back();
  shot->End();
  ++recycled_;
  return shot;
}

Projectile* ProjectilePool::Fire(const engine::Vector3& from, const engine::Vector3& direction, const ShotSettings& settings,
                                 engine::SceneObject* owner) {
  Projectile* shot = Take();
  if (shot == nullptr) return nullptr;
  shot->Launch(from, direction, settings, owner, ++serial_);
  flying_.push_back(shot);
  return shot;
}

void ProjectilePool::Impact(const Projectile& shot) {
  const float blast = shot.Settings().blastRadius;
  if (EffectPool* flashes = effects.Get()) {
    if (blast > 0.0f) {
      flashes->Play(EffectPool::Kind::Blast, shot.Position(), blast * 1.5f);
    } else {
      flashes->Play(EffectPool::Kind::Spark, shot.Position(), 0.5f);
    }
  }
  if (blast > 0.0f && onBlast) onBlast(shot.Position(), blast);
}

void ProjectilePool::OnPhysicsStep() {
  const float dt = engine::Time::DeltaTime();
  // A hit's receiver may fire again (or destroy things) while the list is walked: walk by index
  // over what was in the air when the step began.
  walking_ = true;
  std::size_t i = 0;
  std::size_t n = flying_.size();
  while (i < n) {
    Projectile* shot = flying_[i];
    const bool flies = shot->IsAlive() && shot->Fly(dt, delivery);
    if (!flies) {
      if (shot->IsAlive()) {
        // Impact runs before the shot goes back to rest, so a Fire made from onBlast cannot take
        // and relaunch the shot that is still being read.
        if (shot->Struck()) Impact(*shot);
        resting_.push_back(shot);
      }
      // Shots fired during the walk sit from index n onwards and must wait for the next step. With
      // A B C in the air and D just added (n = 3), removing A puts C in slot 0 and D in slot 2,
      // leaving C B D with n = 2. Index i stays put, so C is flown next.
      flying_[i] = flying_[n - 1];
      flying_[n - 1] = flying_.back();
      flying_.pop_back();
      --n;
      continue;
    }
    ++i;
  }
  walking_ = false;
}

}  // namespace kits
