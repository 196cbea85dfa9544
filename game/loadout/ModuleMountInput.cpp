/*
 * Turns pressed input names into cycle or mount calls on the mounts that share one id.
 * OnInputPressed picks the action and Mounts supplies the targets, searched afresh for each action
 * so that mounts added at run time respond as well.
 */
#include "game/loadout/ModuleMountInput.h"

#include "engine/scene/SceneObject.h"
#include "game/loadout/ModuleMount.h"
#include "game/vehicle_combat/Vehicle.h"

namespace tarsk::kestrel {

void ModuleMountInput::OnCreate() {
  if (!vehicle) vehicle = Owner().GetComponentInParent<Vehicle>();
}

std::vector<ModuleMount*> ModuleMountInput::Mounts() const {
  std::vector<ModuleMount*> out;
  const Vehicle* v = vehicle.Get();
  // Without a vehicle, inputs have no effect.
  if (v == nullptr) return out;
  for (ModuleMount* m : v->Owner().GetComponentsInChildren<ModuleMount>()) {
    if (m->ID() == moduleMountID) out.push_back(m);
  }
  return out;
}

void ModuleMountInput::Cycle(bool forward) {
  for (ModuleMount* m : Mounts()) m->Cycle(forward);
}

void ModuleMountInput::MountModule(int moduleIndex) {
  for (ModuleMount* m : Mounts()) m->MountModule(moduleIndex);
}

void ModuleMountInput::OnInputPressed(std::string_view input) {
  // An empty name would otherwise match an input field left blank.
  if (input.empty()) return;
  if (input == cycleForwardInput) Cycle(true);
  if (input == cycleBackInput) Cycle(false);
  for (const ModuleSelectionInput& s : moduleSelectionInputs) {
    if (s.input == input) MountModule(s.moduleIndex);
  }
}

}  // namespace tarsk::kestrel
