#pragma once
// Private to the physics layer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pair of pointers -> small integer, in one flat table: the contact pass looks up every
// touching pair each step, and a node-based map's cache misses showed up in the profile.
class PairIndex {
 public:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};

  std::uint32_t Find(const void* a, const void* b) const;
  void Set(const void* a, const void* b, std::uint32_t value);  // insert or overwrite
  void Erase(const void* a, const void* b);
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    const void* a = nullptr;  // empty while null
    const void* b = nullptr;
    std::uint32_t value = kNone;
  };
  std::size_t Home(const void* a, const void* b) const;
  std::size_t Locate(const void* a, const void* b) const;  // its slot, or the empty one it would take
  void Grow();

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace engine
