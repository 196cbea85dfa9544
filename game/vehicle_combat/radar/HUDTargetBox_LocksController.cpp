#include "game/vehicle_combat/radar/HUDTargetBox_LocksController.h"

#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/radar/TargetLocker.h"

namespace tarsk::kestrel::radar {

namespace {
void SetBoxShown(HUDTargetBox_LocksController::LockBox& box, bool shown) {
  if (engine::SceneObject* o = box.box.Get()) o->SetActive(shown);
}
}  // namespace

// The boxes are cleared once a frame and filled again by the lockers that report during it;
// the clearing happens on the first report of a frame (or after all reports, when none came),
// so what is shown is always the current frame's locks whatever order the frame runs in.
void HUDTargetBox_LocksController::StartFrame() {
  const std::uint64_t now = engine::Time::FrameCount();
  if (frame_ == now) return;
  frame_ = now;
  numLocks = 0;
  lastUsedIndex = -1;
}

void HUDTargetBox_LocksController::OnActivate() {
  for (LockBox& box : lockBoxes) SetBoxShown(box, false);
  frame_ = 0;
  numLocks = 0;
  lastUsedIndex = -1;
  ShowCount();
}

void HUDTargetBox_LocksController::SetMargins(LockBox& box, float t) {
  for (AnimatedRect& r : box.rects) {
    engine::RectTransform* rect = r.rectTransform.Get();
    if (rect == nullptr) continue;
    const float m = r.lockingMargin - t * (r.lockingMargin - r.lockedMargin);
    rect->SetOffsets(engine::Vector2(-m), engine::Vector2(m));
  }
}

void HUDTargetBox_LocksController::AddLock(const TargetLocker& locker) {
  StartFrame();
  if (lastUsedIndex + 1 >= static_cast<int>(lockBoxes.size())) return;
  LockBox& box = lockBoxes[static_cast<std::size_t>(++lastUsedIndex)];
  switch (locker.GetLockState()) {
    case LockState::Locked: {
      SetBoxShown(box, true);
      const float elapsed = static_cast<float>(engine::Time::SinceStart() - locker.LockStateChangeTime());
      SetMargins(box, animationTime > 0.0f ? engine::Clamp01(elapsed / animationTime) : 1.0f);
      ++numLocks;
      break;
    }
    case LockState::Locking:
      SetBoxShown(box, true);
      SetMargins(box, 0.0f);
      break;
    case LockState::NoLock:
      SetBoxShown(box, false);
      break;
  }
  ShowCount();
}

void HUDTargetBox_LocksController::OnLateFrame() {
  StartFrame();
  for (std::size_t i = static_cast<std::size_t>(lastUsedIndex + 1); i < lockBoxes.size(); ++i) {
    SetBoxShown(lockBoxes[i], false);
  }
  ShowCount();
}

void HUDTargetBox_LocksController::ShowCount() {
  engine::Text* text = numLocksText.Get();
  if (text == nullptr || shownCount_ == numLocks) return;
  shownCount_ = numLocks;
  text->SetText(engine::FormatInt(numLocks));
}

}  // namespace tarsk::kestrel::radar
