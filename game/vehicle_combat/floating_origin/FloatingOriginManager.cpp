/*
 * Brings the world back to the origin once the focus has strayed too far. OnFrame measures the
 * distance and calls ShiftScene, which passes over the registered objects twice, moving the focus
 * in between: the first pass lets them record their state, the second moves them all by the same
 * offset. Objects register through the static instance, and those that were there first are
 * gathered in OnCreate.
 */
#include "game/vehicle_combat/floating_origin/FloatingOriginManager.h"

#include <algorithm>

#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/floating_origin/FloatingOriginObject.h"

namespace tarsk::floating_origin_system {

engine::Handle<FloatingOriginManager> FloatingOriginManager::instance_;

void FloatingOriginManager::OnCreate() {
  // A second manager leaves before touching instance_ or registering anything, so the first keeps
  // working undisturbed.
  if (instance_ && instance_.Get() != this) {
    engine::Destroy(&Owner());
    return;
  }
  instance_ = this;
  // Objects switched on before the manager existed had no one to register with.
  for (FloatingOriginObject* o : engine::RegisteredInHierarchyOrder<FloatingOriginObject>()) Register(o);
}

void FloatingOriginManager::OnDestroyed() {
  // A surplus manager being destroyed must not clear the handle to the one in use.
  if (instance_.Get() == this) instance_.Reset();
}

void FloatingOriginManager::OnSceneStart() {
  // A focus assigned beforehand takes precedence over the search.
  if (focusedTransform || !useFirstCameraEntityInScene) return;
  // The camera rig when there is one, so the focus is what the player looks from.
  if (auto* rig = engine::FindObjectOfType<camera_system::CameraEntity>()) {
    focusedTransform = &rig->Owner();
  } else if (auto* camera = engine::FindObjectOfType<engine::Camera>()) {
    focusedTransform = &camera->Owner();
  }
}

engine::Transform* FloatingOriginManager::FocusedTransform() const {
  engine::SceneObject* focus = focusedTransform.Get();
  return focus != nullptr ? &focus->GetTransform() : nullptr;
}

void FloatingOriginManager::SetFocusedTransform(engine::Transform* focus) {
  focusedTransform = focus != nullptr ? &focus->Owner() : nullptr;
}

glm::dvec3 FloatingOriginManager::FocusedTransformFloatingPosition() const {
  engine::Transform* focus = FocusedTransform();
  // Widened to double before subtracting, so the large running sum keeps its precision. After one
  // shift at x = 1200 the focus is at 0 and the sum is -1200, which gives 1200.
  const glm::dvec3 at = focus != nullptr ? glm::dvec3(focus->Position()) : glm::dvec3(0.0);
  return at - floatingOriginPosition;
}

void FloatingOriginManager::OnFrame() {
  if (!activated) return;
  engine::Transform* focus = FocusedTransform();
  if (focus == nullptr) return;
  if (glm::length(focus->Position()) > maxDistanceFromCenter) ShiftScene();
}

void FloatingOriginManager::Register(FloatingOriginObject* o) {
  if (o == nullptr) return;
  // A second entry would get both calls twice and shift its particles twice.
  const bool listed = std::any_of(floatingOriginObjects.begin(), floatingOriginObjects.end(),
                                  [o](const engine::Handle<FloatingOriginObject>& h) { return h.Get() == o; });
  if (!listed) floatingOriginObjects.emplace_back(o);
}

void FloatingOriginManager::Deregister(FloatingOriginObject* o) {
  std::erase_if(floatingOriginObjects, [o](const engine::Handle<FloatingOriginObject>& h) {
    return h.Get() == o || h.Get() == nullptr;  // a destroyed one goes too
  });
}

void FloatingOriginManager::ShiftScene() {
  engine::Transform* focus = FocusedTransform();
  if (focus == nullptr) return;
  // Over a copy: an object's shift listeners may switch objects off (deregistering them) or on.
  // A handle reads empty once its object is destroyed, so a destroyed object is never shifted.
  const std::vector<engine::Handle<FloatingOriginObject>> snapshot = floatingOriginObjects;
  // Every object records its state before anything moves; otherwise one attached to the focus
  // would store a position that has already shifted.
  for (const auto& h : snapshot) {
    if (FloatingOriginObject* o = h.Get()) o->OnPreOriginShift();
  }
  // Copied because the focus moves two lines below, while the offset -p is still needed for the
  // objects and the navigation surface.
  const engine::Vector3 p = focus->Position();
  floatingOriginPosition -= glm::dvec3(p);
  focus->SetPosition(engine::Vector3(0.0f));
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Find()) physics->CarriedWithOrigin(focus->Owner());
  // An object that is itself the focus is not moved twice: it is placed from its stored position,
  // p - p = 0.
  for (const auto& h : snapshot) {
    if (FloatingOriginObject* o = h.Get()) o->OnPostOriginShift(-p);
  }
  if (engine::NavMesh* navigation = engine::NavMesh::Find(); navigation != nullptr && navigation->HasSurface()) {
    navigation->ShiftOrigin(-p);
  }
  // Raised last, so listeners find objects, focus and navigation surface already shifted.
  onFloatingOriginUpdated.Invoke();
}

}  // namespace tarsk::floating_origin_system
