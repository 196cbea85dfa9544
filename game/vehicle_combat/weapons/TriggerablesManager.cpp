/*
 * Routes trigger indexes to mounted triggerables. A press first looks for sequential triggers with
 * that index: if there are some they are only armed, and OnFrame() fires their triggerables in
 * turn; otherwise the matching triggerables start directly. The selected group decides which index
 * each entry answers to, and triggeredIndexes remembers what is held so that everything can be
 * released together.
 */
#include "game/vehicle_combat/weapons/TriggerablesManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/Turret.h"

namespace tarsk::kestrel {

void TriggerablesManager::OnCreate() {
  AddTriggerGroup();
  for (const auto& h : startingTriggerables) {
    if (Triggerable* t = h.Get(); t != nullptr && !Listed(*t)) AddEntry(*t);
  }
}

// Keeps each entry's value list in step with numGroups by appending the triggerable's default
// index. The first group added also becomes the selected one.
void TriggerablesManager::AddTriggerGroup() {
  ++numGroups;
  if (selectedTriggerGroupIndex < 0) selectedTriggerGroupIndex = 0;
  for (MountedTriggerable& entry : mountedTriggerables) {
    const Triggerable* t = entry.triggerable.Get();
    entry.triggerValuesByGroup.push_back(t != nullptr ? t->defaultTriggerIndex : 0);
  }
}

bool TriggerablesManager::Listed(const Triggerable& triggerable) const {
  return std::any_of(mountedTriggerables.begin(), mountedTriggerables.end(),
                     [&](const MountedTriggerable& e) { return e.triggerable.Get() == &triggerable; });
}

void TriggerablesManager::AddEntry(Triggerable& triggerable) {
  MountedTriggerable entry;
  entry.turret = triggerable.Owner().GetComponent<Turret>();
  entry.triggerable = &triggerable;
  // A late arrival gets one value for each group that already exists, so the group index is valid
  // for it as well.
  entry.triggerValuesByGroup.assign(static_cast<std::size_t>(std::max(numGroups, 0)), triggerable.defaultTriggerIndex);
  mountedTriggerables.push_back(std::move(entry));
}

void TriggerablesManager::MountTriggerable(Triggerable& triggerable) {
  if (triggerable.managedLocally || Listed(triggerable)) return;
  AddEntry(triggerable);
}

void TriggerablesManager::UnmountTriggerable(Triggerable& triggerable) {
  std::erase_if(mountedTriggerables, [&](const MountedTriggerable& e) { return e.triggerable.Get() == &triggerable; });
}

int TriggerablesManager::ValueInSelectedGroup(const MountedTriggerable& entry) const {
  if (selectedTriggerGroupIndex < 0 ||
      selectedTriggerGroupIndex >= static_cast<int>(entry.triggerValuesByGroup.size())) {
    // Stands for "bound to nothing", so trigger indexes in use must not be negative.
    return -1;
  }
  return entry.triggerValuesByGroup[static_cast<std::size_t>(selectedTriggerGroupIndex)];
}

bool TriggerablesManager::Drives(const MountedTriggerable& entry, int triggerIndex) const {
  if (ValueInSelectedGroup(entry) != triggerIndex) return false;
  const Turret* turret = entry.turret.Get();
  // A turret in another mode fires on its own, so player input must neither start nor stop its
  // weapon.
  return turret == nullptr || turret->turretMode == TurretMode::Manual;
}

void TriggerablesManager::StartTriggeringAtIndex(int triggerIndex) {
  if (!triggeringEnabled || selectedTriggerGroupIndex < 0) return;
  bool matched = false;
  for (Trigger& trigger : triggers) {
    if (trigger.triggerIndex != triggerIndex) continue;
    // Arming only: the shot comes from OnFrame(), which also enforces the interval.
    trigger.isTriggering = true;
    matched = true;
  }
  if (!matched) {
    for (const MountedTriggerable& entry : mountedTriggerables) {
      if (Triggerable* t = entry.triggerable.Get(); t != nullptr && Drives(entry, triggerIndex)) t->StartTriggering();
    }
  }
  if (engine::Animator* a = anim.Get()) {
    a->Play("Reticle");
    IsFiring = true;
  }
  // Repeated presses of a held index are stored once.
  if (std::find(triggeredIndexes.begin(), triggeredIndexes.end(), triggerIndex) == triggeredIndexes.end()) {
    triggeredIndexes.push_back(triggerIndex);
  }
}

// Does not test triggeringEnabled, so an index held when triggering is switched off can still be
// released. Both the directly started triggerables and the armed triggers are handled.
void TriggerablesManager::StopTriggeringAtIndex(int triggerIndex) {
  if (selectedTriggerGroupIndex < 0) return;
  for (const MountedTriggerable& entry : mountedTriggerables) {
    if (Triggerable* t = entry.triggerable.Get(); t != nullptr && Drives(entry, triggerIndex)) t->StopTriggering();
  }
  for (Trigger& trigger : triggers) {
    if (trigger.triggerIndex == triggerIndex) trigger.isTriggering = false;
  }
  if (engine::Animator* a = anim.Get()) a->SetBool("IsFiring", false);
  IsFiring = false;
  std::erase(triggeredIndexes, triggerIndex);
}

void TriggerablesManager::StopTriggeringAll() {
  // A copy, because stopping removes from the list being walked.
  const std::vector<int> held = triggeredIndexes;
  for (int index : held) StopTriggeringAtIndex(index);
}

void TriggerablesManager::TriggerOnce(int triggerIndex) {
  StartTriggeringAtIndex(triggerIndex);
  StopTriggeringAtIndex(triggerIndex);
}

void TriggerablesManager::OnFrame() {
  const double now = engine::Time::SinceStart();
  const int count = static_cast<int>(mountedTriggerables.size());
  if (count == 0) return;
  for (Trigger& trigger : triggers) {
    // The last firing time survives a release, so pressing again quickly does not shorten the
    // interval. Its starting value lies far in the past, which lets the first press fire without
    // delay.
    if (!trigger.isTriggering || now - trigger.lastTriggeredTime <= trigger.triggerInterval) continue;
    // One lap at most from the one after the last fired, wrapping.
    for (int step = 1; step <= count; ++step) {
      // With 3 entries and last index 2, step 1 gives 0. From the initial -1 it also gives 0.
      // Taking the remainder keeps the index valid when entries have been unmounted since the last
      // shot.
      const int i = ((trigger.lastTriggeredIndex + step) % count + count) % count;
      const MountedTriggerable& entry = mountedTriggerables[static_cast<std::size_t>(i)];
      Triggerable* t = entry.triggerable.Get();
      // Skipped entries cost no time: the search moves on to the next one in the same frame.
      if (t == nullptr || ValueInSelectedGroup(entry) != trigger.triggerIndex) continue;
      t->TriggerOnce();
      // Recorded only when an entry was found; with none, the search is repeated on the next
      // frame. The final step of the lap returns to the last fired entry, so a lone match keeps
      // firing.
      trigger.lastTriggeredIndex = i;
      trigger.lastTriggeredTime = now;
      break;
    }
  }
}

}  // namespace tarsk::kestrel
