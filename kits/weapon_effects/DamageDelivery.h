#pragma once
#include <functional>
#include <utility>

#include "engine/messaging/Messages.h"
#include "engine/scene/SceneObject.h"
#include "kits/weapon_effects/ShotHit.h"

namespace kits {

// How a hit reaches what was struck. The kit knows the hit; the game knows which message its
// damage receivers listen for and what the payload holds, so the game hands the kit this.
using DamageDelivery = std::function<void(const ShotHit&)>;

// The usual delivery: the named message, with the payload `make` builds from the hit, sent to
// the struck object and then each of its ancestors (a receiver on a parent of the collider
// still hears it), so each receiver on the way hears it once.
template <typename Payload, typename Make>
DamageDelivery SendUpwards(const engine::MessageName<Payload>& message, Make make) {
  return [message, make = std::move(make)](const ShotHit& hit) {
    if (hit.struck != nullptr) engine::SendMessageUpwards(*hit.struck, message, make(hit));
  };
}

}  // namespace kits
