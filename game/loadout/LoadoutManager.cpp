/*
 * Edits a loadout in two layers: loadoutData holds the slots, and workingSlot is a copy of the
 * selected one that takes new choices. SelectSlot fills the copy, SelectVehicle and SelectModule
 * change it, and SaveWorkingToActiveSlot writes it back, at once when the matching apply flag is
 * set. Nothing reaches the store until SavePersistentData. The catalogue given to SetItems decides
 * what can be chosen, so it comes first. An index of -1 means none, for slots, vehicles, mounts
 * and modules alike.
 */
#include "game/loadout/LoadoutManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/loadout/LoadoutDataManager.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutRepair.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"

namespace tarsk::kestrel {

namespace {

int IndexIn(const std::vector<std::int32_t>& list, std::int32_t value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// One step along a list of n: with wrap it goes round at both ends, without it stops at
// [low, n - 1].
int Step(int from, bool forward, bool wrap, int n, int low) {
  int next = from + (forward ? 1 : -1);
  if (wrap) {
    // With n = 3, forward from 2 gives 3 and so 0; back from -1, where nothing is chosen yet,
    // gives -2 and so 2.
    if (next < 0) next = n - 1;
    if (next > n - 1) next = 0;
  } else {
    // With n = 0 the upper end would be -1, below a low of 0, and std::clamp needs its bounds in
    // order; the max sees to that.
    next = std::clamp(next, low, std::max(low, n - 1));
  }
  return next;
}

}  // namespace

void LoadoutManager::SetLoadoutDataManager(LoadoutDataManager* manager) { loadoutDataManager = manager; }

void LoadoutManager::OnCreate() {
  loadoutData = LoadoutData();
  InitializeWorkingSlot();
  if (!loadoutDataManager) loadoutDataManager = engine::FindObjectOfType<LoadoutDataManager>();
}

void LoadoutManager::OnSceneStart() {
  // A catalogue set before the scene starts is kept, and startingItems is then ignored.
  if (!items) SetItems(startingItems.Get(), true);
}

void LoadoutManager::InitializeWorkingSlot() { workingSlot = LoadoutSlot{-1, {}}; }

void LoadoutManager::OnDataLoad() { onDataLoad.Invoke(); }

void LoadoutManager::OnLoadoutChanged() { onLoadoutChanged.Invoke(); }

void LoadoutManager::SetItems(LoadoutItems* newItems, bool loadPersistentData) {
  items = newItems;
  if (loadPersistentData) LoadPersistentData();
  // Defaults step in only when there are no slots, whether none were stored or none were asked
  // for. Slots already present survive a change of catalogue.
  if (loadoutData.Slots.empty()) LoadDefaultData();
}

bool LoadoutManager::UsedInAnySlot(std::int32_t moduleIndex) const {
  for (const LoadoutSlot& slot : loadoutData.Slots) {
    if (IndexIn(slot.selectedModules, moduleIndex) >= 0) return true;
  }
  return false;
}

void LoadoutManager::LoadDefaultData() {
  loadoutData.Slots.clear();
  LoadoutItems* catalogue = items.Get();
  const int count = (slotPerVehicle && catalogue != nullptr) ? catalogue->VehicleCount() : std::max(numSlots, 1);
  numSlots = count;
  loadoutData.Slots.assign(static_cast<std::size_t>(count), LoadoutSlot{-1, {}});
  // Without a catalogue the slots stay blank, and nothing is selected or announced.
  if (catalogue == nullptr) return;

  for (int i = 0; i < count; ++i) {
    LoadoutSlot& slot = loadoutData.Slots[static_cast<std::size_t>(i)];
    slot.selectedVehicleIndex = i < catalogue->VehicleCount() ? i : -1;
    if (slot.selectedVehicleIndex < 0) continue;
    for (std::int32_t m : GetDefaultModules(slot.selectedVehicleIndex)) {
      // slot is part of loadoutData, so the scan also sees the modules placed just before. With
      // exclusive modules, defaults of 4 and 4 on one vehicle become 4 and -1.
      slot.selectedModules.push_back(exclusiveModules && m >= 0 && UsedInAnySlot(m) ? -1 : m);
    }
  }
  OnDataLoad();
  loadoutData.selectedSlotIndex = -1;
  if (!loadoutData.Slots.empty()) SelectSlot(0);
  OnLoadoutChanged();
}

// The order matters: the working copy has to be the new slot's before a mount is chosen, because
// the mount index is limited by the copy's module list. With a valid slot one call raises
// onLoadoutChanged four times, the first before the selectable lists are renewed, so listeners
// must cope with repeats and with lists still from the slot before.
void LoadoutManager::SelectSlot(int slotIndex) {
  loadoutData.selectedSlotIndex = std::clamp(slotIndex, -1, SlotCount() - 1);
  RevertWorkingToActiveSlot();
  UpdateSelectableVehicles();
  SelectModuleMount(0);
  OnLoadoutChanged();
}

void LoadoutManager::CycleSlot(bool forward, bool wrap) {
  SelectSlot(Step(loadoutData.selectedSlotIndex, forward, wrap, SlotCount(), 0));
}

void LoadoutManager::ClearSelectedSlot() {
  LoadoutSlot* slot = loadoutData.SelectedSlot();
  // An empty slot returns early, without an event. Otherwise the slot in loadoutData is changed
  // directly, whatever the apply flags say.
  if (slot == nullptr || slot->selectedVehicleIndex < 0) return;
  slot->selectedVehicleIndex = -1;
  slot->selectedModules.clear();
  RevertWorkingToActiveSlot();
  OnLoadoutChanged();
}

// Gives one entry for each mount of the vehicle, in mount order. With three mounts and a default
// loadout of one template that is catalogue module 4 and one unset entry, the result is 4, -1, -1.
// A template that is not on offer also leaves -1, and defaults beyond the last mount are ignored.
std::vector<std::int32_t> LoadoutManager::GetDefaultModules(int vehicleIndex) {
  LoadoutItems* catalogue = items.Get();
  const LoadoutVehicleItem* vehicle = catalogue != nullptr ? catalogue->VehicleItem(vehicleIndex) : nullptr;
  if (vehicle == nullptr) return {};
  const std::int32_t mounts = catalogue->MountCount(vehicleIndex);
  std::vector<std::int32_t> out(static_cast<std::size_t>(mounts), -1);
  for (std::int32_t k = 0; k < mounts && k < static_cast<std::int32_t>(vehicle->defaultLoadout.size()); ++k) {
    const engine::TemplateRef& wanted = vehicle->defaultLoadout[static_cast<std::size_t>(k)];
    if (!wanted.IsSet()) continue;
    for (std::int32_t j = 0; j < catalogue->ModuleCount(); ++j) {
      if (catalogue->modules[static_cast<std::size_t>(j)].moduleTemplate == wanted) {
        out[static_cast<std::size_t>(k)] = j;
        break;
      }
    }
  }
  return out;
}

void LoadoutManager::SelectVehicle(int vehicleIndex) {
  if (IndexIn(selectableVehicleIndexes, vehicleIndex) < 0 || workingSlot.selectedVehicleIndex == vehicleIndex) return;
  workingSlot.selectedVehicleIndex = vehicleIndex;
  const LoadoutSlot* selected = loadoutData.SelectedSlot();
  // Going back to the vehicle the slot already holds brings back its saved modules; the defaults
  // are only for a vehicle new to the slot.
  if (selected != nullptr && selected->selectedVehicleIndex == vehicleIndex) {
    RevertWorkingToActiveSlot();
  } else {
    workingSlot.selectedModules.clear();
    for (std::int32_t m : GetDefaultModules(vehicleIndex)) {
      workingSlot.selectedModules.push_back(exclusiveModules && m >= 0 && UsedInAnySlot(m) ? -1 : m);
    }
  }
  if (applyVehicleSelection) SaveWorkingToActiveSlot();
  // Going to the first mount must not undo the vehicle just chosen when it is not applied yet.
  ChooseModuleMount(0, false);
  OnLoadoutChanged();
}

void LoadoutManager::CycleVehicleSelection(bool forward, bool wrap) {
  const int n = static_cast<int>(selectableVehicleIndexes.size());
  if (n == 0) return;
  // A working vehicle missing from the list counts as position -1, so forward starts at entry 0,
  // while back gives -2 and ends at the last entry with wrap or at entry 0 without.
  int next = IndexIn(selectableVehicleIndexes, workingSlot.selectedVehicleIndex) + (forward ? 1 : -1);
  if (next < 0) next = wrap ? n - 1 : 0;
  if (next >= n) next = wrap ? 0 : n - 1;
  SelectVehicle(selectableVehicleIndexes[static_cast<std::size_t>(next)]);
}

const LoadoutVehicleItem* LoadoutManager::GetSelectedVehicleItem() const {
  const LoadoutItems* catalogue = items.Get();
  const LoadoutSlot* slot = loadoutData.SelectedSlot();
  if (catalogue == nullptr || slot == nullptr) return nullptr;
  return catalogue->VehicleItem(slot->selectedVehicleIndex);
}

void LoadoutManager::UpdateSelectableVehicles() {
  selectableVehicleIndexes.clear();
  const LoadoutItems* catalogue = items.Get();
  if (catalogue == nullptr) return;
  for (std::int32_t i = 0; i < catalogue->VehicleCount(); ++i) {
    bool heldElsewhere = false;
    if (exclusiveVehicles) {
      for (int s = 0; s < SlotCount(); ++s) {
        // The selected slot is left out of the check, so its own vehicle stays choosable.
        if (s != loadoutData.selectedSlotIndex &&
            loadoutData.Slots[static_cast<std::size_t>(s)].selectedVehicleIndex == i) {
          heldElsewhere = true;
        }
      }
    }
    if (!heldElsewhere) selectableVehicleIndexes.push_back(i);
  }
}

void LoadoutManager::SelectModuleMount(int moduleMountIndex) { ChooseModuleMount(moduleMountIndex, true); }

void LoadoutManager::ChooseModuleMount(int moduleMountIndex, bool dropUnsavedChoices) {
  // A vehicle without mounts has an empty module list, which makes this -1; SelectModule and
  // CycleModule then do nothing.
  selectedModuleMountIndex = std::min(moduleMountIndex, static_cast<int>(workingSlot.selectedModules.size()) - 1);
  UpdateSelectableModules();
  if (dropUnsavedChoices) RevertWorkingToActiveSlot();
  OnLoadoutChanged();
}

void LoadoutManager::CycleModuleMount(bool forward, bool wrap) {
  LoadoutItems* catalogue = items.Get();
  const int mounts = catalogue != nullptr ? catalogue->MountCount(workingSlot.selectedVehicleIndex) : 0;
  // The low end is -1 here, so without wrap a step back from mount 0 leaves no mount selected.
  // SelectModuleMount also drops module choices not yet saved to the slot.
  SelectModuleMount(Step(selectedModuleMountIndex, forward, wrap, mounts, -1));
}

void LoadoutManager::ClearSelectedModuleMount() { SelectModule(-1); }

ModuleMount* LoadoutManager::GetSelectedModuleMount() const {
  LoadoutItems* catalogue = items.Get();
  const LoadoutSlot* slot = loadoutData.SelectedSlot();
  if (catalogue == nullptr || slot == nullptr || selectedModuleMountIndex < 0) return nullptr;
  // The mounts are those of the vehicle in the saved slot, not of the one in the working copy.
  const std::vector<ModuleMount*> mounts = catalogue->VehicleMounts(slot->selectedVehicleIndex);
  if (selectedModuleMountIndex >= static_cast<int>(mounts.size())) return nullptr;
  return mounts[static_cast<std::size_t>(selectedModuleMountIndex)];
}

void LoadoutManager::UpdateSelectableModules() {
  selectableModuleIndexes.clear();
  LoadoutItems* catalogue = items.Get();
  const ModuleMount* mount = GetSelectedModuleMount();
  if (catalogue == nullptr || mount == nullptr) return;
  for (std::int32_t j = 0; j < catalogue->ModuleCount(); ++j) {
    const Module* module = catalogue->ModuleOf(j);
    if (module == nullptr || !mount->IsCompatible(*module)) continue;
    bool used = false;
    if (exclusiveModules) {
      for (int s = 0; s < SlotCount() && !used; ++s) {
        const int first = IndexIn(loadoutData.Slots[static_cast<std::size_t>(s)].selectedModules, j);
        if (first < 0) continue;
        // The selected slot's own use of it on the selected mount leaves it choosable there.
        used = !(s == loadoutData.selectedSlotIndex && first == selectedModuleMountIndex);
      }
    }
    if (!used) selectableModuleIndexes.push_back(j);
  }
}

// Passing -1 empties the mount, which is how ClearSelectedModuleMount works. The mount index is
// checked first because it can be -1 or lie beyond the working copy's list.
void LoadoutManager::SelectModule(int newModuleIndex) {
  if (selectedModuleMountIndex < 0 ||
      selectedModuleMountIndex >= static_cast<int>(workingSlot.selectedModules.size())) {
    return;
  }
  workingSlot.selectedModules[static_cast<std::size_t>(selectedModuleMountIndex)] = newModuleIndex;
  if (applyModuleSelection) SaveWorkingToActiveSlot();
  OnLoadoutChanged();
}

void LoadoutManager::CycleModule(bool forward, bool wrap) {
  const int n = static_cast<int>(selectableModuleIndexes.size());
  if (n == 0 || selectedModuleMountIndex < 0 ||
      selectedModuleMountIndex >= static_cast<int>(workingSlot.selectedModules.size())) {
    return;
  }
  const std::int32_t current = workingSlot.selectedModules[static_cast<std::size_t>(selectedModuleMountIndex)];
  // An empty mount, or a module that is not selectable, is at position -1, so a forward step picks
  // the first selectable module.
  const int next = Step(IndexIn(selectableModuleIndexes, current), forward, wrap, n, 0);
  SelectModule(selectableModuleIndexes[static_cast<std::size_t>(next)]);
}

void LoadoutManager::SaveWorkingToActiveSlot() {
  if (LoadoutSlot* slot = loadoutData.SelectedSlot()) *slot = workingSlot;
  OnLoadoutChanged();
}

void LoadoutManager::RevertWorkingToActiveSlot() {
  if (const LoadoutSlot* slot = loadoutData.SelectedSlot()) {
    workingSlot = *slot;
    OnLoadoutChanged();
  } else {
    // With no slot selected there is nothing to copy, so the working slot is blanked and no event
    // is raised from here.
    InitializeWorkingSlot();
  }
}

bool LoadoutManager::SavePersistentData() {
  LoadoutDataManager* store = loadoutDataManager.Get();
  if (store == nullptr) {
    engine::Log::Warning("Failed to save data. Please set the Loadout Data component in the inspector.");
    return false;
  }
  // Stores loadoutData, so choices that are only in the working slot are not saved.
  return store->SaveData(loadoutData);
}

void LoadoutManager::LoadPersistentData() {
  LoadoutItems* catalogue = items.Get();
  if (catalogue == nullptr) return;
  LoadoutDataManager* store = loadoutDataManager.Get();
  // A missing store and a failed load both come out as a fresh LoadoutData, so the rest runs the
  // same way for them.
  LoadoutData data = store != nullptr ? store->LoadData().value_or(LoadoutData()) : LoadoutData();
  LoadoutRepair repair;
  repair.vehicleCount = catalogue->VehicleCount();
  repair.moduleCount = catalogue->ModuleCount();
  // The lambda keeps a plain pointer to the catalogue, which is enough because repair does not
  // outlive this call.
  repair.mountCount = [catalogue](std::int32_t v) { return catalogue->MountCount(v); };
  repair.exclusiveVehicles = exclusiveVehicles;
  repair.exclusiveModules = exclusiveModules;
  repair.loadSelectedSlot = loadSelectedSlot;
  if (repair.Apply(data)) {
    engine::Log::Warning(
        "The saved loadout did not fit the vehicles and modules on offer; the entries that did not fit were cleared.");
  }
  // The data is taken over only after the repair, since its indices go on to look up vehicles and
  // modules in the catalogue. SelectSlot then rebuilds the working slot and the selectable lists
  // from it.
  loadoutData = std::move(data);
  OnDataLoad();
  SelectSlot(loadoutData.selectedSlotIndex);
  OnLoadoutChanged();
}

// Without loadDefaultData only the stored copy is deleted; the loadout in memory stays as it is
// and can be saved again.
void LoadoutManager::DeletePersistentData(bool loadDefaultData) {
  if (LoadoutDataManager* store = loadoutDataManager.Get()) store->DeleteSaveData();
  if (loadDefaultData) LoadDefaultData();
}

}  // namespace tarsk::kestrel
