#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/loadout/LoadoutData.h"
#include "game/loadout/LoadoutSlot.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

class LoadoutDataManager;
class LoadoutItems;
struct LoadoutVehicleItem;
class ModuleMount;

// The loadout slots, the catalogue they index and a working copy of the chosen slot that the
// menu edits, with the rules that keep them valid: exclusive vehicles and modules, defaults
// and repair of stored data. The file is written only when asked.
class LoadoutManager : public engine::Component {
 public:
  engine::Handle<LoadoutItems> startingItems;  ///< the catalogue used at scene start
  engine::Handle<LoadoutItems> items;          ///< the catalogue in use
  bool exclusiveVehicles = false;              ///< a vehicle may be in one slot only
  bool exclusiveModules = false;               ///< a module may be used once across all slots
  bool slotPerVehicle = true;                  ///< default data: one slot per catalogue vehicle
  int numSlots = 1;                            ///< default slot count otherwise (at least 1)
  LoadoutSlot workingSlot{-1, {}};
  bool applyVehicleSelection = true;  ///< a vehicle choice goes to the chosen slot at once
  bool applyModuleSelection = false;  ///< a module choice goes to the chosen slot at once
  int selectedModuleMountIndex = -1;
  std::vector<std::int32_t> selectableVehicleIndexes, selectableModuleIndexes;
  engine::Handle<LoadoutDataManager> loadoutDataManager;  ///< the first in the scene when unset
  bool loadSelectedSlot = true;
  Event<> onDataLoad, onLoadoutChanged;
  LoadoutData loadoutData;

  LoadoutItems* Items() const { return items.Get(); }
  bool SlotPerVehicle() const { return slotPerVehicle; }
  const LoadoutSlot& WorkingSlot() const { return workingSlot; }
  int SelectedModuleMountIndex() const { return selectedModuleMountIndex; }
  const std::vector<std::int32_t>& SelectableVehicleIndexes() const { return selectableVehicleIndexes; }
  const std::vector<std::int32_t>& SelectableModuleIndexes() const { return selectableModuleIndexes; }
  LoadoutDataManager* GetLoadoutDataManager() const { return loadoutDataManager.Get(); }
  void SetLoadoutDataManager(LoadoutDataManager* manager);
  const LoadoutData& GetLoadoutData() const { return loadoutData; }

  void OnCreate() override;
  void OnSceneStart() override;

  virtual void InitializeWorkingSlot();
  virtual void OnDataLoad();
  virtual void OnLoadoutChanged();
  virtual void SetItems(LoadoutItems* newItems, bool loadPersistentData);
  virtual void LoadDefaultData();
  virtual void SelectSlot(int slotIndex);
  virtual void CycleSlot(bool forward, bool wrap);
  virtual void ClearSelectedSlot();
  virtual std::vector<std::int32_t> GetDefaultModules(int vehicleIndex);
  virtual void SelectVehicle(int vehicleIndex);
  virtual void CycleVehicleSelection(bool forward, bool wrap);
  /// The catalogue item of the chosen slot's vehicle, or nullptr.
  virtual const LoadoutVehicleItem* GetSelectedVehicleItem() const;
  virtual void UpdateSelectableVehicles();
  virtual void SelectModuleMount(int moduleMountIndex);
  virtual void CycleModuleMount(bool forward, bool wrap);
  virtual void ClearSelectedModuleMount();
  /// The mount at the selected index on the chosen slot's vehicle template, or nullptr.
  virtual ModuleMount* GetSelectedModuleMount() const;
  virtual void UpdateSelectableModules();
  /// Puts a module (-1: none) on the selected mount of the working slot; nothing without one.
  virtual void SelectModule(int newModuleIndex);
  virtual void CycleModule(bool forward, bool wrap);
  virtual void SaveWorkingToActiveSlot();
  virtual void RevertWorkingToActiveSlot();
  /// Hands the data to the storage back end; false when it was not stored.
  virtual bool SavePersistentData();
  virtual void LoadPersistentData();
  virtual void DeletePersistentData(bool loadDefaultData);

 private:
  bool UsedInAnySlot(std::int32_t moduleIndex) const;
  void ChooseModuleMount(int moduleMountIndex, bool dropUnsavedChoices);
  int SlotCount() const { return static_cast<int>(loadoutData.Slots.size()); }
};

}  // namespace tarsk::kestrel
