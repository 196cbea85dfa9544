#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/resources/ResourceContainerBase.h"

namespace tarsk::resource_system {

// A container stand-in on a swappable module: while the module is mounted it forwards to the
// vehicle's own container of the same resource, so every weapon of one kind draws on one pool.
// Unconnected, it reads 0 or false and does nothing.
class ResourceContainerInterfacer : public ResourceContainerBase {
 public:
  engine::Handle<ResourceContainerBase> container;
  const ResourceType* resourceType = nullptr;

  ResourceContainerBase* Container() const { return container.Get(); }
  /// Ignored for a container of another resource type; none disconnects.
  void SetContainer(ResourceContainerBase* target);

  const ResourceType* GetResourceType() const override { return resourceType; }
  float CapacityFloat() const override { return Target() ? Target()->CapacityFloat() : 0.0f; }
  void SetCapacityFloat(float capacity) override {
    if (auto* t = Target()) t->SetCapacityFloat(capacity);
  }
  float CurrentAmountFloat() const override { return Target() ? Target()->CurrentAmountFloat() : 0.0f; }
  int CapacityInteger() const override { return Target() ? Target()->CapacityInteger() : 0; }
  int CurrentAmountInteger() const override { return Target() ? Target()->CurrentAmountInteger() : 0; }
  bool IsFull() const override { return Target() ? Target()->IsFull() : false; }
  bool IsEmpty() const override { return Target() ? Target()->IsEmpty() : false; }
  float ChangeRate() const override { return Target() ? Target()->ChangeRate() : 0.0f; }
  void AddRemove(float amount) override {
    if (auto* t = Target()) t->AddRemove(amount);
  }
  void AddRemovePerSecond(float amount) override {
    if (auto* t = Target()) t->AddRemovePerSecond(amount);
  }
  void AddRemove(int amount) override {
    if (auto* t = Target()) t->AddRemove(amount);
  }
  bool CanAddRemove(float amount) const override { return Target() ? Target()->CanAddRemove(amount) : false; }
  bool CanAddRemove(int amount) const override { return Target() ? Target()->CanAddRemove(amount) : false; }
  void Fill() override {
    if (auto* t = Target()) t->Fill();
  }
  void Empty() override {
    if (auto* t = Target()) t->Empty();
  }
  bool HasAmount(float amount) const override { return Target() ? Target()->HasAmount(amount) : false; }
  bool HasAmount(int amount) const override { return Target() ? Target()->HasAmount(amount) : false; }
  void SetAmount(float amount) override {
    if (auto* t = Target()) t->SetAmount(amount);
  }
  bool CurrentAmountGreaterThan(float value) const override {
    return Target() ? Target()->CurrentAmountGreaterThan(value) : false;
  }
  bool CurrentAmountLessThan(float value) const override {
    return Target() ? Target()->CurrentAmountLessThan(value) : false;
  }

 private:
  ResourceContainerBase* Target() const { return container.Get(); }
};

}  // namespace tarsk::resource_system
