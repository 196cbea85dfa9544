/*
 * Redraws the map once per late frame: the player's position becomes the centre, each switched-on
 * marker in range takes the next dot from a pool, and the dots left over are hidden. The pool
 * never shrinks, and a dot belongs to a place in the walk over the markers, not to one marker, so
 * its size, position and colour are written again on every use. With no tracked player all marker
 * dots are hidden.
 */
#include "kits/minimap/Minimap.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/minimap/MinimapMarker.h"

namespace kits {
namespace {
engine::SceneObject& MakeDot(engine::Transform& parent, const char* name, float size, const engine::Vector4& colour) {
  engine::SceneObject& dot = engine::CreateObject(name, &parent);
  auto& rect = dot.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(engine::Vector2(size, size));
  dot.AddComponent<engine::Image>(colour);
  return dot;
}
}  // namespace

Minimap* Minimap::Instance() { return engine::FindObjectOfType<Minimap>(); }

void Minimap::SetPlayer(engine::Transform* player) {
  playerTransform = player != nullptr ? &player->Owner() : nullptr;
}

// Grows the pool up to index, and makes a new dot where the handle has gone empty.
engine::SceneObject& Minimap::DotFor(std::size_t index) {
  while (dots_.size() <= index) {
    dots_.push_back(&MakeDot(GetTransform(), "MarkerDot", 10.0f, engine::Vector4(1.0f)));
  }
  if (!dots_[index]) dots_[index] = &MakeDot(GetTransform(), "MarkerDot", 10.0f, engine::Vector4(1.0f));
  return *dots_[index];
}

void Minimap::OnLateFrame() {
  if (!playerDot_) playerDot_ = &MakeDot(GetTransform(), "PlayerDot", 12.0f, engine::Vector4(0.2f, 0.9f, 1.0f, 1.0f));
  engine::SceneObject* tracked = playerTransform.Get();
  engine::Transform* player = tracked != nullptr ? &tracked->GetTransform() : nullptr;
  // An inactive player hides its own dot but still centres the markers.
  playerDot_->SetActive(player != nullptr && player->Owner().IsActiveInHierarchy());
  visibleDots_ = playerDot_->IsActiveSelf() ? 1 : 0;
  std::size_t used = 0;
  if (player != nullptr) {
    const engine::Vector3 centre = player->Position();
    // The markers switched on, from their registry: the scene is not walked each frame.
    for (MinimapMarker* marker : engine::Registered<MinimapMarker>()) {
      if (!marker->IsActive()) continue;
      const engine::Vector3 d = marker->GetTransform().Position() - centre;
      const float dist = std::sqrt(d.x * d.x + d.z * d.z);
      // Height plays no part in the range, and a marker exactly at worldRadius still shows.
      if (dist > worldRadius) continue;
      engine::SceneObject& dot = DotFor(used++);
      dot.SetActive(true);
      auto* rect = dot.GetComponent<engine::RectTransform>();
      rect->SetSizeDelta(engine::Vector2(marker->size, marker->size));
      // World x and z become map x and y: at 120 metres to 90 units, 40 metres along x lands 30
      // units across.
      rect->SetAnchoredPosition(engine::Vector2(d.x, d.z) * (mapRadius / worldRadius));
      dot.GetComponent<engine::Image>()->SetColour(marker->colour);
      ++visibleDots_;
    }
  }
  for (std::size_t i = used; i < dots_.size(); ++i) {
    if (dots_[i]) dots_[i]->SetActive(false);
  }
}

}  // namespace kits
