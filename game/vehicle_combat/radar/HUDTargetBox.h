#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/radar/HUDTargetBox_LocksController.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace tarsk::kestrel::radar {

class TargetLocker;

// A box over one target on a screen-space HUD, with its distance below it and a lock mark for
// each missile locker that is locking it. Hidden while the target is behind the camera.
class HUDTargetBox : public engine::Component {
 public:
  engine::Handle<Trackable> target;
  engine::Handle<engine::Camera> hudCamera;
  engine::Handle<engine::RectTransform> canvasRectTransform;  ///< its size is the canvas size
  engine::Handle<engine::RectTransform> boxRectTransform;
  engine::Handle<engine::Text> distanceText;
  engine::Transform* distanceReference = nullptr;  ///< the own vehicle; the camera when unset
  engine::Handle<HUDTargetBox_LocksController> locks;
  std::vector<engine::Handle<TargetLocker>> lockers;  ///< the own vehicle's missile lockers

  void SetTarget(Trackable* t) { target = t; }
  /// Whether the box showed last frame (target set and in front of the camera).
  bool Visible() const { return visible_; }

  void OnLateFrame() override;

 private:
  void SetShown(bool shown);
  bool visible_ = false;
};

}  // namespace tarsk::kestrel::radar
