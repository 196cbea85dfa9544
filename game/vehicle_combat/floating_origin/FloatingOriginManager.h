#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::floating_origin_system {

class FloatingOriginObject;

// Keeps a large level precise around the player: when the focus (normally the camera rig) strays
// more than maxDistanceFromCenter from the world origin, every registered object, the walkable
// surface and the focus itself are shifted back by the focus's position, so that the focus lands
// on the origin again. The sum of the shifts is kept (in double precision), so where the focus
// "really" is can still be told. The first manager of a scene is `Instance`; a later one
// destroys its own object.
class FloatingOriginManager final : public engine::Component {
 public:
  bool activated = true;
  engine::Handle<engine::SceneObject> focusedTransform;
  /// Without a focus at scene start, the first camera rig of the scene is followed (or camera).
  bool useFirstCameraEntityInScene = true;
  float maxDistanceFromCenter = 1000.0f;
  glm::dvec3 floatingOriginPosition{0.0};  ///< minus the sum of all shifts so far
  std::vector<engine::Handle<FloatingOriginObject>> floatingOriginObjects;  ///< registration order
  Event<> onFloatingOriginUpdated;  ///< after every shift

  static FloatingOriginManager* Instance() { return instance_.Get(); }

  bool Activated() const { return activated; }
  void SetActivated(bool on) { activated = on; }
  engine::Transform* FocusedTransform() const;
  void SetFocusedTransform(engine::Transform* focus);
  engine::Vector3 FloatingOriginPosition() const { return engine::Vector3(floatingOriginPosition); }
  /// Where the focus would be had the world never been shifted.
  glm::dvec3 FocusedTransformFloatingPosition() const;

  /// Adds o unless it is listed already.
  void Register(FloatingOriginObject* o);
  void Deregister(FloatingOriginObject* o);
  /// Shifts the world so that the focus is at the origin (nothing without a focus).
  void ShiftScene();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  static engine::Handle<FloatingOriginManager> instance_;
};

}  // namespace tarsk::floating_origin_system
