#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::kestrel::radar {

class TargetLocker;

// The lock marks on a target box: one box per missile locker locking the target this frame,
// closing in from the locking margin to the locked margin as the lock completes, and a count.
class HUDTargetBox_LocksController : public engine::Component {
 public:
  struct AnimatedRect {
    engine::Handle<engine::RectTransform> rectTransform;
    float lockingMargin = 20.0f;
    float lockedMargin = 0.0f;
  };
  struct LockBox {
    engine::Handle<engine::SceneObject> box;
    std::vector<AnimatedRect> rects;
  };

  std::vector<LockBox> lockBoxes;
  int numLocks = 0;
  int lastUsedIndex = -1;
  float animationTime = 0.5f;
  engine::Handle<engine::Text> numLocksText;

  /// Shows the next free box for this locker: locking, locked (counted), or hidden for no lock.
  void AddLock(const TargetLocker& locker);

  void OnActivate() override;
  void OnLateFrame() override;

 private:
  void StartFrame();
  void SetMargins(LockBox& box, float t);
  void ShowCount();

  std::uint64_t frame_ = 0;  // the frame the counts belong to
  int shownCount_ = -1;
};

}  // namespace tarsk::kestrel::radar
