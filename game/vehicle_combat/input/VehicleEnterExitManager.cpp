/*
 * Keeps track of which vehicle is inside which. EnterParent records this manager as the parent's
 * child and deactivates its own vehicle; ExitToChild, called on the parent, undoes both and places
 * the vehicle at the exit offset. A parent holds one child at a time.
 */
#include "game/vehicle_combat/input/VehicleEnterExitManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicle_combat/Vehicle.h"

namespace tarsk::kestrel {

void VehicleEnterExitManager::OnCreate() {
  if (!vehicle) vehicle = Owner().GetComponentInParent<Vehicle>();
}

Vehicle* VehicleEnterExitManager::GetVehicle() const { return vehicle.Get(); }

void VehicleEnterExitManager::SetPrompts(const std::string& enter, const std::string& exit) {
  enterPrompt = enter;
  exitPrompt = exit;
}

std::string VehicleEnterExitManager::CurrentPrompt() const {
  // Exit outranks enter, so a vehicle with a child inside shows the exit prompt even with a parent
  // in reach.
  if (CanExitToChild()) return exitPrompt;
  for (const auto& parent : enterableVehicles) {
    if (parent) return enterPrompt;
  }
  return {};
}

bool VehicleEnterExitManager::CanExitToChild() const {
  const VehicleEnterExitManager* c = child.Get();
  return c != nullptr && c->GetVehicle() != nullptr && !c->GetVehicle()->Destroyed();
}

void VehicleEnterExitManager::ExitToChild() {
  VehicleEnterExitManager* c = child.Get();
  if (c == nullptr) return;
  child = nullptr;
  if (Vehicle* v = c->GetVehicle()) {
    engine::Transform& body = v->GetTransform();
    // Placed before it is activated, so the body does not reappear where it was put away. For an
    // unrotated, unscaled parent at (10, 0, 5), the default offset puts it at (12, 0, 5). Its
    // rotation is left alone.
    body.SetPosition(GetTransform().TransformPoint(exitOffset));
    v->Owner().SetActive(true);
  }
}

bool VehicleEnterExitManager::EnterParent(int index) {
  if (index < 0 || index >= static_cast<int>(enterableVehicles.size())) return false;
  VehicleEnterExitManager* parent = enterableVehicles[index].Get();
  // Refuses an empty handle, itself, and a parent that is already occupied, whose child link would
  // otherwise be overwritten.
  if (parent == nullptr || parent == this || parent->child) return false;
  Vehicle* parentVehicle = parent->GetVehicle();
  if (parentVehicle == nullptr || parentVehicle->Destroyed()) return false;
  parent->child = this;
  // Inside, the body is out of the world: nothing hits it and it drives nothing.
  if (Vehicle* v = GetVehicle()) v->Owner().SetActive(false);
  return true;
}

}  // namespace tarsk::kestrel
