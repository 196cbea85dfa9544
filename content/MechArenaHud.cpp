/*
 * Rebuilds one status line each frame from the two hulls and the camera's current view, and writes
 * it to the text only when it differs from what is shown.
 */
#include "content/MechArenaHud.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraView.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace content {

namespace {
std::string Hull(const tarsk::kestrel::Damageable* d) {
  if (d == nullptr) return "-";
  if (d->Destroyed()) return "destroyed";
  // Rounding up keeps a mech that survives on a fraction of health from reading zero: 0.3 shows as
  // 1.
  return std::to_string(static_cast<int>(std::ceil(d->CurrentHealth())));
}
}  // namespace

void MechArenaHud::OnFrame() {
  engine::Text* text = status.Get();
  if (text == nullptr) return;
  const tarsk::camera_system::CameraEntity* camera = cameraEntity.Get();
  const tarsk::camera_system::CameraView* view = camera != nullptr ? camera->CurrentView() : nullptr;
  std::string line = "Hull " + Hull(playerHull.Get()) + "   Enemy " + Hull(enemyHull.Get()) + "   View " +
                     (view != nullptr ? view->ID() : std::string("-"));
  if (line != text->GetText()) text->SetText(std::move(line));
}

}  // namespace content
