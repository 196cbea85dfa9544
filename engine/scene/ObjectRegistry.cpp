/*
 * Hands out index-plus-generation ids for objects and decides whether an id still matches its
 * slot. Register reuses the most recently freed slot before growing the table, and Unregister
 * retires an id by raising the slot's generation. MarkDoomed comes in between: the slot stays
 * occupied while its id already reads as dead.
 */
#include "engine/scene/ObjectRegistry.h"

namespace engine {

ObjectRegistry& ObjectRegistry::Instance() {
  static ObjectRegistry registry;
  return registry;
}

ObjectId ObjectRegistry::Register(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = object;
  slot.doomed = false;
  ++live_;
  return ObjectId{index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  slot.doomed = false;
  // An id {5, 1} stops matching here; the next Register that takes slot 5 returns {5, 2}.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // wrapped: keep 0 meaning "none"
  free_.push_back(id.index);
  --live_;
}

void ObjectRegistry::MarkDoomed(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation == id.generation) slot.doomed = true;
}

bool ObjectRegistry::IsDoomed(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return true;
  const Slot& slot = slots_[id.index];
  return slot.generation != id.generation || slot.doomed;
}

}  // namespace engine
