#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Shakes a camera about where it sat when the scene started: each frame of a shake it stands at
// a random point within `shakeAmount` of that place, for `shakeDuration` seconds from the last
// ShakeCamera() (held fire restarts it, so it lasts until 2 s after release). The Y key shakes too.
class MyCameraShake : public engine::Component {
 public:
  static engine::Handle<MyCameraShake> Instance;  // the last one created

  engine::Handle<engine::SceneObject> cameraTransform;  // shaken by its transform
  engine::Vector3 orignalCameraPos{0.0f};
  float shakeDuration = 2.0f;
  float shakeAmount = 0.7f;
  bool canShake = false;
  float _shakeTimer = 0.0f;

  void ShakeCamera();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace game
