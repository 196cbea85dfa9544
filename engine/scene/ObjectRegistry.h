#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Slot index + generation. Index 0 is never used, so a zero id means "none".
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

// The table every handle is checked against. A slot's generation rises when its object is
// freed, so ids of freed objects never match again even after the slot is reused.
class ObjectRegistry {
 public:
  static ObjectRegistry& Instance();

  ObjectId Register(Object* object);
  void Unregister(ObjectId id);

  // The live object of an id, or nullptr once it has been freed or marked destroyed.
  Object* Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return (slot.generation == id.generation && !slot.doomed) ? slot.object : nullptr;
  }
  // Marked destroyed: handles read empty from now on, the memory lives to the end of the frame.
  void MarkDoomed(ObjectId id);
  bool IsDoomed(ObjectId id) const;
  // The memory is still there (alive or doomed but not yet freed).
  bool Exists(ObjectId id) const {
    return id.index != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation &&
           slots_[id.index].object != nullptr;
  }

  std::size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    bool doomed = false;
  };
  std::vector<Slot> slots_{1};
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace engine
