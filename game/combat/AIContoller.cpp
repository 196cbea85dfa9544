/*
 * Shares the city's spawn lists and counts through one static handle, and does two jobs each
 * frame: a one-time switch to the dummy pedestrians, and a frame-rate readout while the status is
 * shown.
 */
#include "game/combat/AIContoller.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/session/MainManager.h"

namespace game {

engine::Handle<AIContoller> AIContoller::manager;

namespace {

// One decimal, half away from zero.
std::string OneDecimal(float v) {
  if (!std::isfinite(v)) return "0.0";
  // Rounded here because printf may take an exact tie such as 0.25 to the even digit, 0.2; this
  // gives 0.3.
  const double tenths = std::round(static_cast<double>(v) * 10.0);
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
  return text;
}

}  // namespace

void AIContoller::OnCreate() {
  if (engine::SceneObject* camera = playerCamera.Get()) player = camera;
  manager = this;
}

bool AIContoller::StatusShown() const { return showStatus && MainManager::developerTools; }

std::string AIContoller::StatusText() const {
  return "Max Humans: " + std::to_string(currentHumans) + "/" + std::to_string(maxHumans) + "\nMax Vehicles: " +
         std::to_string(currentVehicles) + "/" + std::to_string(maxVehicles) + "\nFPS: " + OneDecimal(fps);
}

void AIContoller::OnFrame() {
  if (!assigned_) {
    assignIn_ -= engine::Time::DeltaTime();
    if (assignIn_ <= 0.0f) {
      assigned_ = true;
      AssignHumans();
    }
  }
  const bool shown = StatusShown();
  if (engine::Text* label = statusLabel.Get()) {
    if (label->Owner().IsActiveSelf() != shown) label->Owner().SetActive(shown);
  }
  if (!shown) return;
  ++frameCount;
  dt += engine::Time::UnscaledDeltaTime();
  if (dt > 1.0f / updateRate) {
    // With updateRate 10 a sample is due once dt passes 0.1 s: 7 frames at dt 0.112 give 62.5, and
    // 0.012 s carries over.
    fps = static_cast<float>(frameCount) / dt;
    frameCount = 0;
    dt -= 1.0f / updateRate;
  }
  if (engine::Text* label = statusLabel.Get()) label->SetText(StatusText());
}

}  // namespace game
