#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::kestrel {

class ButtonsListController;
class LoadoutManager;

// The loadout menu: vehicle selection (a slot and its combat vehicle) and module selection (a
// mount of that vehicle and its module). Buttons call the manager; every change the manager
// reports rebuilds the lists and shows only the buttons that can act. Starting the mission
// saves the loadout first and stays in the menu, saying so, when the save fails.
class LoadoutUIController : public engine::Component {
 public:
  enum class UIState { VehicleSelection = 0, ModuleSelection = 1 };

  engine::Handle<LoadoutManager> loadoutManager;

  engine::Handle<engine::SceneObject> vehicleSelectionModeUIHandle, vehicleInfoUIHandle;
  engine::Handle<engine::SceneObject> selectPreviousVehicleButton, selectNextVehicleButton;
  bool wrapVehicles = false;
  engine::Handle<engine::SceneObject> equipVehicleButton, goToLoadoutButton;

  engine::Handle<engine::SceneObject> moduleSelectionModeUIHandle, moduleOptionsUIHandle, moduleInfoUIHandle;
  engine::Handle<ButtonsListController> moduleButtonsListController;
  engine::Handle<engine::SceneObject> equipModuleButton;
  engine::Handle<ButtonsListController> moduleMountButtonsListController;
  engine::Handle<engine::SceneObject> moduleMountOptionsUIHandle, moduleMountInfoUIHandle;

  bool showSlots = true;
  engine::Handle<ButtonsListController> slotButtonsListController;
  engine::Handle<engine::SceneObject> slotSelectionUIHandle;
  int minVisibleSlots = 2;
  std::string slotEmptyIcon;
  int slotIconSpriteIndex = -1;  ///< which of a vehicle item's sprites is its slot icon; -1: none

  std::string mainMenuSceneName = "Jqm_MainMenu";
  std::string missionSceneName = "Jqm_MainDemo";

  /// Shown when the loadout could not be saved on the way to the mission.
  engine::Handle<engine::SceneObject> saveFailedUIHandle;

  Event<> onVehicleSelectionMode, onModuleSelectionMode;

  UIState State() const { return state; }

  void OnCreate() override;
  void OnSceneStart() override;

  virtual void EnterVehicleSelection();
  virtual void EnterModuleSelection();
  virtual void CycleVehicleSelection(bool forward);
  void SelectNextVehicle() { CycleVehicleSelection(true); }
  void SelectPreviousVehicle() { CycleVehicleSelection(false); }
  virtual void OnSlotClicked(int ID);
  virtual void UpdateSlotsUI();
  virtual void OnModuleClicked(int ID);
  virtual void UpdateModuleSelectionUI();
  virtual void OnModuleMountClicked(int ID);
  virtual void UpdateModuleMountSelectionUI();
  virtual void OnLoadoutChanged();
  virtual void ClearSelectedSlot();
  virtual void EquipVehicle();
  virtual void EquipModule();
  virtual void ClearSelectedModuleMount();
  virtual void MainMenu();
  virtual void StartMission();
  void CloseSaveFailedNotice();

 private:
  UIState state = UIState::VehicleSelection;
  bool updating_ = false;  // a rebuild that changes the loadout must not rebuild inside itself
};

}  // namespace tarsk::kestrel
