/*
 * Turns menu input into calls on the loadout manager and draws the menu from the manager's state.
 * The click handlers touch no widget themselves: the redraw arrives through OnLoadoutChanged,
 * which OnCreate subscribes to the manager's change event. That method rebuilds the slot, module
 * and mount lists, then compares the working slot with the chosen slot to decide which buttons are
 * shown. OnSceneStart sets the first mode and draws once without waiting for a change.
 */
#include "game/loadout/LoadoutUIController.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutManager.h"
#include "game/loadout/ModuleMount.h"

namespace tarsk::kestrel {

namespace {

// A handle that resolves to nothing is skipped, so a scene may leave out any of these elements.
void Show(const engine::Handle<engine::SceneObject>& handle, bool shown) {
  if (engine::SceneObject* o = handle.Get()) o->SetActive(shown);
}

}  // namespace

// Each list reports a click as a button id. Slot and mount ids go to the manager unchanged as
// indices, while a module id is a position in the selectable list and is translated first.
void LoadoutUIController::OnCreate() {
  if (LoadoutManager* m = loadoutManager.Get()) m->onLoadoutChanged.Subscribe([this] { OnLoadoutChanged(); }, this);
  if (ButtonsListController* l = slotButtonsListController.Get()) {
    l->onButtonClicked.Subscribe([this](int id) { OnSlotClicked(id); }, this);
  }
  if (ButtonsListController* l = moduleButtonsListController.Get()) {
    l->onButtonClicked.Subscribe([this](int id) { OnModuleClicked(id); }, this);
  }
  if (ButtonsListController* l = moduleMountButtonsListController.Get()) {
    l->onButtonClicked.Subscribe([this](int id) { OnModuleMountClicked(id); }, this);
  }
}

void LoadoutUIController::OnSceneStart() {
  Show(saveFailedUIHandle, false);
  EnterVehicleSelection();
  // Called directly so that the menu is drawn even if no change was reported on the way here.
  OnLoadoutChanged();
}

void LoadoutUIController::EnterVehicleSelection() {
  // Leaving module selection this way drops working choices that were not saved;
  // EnterModuleSelection has no such step and keeps them.
  if (LoadoutManager* m = loadoutManager.Get()) m->RevertWorkingToActiveSlot();
  Show(vehicleSelectionModeUIHandle, true);
  Show(moduleSelectionModeUIHandle, false);
  // Set before the event, so a listener that reads State() gets the new mode.
  state = UIState::VehicleSelection;
  onVehicleSelectionMode.Invoke();
}

void LoadoutUIController::EnterModuleSelection() {
  Show(vehicleSelectionModeUIHandle, false);
  Show(moduleSelectionModeUIHandle, true);
  state = UIState::ModuleSelection;
  onModuleSelectionMode.Invoke();
}

void LoadoutUIController::CycleVehicleSelection(bool forward) {
  LoadoutManager* m = loadoutManager.Get();
  if (m == nullptr) return;
  if (m->SlotPerVehicle()) {
    m->CycleSlot(forward, wrapVehicles);  // each vehicle has its own slot
  } else {
    // Slots are not tied to vehicles here, so the vehicle is cycled instead of the slot.
    m->CycleVehicleSelection(forward, wrapVehicles);
  }
}

void LoadoutUIController::OnSlotClicked(int ID) {
  if (LoadoutManager* m = loadoutManager.Get()) m->SelectSlot(ID);
}

void LoadoutUIController::OnModuleMountClicked(int ID) {
  if (LoadoutManager* m = loadoutManager.Get()) m->SelectModuleMount(ID);
}

void LoadoutUIController::OnModuleClicked(int ID) {
  LoadoutManager* m = loadoutManager.Get();
  // With selectable modules {4, 7}, ID 1 selects catalogue module 7 and ID 2 does nothing.
  if (m == nullptr || ID < 0 || ID >= static_cast<int>(m->SelectableModuleIndexes().size())) return;
  m->SelectModule(m->SelectableModuleIndexes()[static_cast<std::size_t>(ID)]);
}

void LoadoutUIController::ClearSelectedSlot() {
  if (LoadoutManager* m = loadoutManager.Get()) m->ClearSelectedSlot();
}

// Makes the same call as EquipModule: the working slot holds the vehicle and its modules together,
// and there is no separate save for either.
void LoadoutUIController::EquipVehicle() {
  if (LoadoutManager* m = loadoutManager.Get()) m->SaveWorkingToActiveSlot();
}

void LoadoutUIController::EquipModule() {
  if (LoadoutManager* m = loadoutManager.Get()) m->SaveWorkingToActiveSlot();
}

void LoadoutUIController::ClearSelectedModuleMount() {
  LoadoutManager* m = loadoutManager.Get();
  if (m == nullptr) return;
  m->SelectModule(-1);
  m->SaveWorkingToActiveSlot();  // clearing a mount is kept at once
}

void LoadoutUIController::MainMenu() { engine::Runtime::Current().Scenes().Load(mainMenuSceneName); }

void LoadoutUIController::StartMission() {
  LoadoutManager* m = loadoutManager.Get();
  // A missing manager counts as a failed save: the notice is shown and no scene is loaded.
  if (m == nullptr || !m->SavePersistentData()) {
    // The mission reads the file: starting it now would field the previous loadout.
    engine::Log::Warning("The mission was not started because the loadout could not be saved.");
    Show(saveFailedUIHandle, true);
    return;
  }
  engine::Runtime::Current().Scenes().Load(missionSceneName);
}

void LoadoutUIController::CloseSaveFailedNotice() { Show(saveFailedUIHandle, false); }

void LoadoutUIController::OnLoadoutChanged() {
  LoadoutManager* m = loadoutManager.Get();
  // The manager can report a change while the rebuild is calling it, for instance from the revert
  // in EnterVehicleSelection; the flag ends that inner call at once. Code between setting and
  // clearing the flag must not return early, or every later change would be ignored.
  if (m == nullptr || updating_) return;
  updating_ = true;
  // Without a catalogue there are no modules to offer, so the menu falls back to vehicles. This
  // comes before the list updates so that they draw the working slot as the revert left it.
  if (m->Items() == nullptr && state != UIState::VehicleSelection) EnterVehicleSelection();
  UpdateSlotsUI();
  UpdateModuleSelectionUI();
  UpdateModuleMountSelectionUI();

  const LoadoutSlot* selected = m->GetLoadoutData().SelectedSlot();
  const LoadoutSlot& working = m->WorkingSlot();
  const bool hasVehicle = working.selectedVehicleIndex >= 0;
  // At most one of the next two buttons is shown. Working vehicle 3 against chosen vehicle 1 shows
  // the equip button; once both are 3, the button to the loadout replaces it. Without a chosen
  // slot or a working vehicle both are hidden.
  Show(goToLoadoutButton,
       selected != nullptr && hasVehicle && working.selectedVehicleIndex == selected->selectedVehicleIndex);
  Show(equipVehicleButton,
       selected != nullptr && hasVehicle && working.selectedVehicleIndex != selected->selectedVehicleIndex);

  const int mount = m->SelectedModuleMountIndex();
  // A mount outside the slot's list reads as -1, the same as an empty mount, so slots with lists
  // of different lengths can be compared.
  auto moduleOn = [mount](const LoadoutSlot& slot) {
    return mount >= 0 && mount < static_cast<int>(slot.selectedModules.size())
               ? slot.selectedModules[static_cast<std::size_t>(mount)]
               : -1;
  };
  // Any difference on the selected mount counts, including a removal: working -1 against stored 5
  // shows the button, and equal values hide it.
  Show(equipModuleButton, selected != nullptr && selected->selectedVehicleIndex >= 0 && mount >= 0 &&
                              moduleOn(working) != moduleOn(*selected));

  bool next = false, previous = false;
  const int slots = static_cast<int>(m->GetLoadoutData().Slots.size());
  if (m->SlotPerVehicle()) {
    const int at = m->GetLoadoutData().selectedSlotIndex;
    // With three slots and no wrapping, slot 0 offers only next, slot 1 both and slot 2 only
    // previous. Fewer than two slots offer neither, even with wrapping.
    next = slots >= 2 && (wrapVehicles || at != slots - 1);
    previous = slots >= 2 && (wrapVehicles || at != 0);
  } else {
    const auto& selectable = m->SelectableVehicleIndexes();
    // Tested first in both conditions below, which keeps front() and back() from being called on
    // an empty list.
    const bool several = selectable.size() > 1;
    next = several && (wrapVehicles || working.selectedVehicleIndex != selectable.back());
    previous = several && (wrapVehicles || working.selectedVehicleIndex != selectable.front());
  }
  Show(selectNextVehicleButton, next);
  Show(selectPreviousVehicleButton, previous);
  Show(vehicleInfoUIHandle, hasVehicle);
  Show(moduleInfoUIHandle, hasVehicle);
  updating_ = false;
}

void LoadoutUIController::UpdateSlotsUI() {
  LoadoutManager* m = loadoutManager.Get();
  ButtonsListController* list = slotButtonsListController.Get();
  if (m == nullptr || list == nullptr) return;
  const auto& slots = m->GetLoadoutData().Slots;
  // At the default minimum of 2 a lone slot gets no list, since there is nothing to choose
  // between.
  if (!showSlots || static_cast<int>(slots.size()) < minVisibleSlots) {
    list->SetNumButtons(0);
    Show(slotSelectionUIHandle, false);
    return;
  }
  LoadoutItems* items = m->Items();
  list->SetNumButtons(static_cast<int>(slots.size()));
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    ButtonController* b = list->At(i);
    if (b == nullptr) continue;
    const LoadoutVehicleItem* vehicle =
        items != nullptr ? items->VehicleItem(slots[static_cast<std::size_t>(i)].selectedVehicleIndex) : nullptr;
    if (vehicle != nullptr && slotIconSpriteIndex >= 0 &&
        slotIconSpriteIndex < static_cast<int>(vehicle->sprites.size())) {
      b->SetIcon(0, vehicle->sprites[static_cast<std::size_t>(slotIconSpriteIndex)]);
      b->SetText(0, items->VehicleLabel(slots[static_cast<std::size_t>(i)].selectedVehicleIndex));
    } else {
      b->SetIcon(0, slotEmptyIcon);
      b->SetText(0, "EMPTY");
    }
  }
  list->SetButtonSelected(m->GetLoadoutData().selectedSlotIndex);
  Show(slotSelectionUIHandle, true);
}

void LoadoutUIController::UpdateModuleSelectionUI() {
  LoadoutManager* m = loadoutManager.Get();
  ButtonsListController* list = moduleButtonsListController.Get();
  if (m == nullptr || list == nullptr) return;
  LoadoutItems* items = m->Items();
  const LoadoutSlot& working = m->WorkingSlot();
  // Without a catalogue or a working vehicle the list is emptied as well as hidden, so no buttons
  // of an earlier vehicle remain in it.
  if (items == nullptr || working.selectedVehicleIndex < 0) {
    list->SetNumButtons(0);
    Show(moduleOptionsUIHandle, false);
    return;
  }
  const int mount = m->SelectedModuleMountIndex();
  const LoadoutSlot* selected = m->GetLoadoutData().SelectedSlot();
  auto on = [mount](const LoadoutSlot& slot) {
    return mount >= 0 && mount < static_cast<int>(slot.selectedModules.size())
               ? slot.selectedModules[static_cast<std::size_t>(mount)]
               : -1;
  };
  const auto& selectable = m->SelectableModuleIndexes();
  list->SetNumButtons(static_cast<int>(selectable.size()));
  // A position in the selectable list, not a catalogue index; it stays -1 when the working module
  // is not among the buttons.
  int chosen = -1;
  for (int i = 0; i < static_cast<int>(selectable.size()); ++i) {
    ButtonController* b = list->At(i);
    if (b == nullptr) continue;
    const std::int32_t module = selectable[static_cast<std::size_t>(i)];
    const bool isChosen = mount >= 0 && on(working) == module;
    if (isChosen) chosen = i;
    // Two marks are kept apart: this one follows the module stored in the chosen slot, while the
    // list selection follows the working slot. With selectable {4, 7}, stored 4 and working 7,
    // button 0 is deep selected and button 1 is the selected one.
    b->SetDeepSelected(selected != nullptr && mount >= 0 && on(*selected) == module);
    b->SetText(0, items->ModuleLabel(module));
    const LoadoutModuleItem* item = items->ModuleItem(module);
    b->SetIcon(0, item != nullptr && !item->sprites.empty() ? item->sprites.front() : std::string());
  }
  list->SetButtonSelected(chosen);
  Show(moduleOptionsUIHandle, true);
}

void LoadoutUIController::UpdateModuleMountSelectionUI() {
  LoadoutManager* m = loadoutManager.Get();
  ButtonsListController* list = moduleMountButtonsListController.Get();
  if (m == nullptr || list == nullptr) return;
  LoadoutItems* items = m->Items();
  const LoadoutSlot& working = m->WorkingSlot();
  if (items == nullptr || working.selectedVehicleIndex < 0) {
    list->SetNumButtons(0);
    Show(moduleMountOptionsUIHandle, false);
    return;
  }
  // The position in this list is also the index into a slot's selectedModules and the id a mount
  // button reports, so the order must be kept.
  const std::vector<ModuleMount*> mounts = items->VehicleMounts(working.selectedVehicleIndex);
  const LoadoutSlot* selected = m->GetLoadoutData().SelectedSlot();
  list->SetNumButtons(static_cast<int>(mounts.size()));
  for (int i = 0; i < static_cast<int>(mounts.size()); ++i) {
    ButtonController* b = list->At(i);
    if (b == nullptr) continue;
    b->SetText(0, mounts[static_cast<std::size_t>(i)]->Label());
    std::string moduleLabel = "None";
    // The second text comes from the chosen slot, so a working choice appears here only after it
    // is saved. A mount beyond the stored list, or an index without a catalogue item, keeps
    // "None".
    if (selected != nullptr && i < static_cast<int>(selected->selectedModules.size())) {
      const std::int32_t module = selected->selectedModules[static_cast<std::size_t>(i)];
      if (items->ModuleItem(module) != nullptr) moduleLabel = items->ModuleLabel(module);
    }
    b->SetText(1, moduleLabel);
  }
  list->SetButtonSelected(m->SelectedModuleMountIndex());
  Show(moduleMountOptionsUIHandle, true);
}

}  // namespace tarsk::kestrel
