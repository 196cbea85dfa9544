#pragma once
#include "game/vehicle_combat/resources/ResourceContainerBase.h"

namespace tarsk::resource_system {

// A store of one resource: an amount between 0 and a capacity that changes at a constant rate
// every frame, raises filled, empty and changed events, and can hold still for a while after
// it fills or empties (an overheated gun cools down before it fires again).
class ResourceContainer : public ResourceContainerBase {
 public:
  const ResourceType* resourceType = nullptr;
  float capacity = 100.0f;
  float changeRate = 25.0f;  ///< per second; negative drains
  float startAmount = 100.0f;
  float currentAmount = 0.0f;
  float emptiedPause = 0.0f;  ///< seconds; 0 = no pause
  bool fillToCapacityAfterEmptiedPause = true;
  float filledPause = 0.0f;  ///< seconds; 0 = no pause
  bool emptyAfterFilledPause = false;
  bool pausing = false;
  double pauseStartTime = 0.0;  ///< game clock
  float pauseTime = 0.0f;

  const ResourceType* GetResourceType() const override { return resourceType; }
  float CapacityFloat() const override { return capacity; }
  /// Lowers the amount to the new capacity when above it; raises nothing.
  void SetCapacityFloat(float newCapacity) override;
  float CurrentAmountFloat() const override { return currentAmount; }
  int CapacityInteger() const override;
  int CurrentAmountInteger() const override;
  bool IsFull() const override;
  bool IsEmpty() const override;
  float ChangeRate() const override { return changeRate; }
  /// Raises filled or empty on the step that reaches the bound, before the amount changes.
  void AddRemove(float amount) override;
  void AddRemovePerSecond(float amount) override;
  void AddRemove(int amount) override { AddRemove(static_cast<float>(amount)); }
  /// False while pausing, or when the change does not fit between 0 and the capacity.
  bool CanAddRemove(float amount) const override;
  bool CanAddRemove(int amount) const override { return CanAddRemove(static_cast<float>(amount)); }
  void Fill() override;
  void Empty() override;
  bool HasAmount(float amount) const override { return amount <= currentAmount; }
  bool HasAmount(int amount) const override { return static_cast<float>(amount) <= currentAmount; }
  /// Clamped to 0..capacity; raises onChanged when the amount really changes.
  void SetAmount(float amount) override;
  bool CurrentAmountGreaterThan(float value) const override { return currentAmount > value; }
  bool CurrentAmountLessThan(float value) const override { return currentAmount < value; }

  void OnCreate() override;
  void OnFrame() override;

 protected:
  void OnFilled() override;
  void OnEmpty() override;

 private:
  void StartPause(float seconds);
};

}  // namespace tarsk::resource_system
