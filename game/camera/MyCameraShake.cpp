/*
 * Jitters a local position around a rest place recorded at scene start. A shake request only sets
 * a flag and a timer; the frame update then does the moving, counts the time down and finally puts
 * the camera back.
 */
#include "game/camera/MyCameraShake.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/touch_controls/TouchControls.h"

namespace game {

engine::Handle<MyCameraShake> MyCameraShake::Instance;

void MyCameraShake::OnCreate() { Instance = this; }

void MyCameraShake::OnSceneStart() {
  if (cameraTransform.Get() == nullptr) cameraTransform = &Owner();
  orignalCameraPos = cameraTransform->GetTransform().LocalPosition();
}

void MyCameraShake::ShakeCamera() {
  canShake = true;
  _shakeTimer = shakeDuration;
}

void MyCameraShake::OnFrame() {
  if (kits::TouchControls::GetKeyDown("Y")) ShakeCamera();
  engine::SceneObject* shaken = cameraTransform.Get();
  if (!canShake || shaken == nullptr) return;
  engine::Transform* camera = &shaken->GetTransform();
  if (_shakeTimer > 0.0f) {
    // The random offset is added to the rest place, not to the current position, so the shake
    // cannot drift.
    camera->SetLocalPosition(orignalCameraPos + engine::Random::InsideUnitSphere() * shakeAmount);
    _shakeTimer -= engine::Time::DeltaTime();
  } else {
    _shakeTimer = 0.0f;
    camera->SetLocalPosition(orignalCameraPos);
    canShake = false;
  }
}

}  // namespace game
