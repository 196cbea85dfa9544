#include "game/combat/PlayerLookup.h"

#include <cstdint>

#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/HealthManager.h"

namespace game {

engine::SceneObject* PlayerLookup::Tagged() {
  static engine::Handle<engine::SceneObject> found;
  static std::uint64_t frame = ~std::uint64_t{0};
  static const engine::Runtime* runtime = nullptr;
  const std::uint64_t now = engine::Time::FrameCount();
  static bool none = false;  // this frame's answer was that there is none
  if (now == frame && runtime == &engine::Runtime::Current()) {
    engine::SceneObject* o = found.Get();
    if (o == nullptr && none) return nullptr;
    // Gone, hidden or untagged since: look again.
    if (o != nullptr && o->IsActiveInHierarchy() && o->CompareTag("Player")) return o;
  }
  frame = now;
  runtime = &engine::Runtime::Current();
  engine::SceneObject* player = nullptr;
  engine::ForEachRegistered<HealthManager>([&](HealthManager& h) {
    if (player == nullptr && h.Owner().CompareTag("Player")) player = &h.Owner();
  });
  // A scene whose player carries no shared health (a small test scene): the search.
  if (player == nullptr) player = engine::FindWithTag("Player");
  found = player;
  none = player == nullptr;
  return player;
}

}  // namespace game
