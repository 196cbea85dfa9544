#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/weapons/MountedTriggerable.h"
#include "game/vehicle_combat/weapons/Trigger.h"

namespace engine {
class Animator;
}  // namespace engine

namespace tarsk::kestrel {

// The vehicle's trigger board: input presses and releases trigger indexes, and the manager starts
// and stops every mounted triggerable bound to that index in the selected trigger group (or fires
// them in turn for a sequential trigger). Turrets not in manual mode fire on their own.
class TriggerablesManager : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  bool IsFiring = false;
  std::vector<Trigger> triggers;
  std::vector<engine::Handle<Triggerable>> startingTriggerables;
  std::vector<MountedTriggerable> mountedTriggerables;
  std::vector<int> triggeredIndexes;
  bool triggeringEnabled = true;
  int numGroups = 0;
  int selectedTriggerGroupIndex = -1;

  void StartTriggeringAtIndex(int triggerIndex);
  void StopTriggeringAtIndex(int triggerIndex);
  void StopTriggeringAll();
  void TriggerOnce(int triggerIndex);

  // What mounting a module does for its triggerable (unless managed locally or already listed).
  void MountTriggerable(Triggerable& triggerable);
  void UnmountTriggerable(Triggerable& triggerable);
  void AddTriggerGroup();

  void OnCreate() override;
  void OnFrame() override;

 private:
  bool Listed(const Triggerable& triggerable) const;
  void AddEntry(Triggerable& triggerable);
  // Whether the entry answers this index in the selected group and is the manager's to drive.
  bool Drives(const MountedTriggerable& entry, int triggerIndex) const;
  int ValueInSelectedGroup(const MountedTriggerable& entry) const;
};

}  // namespace tarsk::kestrel
