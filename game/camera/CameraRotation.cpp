#include "game/camera/CameraRotation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Transform.h"
#include "kits/touch_controls/TouchControls.h"

namespace game {

void CameraRotation::OnFrame() {
  const float x = kits::TouchControls::GetAxis("Mouse X");
  const float y = kits::TouchControls::GetAxis("Mouse Y");
  // One line a frame, for tuning the drag; at debug level so it stays out of normal runs, and
  // not even built unless asked for.
  if (engine::Log::MinimumLevel() <= engine::LogLevel::Debug) {
    engine::Log::Debug(engine::FormatFloat(x) + "_x_" + engine::FormatFloat(y) + "_y_");
  }
  rotationX += x * rotationSpeed;
  rotationY = std::clamp(rotationY - y * rotationSpeed, -90.0f, 90.0f);
  if (engine::SceneObject* pivot = cameraPivot.Get()) {
    pivot->GetTransform().SetLocalEulerAngles({rotationY, rotationX, 0.0f});
  }
}

}  // namespace game
