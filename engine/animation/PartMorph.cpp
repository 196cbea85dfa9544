/*
 * Moves a set of pieces between two layouts as a pure function of progress, so any moment can be
 * posed directly without playing up to it. OnLateFrame advances the clock, Progress turns it into
 * 0 to 1, and PoseAt places the pieces of the chosen variant. Variants must be added before their
 * pieces and paint, which are dropped when the key is unknown.
 */
#include "engine/animation/PartMorph.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Slow out of one layout, fast through the middle, settling into the other.
float Ease(float x) { return x * x * (3.0f - 2.0f * x); }

}  // namespace

void PartMorph::AddVariant(int key, SceneObject& group) {
  // A key already in use keeps its first group and pieces.
  if (Find(key) == nullptr) variants_.push_back({key, &group, {}, {}, {}});
}

void PartMorph::AddPiece(int key, Piece piece) {
  if (SceneObject* o = piece.object.Get(); o != nullptr && !piece.drawn) piece.drawn = o->GetComponent<MeshRenderer>();
  if (Group* v = Find(key)) v->pieces.push_back(std::move(piece));
}

void PartMorph::SetPaint(int key, Renderer* from, Renderer* to) {
  if (Group* v = Find(key)) {
    v->fromPaint = from;
    v->toPaint = to;
  }
}

void PartMorph::SetVariant(int key) {
  variant_ = Find(key) != nullptr ? key : (variants_.empty() ? 0 : variants_.front().key);
  for (Group& v : variants_) {
    if (SceneObject* g = v.group.Get()) g->SetActive(v.key == variant_);
  }
  // Poses at once, so the newly shown group does not appear with the placement it was left in.
  PoseAt(Progress());
}

// A length of zero or less counts as finished, which also avoids the division.
float PartMorph::Progress() const { return seconds > 0.0f ? std::clamp(time_ / seconds, 0.0f, 1.0f) : 1.0f; }

std::size_t PartMorph::PieceCount(int key) const {
  for (const Group& v : variants_) {
    if (v.key == key) return v.pieces.size();
  }
  return 0;
}

void PartMorph::PoseAt(float t) {
  Group* v = Chosen();
  if (v == nullptr) return;
  for (const Piece& p : v->pieces) {
    SceneObject* o = p.object.Get();
    if (o == nullptr) continue;
    // The floor turns a flight of no length into a near instant jump. For a flight from 0.2 to
    // 0.6, t = 0.3 is a quarter of the way, eased to about 0.16.
    const float span = std::max(p.end - p.start, 1e-3f);
    const float x = Ease(std::clamp((t - p.start) / span, 0.0f, 1.0f));
    const float arc = std::sin(x * 3.14159265f);  // 0 at both ends, 1 half way
    Transform& tr = o->GetTransform();
    tr.SetLocalPosition(glm::mix(p.from.position, p.to.position, x) + p.lift * arc);
    // The spin follows the arc, so it unwinds again and the piece lands exactly in its second
    // rotation.
    tr.SetLocalRotation(glm::slerp(p.from.rotation, p.to.rotation, x) *
                        glm::angleAxis(glm::radians(p.spinDegrees * arc), Vector3(0.0f, 1.0f, 0.0f)));
    tr.SetLocalScale(glm::mix(p.from.scale, p.to.scale, x));
    if (MeshRenderer* renderer = p.drawn.Get()) {
      const bool first = x < 0.5f;
      std::shared_ptr<Material> m = first ? p.fromMaterial : p.toMaterial;
      // A piece that is not painted, or whose paint renderer is gone, falls back to its own
      // material for that half.
      Renderer* paint = (first ? p.fromPainted : p.toPainted) ? (first ? v->fromPaint : v->toPaint).Get() : nullptr;
      if (paint != nullptr) m = paint->SharedMaterial();
      if (m && renderer->SharedMaterial() != m) renderer->SetMaterial(m);
      if (p.swapsMesh) renderer->mesh = first ? p.fromMesh : p.toMesh;
    }
  }
}

void PartMorph::OnActivate() {
  // Must come before SetVariant, which poses the pieces at the current progress.
  time_ = 0.0f;
  SetVariant(variant_);
}

void PartMorph::OnLateFrame() {
  time_ += Time::DeltaTime();
  PoseAt(Progress());
}

PartMorph::Group* PartMorph::Find(int key) {
  for (Group& v : variants_) {
    if (v.key == key) return &v;
  }
  return nullptr;
}

PartMorph::Group* PartMorph::Chosen() {
  if (Group* v = Find(variant_)) return v;
  return variants_.empty() ? nullptr : &variants_.front();
}

}  // namespace engine
