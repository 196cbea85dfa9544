/*
 * Moves an amount between 0 and the capacity and runs the pauses that follow filling and emptying.
 * OnFrame applies the change rate through AddRemove, which reports a reached bound through
 * OnFilled or OnEmpty; these may start a pause that stops the automatic change until its time is
 * up. A pause also blocks Fill, Empty and CanAddRemove, but not AddRemove or SetAmount.
 */
#include "game/vehicle_combat/resources/ResourceContainer.h"

#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/time/Time.h"

namespace tarsk::resource_system {

void ResourceContainer::OnCreate() { currentAmount = engine::Clamp(startAmount, 0.0f, capacity); }

void ResourceContainer::SetCapacityFloat(float newCapacity) {
  capacity = newCapacity;
  if (currentAmount > capacity) currentAmount = capacity;
}

int ResourceContainer::CapacityInteger() const { return engine::TruncateToInt(capacity); }
int ResourceContainer::CurrentAmountInteger() const { return engine::TruncateToInt(currentAmount); }
bool ResourceContainer::IsFull() const { return engine::Approximately(currentAmount, capacity); }
bool ResourceContainer::IsEmpty() const { return engine::Approximately(currentAmount, 0.0f); }

void ResourceContainer::SetAmount(float amount) {
  const float clamped = engine::Clamp(amount, 0.0f, capacity);
  if (engine::Approximately(clamped, currentAmount)) return;
  currentAmount = clamped;
  onChanged.Invoke();
}

void ResourceContainer::AddRemove(float amount) {
  const float next = currentAmount + amount;
  // The second test limits the event to the step that arrives at the bound. With capacity 100,
  // going from 99.8 by +0.5 raises it and stores 100; the next +0.5 starts from 100 and stays
  // silent.
  if (next >= capacity && !engine::Approximately(currentAmount, capacity)) OnFilled();
  if (next <= 0.0f && !engine::Approximately(currentAmount, 0.0f)) OnEmpty();
  SetAmount(next);
}

void ResourceContainer::AddRemovePerSecond(float amount) { AddRemove(amount * engine::Time::DeltaTime()); }

bool ResourceContainer::CanAddRemove(float amount) const {
  if (pausing) return false;
  if (amount > 0.0f && capacity - currentAmount < amount) return false;
  if (amount < 0.0f && currentAmount + amount < 0.0f) return false;
  return true;
}

void ResourceContainer::Fill() {
  if (pausing) return;
  SetAmount(capacity);
  OnFilled();
}

void ResourceContainer::Empty() {
  if (pausing) return;
  SetAmount(0.0f);
  OnEmpty();
}

void ResourceContainer::StartPause(float seconds) {
  pausing = true;
  pauseStartTime = engine::Time::SinceStart();
  pauseTime = seconds;
}

void ResourceContainer::OnFilled() {
  onFilled.Invoke();
  if (filledPause > 0.0f) StartPause(filledPause);
}

void ResourceContainer::OnEmpty() {
  onEmpty.Invoke();
  if (emptiedPause > 0.0f) StartPause(emptiedPause);
}

void ResourceContainer::OnFrame() {
  if (!pausing) AddRemove(changeRate * engine::Time::DeltaTime());
  if (pausing && engine::Time::SinceStart() - pauseStartTime >= pauseTime) {
    // Must be cleared before the calls below, since Fill and Empty return at once while it is set.
    pausing = false;
    // The refill or emptying may start the opposite pause at once, so a container with both
    // pauses cycles full, pause, empty, pause.
    if (IsEmpty() && fillToCapacityAfterEmptiedPause) {
      Fill();
    } else if (IsFull() && emptyAfterFilledPause) {
      Empty();
    }
  }
}

}  // namespace tarsk::resource_system
