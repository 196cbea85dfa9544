/*
 * Keeps one ring of ready-made flashes for each kind. OnSceneStart builds the objects, Play
 * restarts the next one in the ring, and OnFrame ages the playing ones through Show until their
 * life runs out. playing_ totals the active flashes of all kinds and lets OnFrame return early, so
 * each start and each end must adjust it exactly once.
 */
#include "kits/weapon_effects/EffectPool.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {

namespace {
// Indexed by the value of Kind, so the order must match the enum.
const char* const kNames[EffectPool::kKinds] = {"Spark", "Blast", "Burn"};
}  // namespace

// Read again each time a flash is shown, so a changed colour reaches flashes already playing;
// their life, by contrast, is fixed in Play.
const engine::Vector4& EffectPool::ColourOf(Kind kind) const {
  switch (kind) {
    case Kind::Spark:
      return sparkColour;
    case Kind::Blast:
      return blastColour;
    case Kind::Burn:
      break;
  }
  return burnColour;
}

float EffectPool::SecondsOf(Kind kind) const {
  switch (kind) {
    case Kind::Spark:
      return sparkSeconds;
    case Kind::Blast:
      return blastSeconds;
    case Kind::Burn:
      break;
  }
  return burnSeconds;
}

void EffectPool::OnSceneStart() {
  engine::Scene& scene = Owner().GetScene();
  for (std::size_t k = 0; k < kKinds; ++k) {
    const Kind kind = static_cast<Kind>(k);
    // capacity is read only here, so changing it after the scene starts has no effect.
    flashes_[k].reserve(capacity);
    for (std::size_t i = 0; i < capacity; ++i) {
      engine::SceneObject& o = scene.CreateObject(kNames[k], &GetTransform());
      // Each flash has its own material because each fades on its own; a shared one would make
      // them all change together.
      auto material = std::make_shared<engine::Material>(std::string(kNames[k]) + "Flash", ColourOf(kind));
      material->SetColor("_EmissionColor", ColourOf(kind));
      Flash f;
      // Taken before the shared pointer is moved into the renderer, which leaves the local one
      // empty.
      f.material = material.get();
      auto& renderer = o.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere);
      renderer.SetMaterial(std::move(material));
      renderer.SetEnabled(false);
      f.renderer = &renderer;
      f.transform = &o.GetTransform();
      flashes_[k].push_back(f);
    }
  }
}

void EffectPool::Play(Kind kind, const engine::Vector3& at, float size) {
  std::vector<Flash>& ring = flashes_[Index(kind)];
  // Covers a zero capacity and a call before the scene starts, and keeps the modulo below from
  // dividing by zero.
  if (ring.empty()) return;
  std::size_t& next = next_[Index(kind)];
  // Flashes of a kind start in ring order, so the one at next is the one started longest ago, even
  // if it is still playing.
  Flash& f = ring[next];
  next = (next + 1) % ring.size();
  // A flash cut short to be reused is already counted.
  if (!f.playing) ++playing_;
  f.playing = true;
  f.age = 0.0f;
  // The floor keeps Show from dividing by zero when a kind's seconds are set to 0.
  f.life = std::max(SecondsOf(kind), 1e-3f);
  f.size = std::max(size, 0.01f);
  f.transform->SetPosition(at);
  Show(f, kind);
  f.renderer->SetEnabled(true);
  ++played_[Index(kind)];
}

// Swells fast to its full size, then shrinks and fades over the rest of its life; a blast
// cools from white-hot to its own colour as it goes.
void EffectPool::Show(Flash& f, Kind kind) const {
  const float t = std::clamp(f.age / f.life, 0.0f, 1.0f);
  // For size 2 the scale goes from 0.8 at the start to 2 at a quarter of the life, then down to
  // 0.6 at the end.
  const float grow = t < 0.25f ? 0.4f + 0.6f * (t / 0.25f) : 1.0f - 0.7f * ((t - 0.25f) / 0.75f);
  f.transform->SetLocalScale(engine::Vector3(f.size * grow));
  engine::Vector4 colour = ColourOf(kind);
  // The blast reaches its own colour at half its life. The hot colour borrows colour.w, so the mix
  // leaves the alpha alone.
  if (kind == Kind::Blast) colour = glm::mix(engine::Vector4(1.0f, 0.95f, 0.75f, colour.w), colour, std::min(t * 2.0f, 1.0f));
  colour.w *= 1.0f - t * t;
  f.material->SetColor(colour);
  f.material->SetColor("_EmissionColor", colour);
}

void EffectPool::OnFrame() {
  if (playing_ == 0) return;
  const float dt = engine::Time::DeltaTime();
  for (std::size_t k = 0; k < kKinds; ++k) {
    for (Flash& f : flashes_[k]) {
      if (!f.playing) continue;
      f.age += dt;
      if (f.age >= f.life) {
        f.playing = false;
        f.renderer->SetEnabled(false);
        --playing_;
        continue;
      }
      Show(f, static_cast<Kind>(k));
    }
  }
}

std::size_t EffectPool::Playing(Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(flashes_[Index(kind)].begin(), flashes_[Index(kind)].end(), [](const Flash& f) { return f.playing; }));
}

}  // namespace kits
