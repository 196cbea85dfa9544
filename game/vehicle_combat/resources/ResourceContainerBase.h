#pragma once
#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/resources/ResourceType.h"

namespace tarsk::resource_system {

// What weapons, engines and HUD pieces see of a store of one resource. The base holds nothing:
// every read is 0 or false and every action does nothing, so a missing store is harmless.
class ResourceContainerBase : public engine::Component {
 public:
  tarsk::Event<> onChanged;
  tarsk::Event<> onEmpty;
  tarsk::Event<> onFilled;

  virtual const ResourceType* GetResourceType() const { return nullptr; }
  virtual float CapacityFloat() const { return 0.0f; }
  virtual void SetCapacityFloat(float /*capacity*/) {}
  virtual float CurrentAmountFloat() const { return 0.0f; }
  virtual int CapacityInteger() const { return 0; }
  virtual int CurrentAmountInteger() const { return 0; }
  virtual bool IsFull() const { return false; }
  virtual bool IsEmpty() const { return false; }
  virtual float ChangeRate() const { return 0.0f; }
  virtual void AddRemove(float /*amount*/) {}
  virtual void AddRemovePerSecond(float /*amount*/) {}
  virtual void AddRemove(int /*amount*/) {}
  virtual bool CanAddRemove(float /*amount*/) const { return false; }
  virtual bool CanAddRemove(int /*amount*/) const { return false; }
  virtual void Fill() {}
  virtual void Empty() {}
  virtual bool HasAmount(float /*amount*/) const { return false; }
  virtual bool HasAmount(int /*amount*/) const { return false; }
  virtual void SetAmount(float /*amount*/) {}
  virtual bool CurrentAmountGreaterThan(float /*value*/) const { return false; }
  virtual bool CurrentAmountLessThan(float /*value*/) const { return false; }

  /// Amount ÷ capacity for displays: 0 for a container of no capacity.
  float FillFraction() const {
    const float capacity = CapacityFloat();
    return capacity != 0.0f ? CurrentAmountFloat() / capacity : 0.0f;
  }

 protected:
  virtual void OnFilled() { onFilled.Invoke(); }
  virtual void OnEmpty() { onEmpty.Invoke(); }
};

}  // namespace tarsk::resource_system
