/*
 * Each late frame it starts from the component's own two copy flags, lets a matching view override
 * replace both, and copies whatever is still switched on from the main camera. Nothing is copied
 * while either camera is missing.
 */
#include "game/vehicle_combat/cameras/SecondaryCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"

namespace tarsk::camera_system {

void SecondaryCamera::OnCreate() {
  if (!m_Camera) m_Camera = Owner().GetComponent<engine::Camera>();
  // An entity assigned beforehand takes precedence over the scene search.
  if (!cameraEntity && findFirstCameraEntityInScene) cameraEntity = engine::FindObjectOfType<CameraEntity>();
}

void SecondaryCamera::OnLateFrame() {
  engine::Camera* own = m_Camera.Get();
  const CameraEntity* entity = cameraEntity.Get();
  const engine::Camera* main = entity != nullptr ? entity->MainCamera() : nullptr;
  if (own == nullptr || main == nullptr) return;
  bool fov = copyFieldOfView;
  bool rotation = copyRotation;
  const CameraView* view = entity->CurrentView();
  for (const SecondaryCameraViewSettings& s : viewOverrideSettings) {
    // The first match wins, and an override with a null view applies while the entity has no
    // current view.
    if (s.view == view) {
      fov = s.copyFieldOfView;
      rotation = s.copyRotation;
      break;
    }
  }
  if (fov) own->fieldOfView = main->fieldOfView;
  if (rotation) own->GetTransform().SetRotation(main->GetTransform().Rotation());
}

}  // namespace tarsk::camera_system
