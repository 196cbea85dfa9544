/*
 * Switches a set of minimap markers on when their object activates and off through DisableIcons,
 * skipping handles that resolve to nothing.
 */
#include "game/session/HandleMapIcons.h"

#include "engine/core/Log.h"

namespace game {

void HandleMapIcons::SetIcons(bool on) {
  for (const auto& i : icon) {
    if (kits::MinimapMarker* m = i.Get()) m->SetActive(on);
  }
}

void HandleMapIcons::OnActivate() {
  SetIcons(true);
  if (debug) engine::Log::Info("mission icons on");
}

void HandleMapIcons::DisableIcons() {
  SetIcons(false);
  if (debug) engine::Log::Info("mission icons off");
}

}  // namespace game
