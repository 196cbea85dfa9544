/*
 * Open-addressing hash table keyed by an ordered pair of pointers. Lookup, insert and erase share
 * one linear probe that stops only at a match or an empty slot, so at least half the table stays
 * empty. A null first pointer marks an empty slot and so can't be part of a key.
 */
#include "engine/physics/PairIndex.h"

namespace engine {

std::size_t PairIndex::Home(const void* a, const void* b) const {
  auto h = reinterpret_cast<std::uintptr_t>(a) * 0x9E3779B97F4A7C15ull ^
           reinterpret_cast<std::uintptr_t>(b) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  // Masking works because the size is a power of two: 64, then doubled.
  return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

std::size_t PairIndex::Locate(const void* a, const void* b) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(a, b);
  while (slots_[i].a != nullptr && (slots_[i].a != a || slots_[i].b != b)) i = (i + 1) & mask;
  return i;
}

std::uint32_t PairIndex::Find(const void* a, const void* b) const {
  if (slots_.empty()) return kNone;
  const Slot& s = slots_[Locate(a, b)];
  return s.a != nullptr ? s.value : kNone;
}

void PairIndex::Set(const void* a, const void* b, std::uint32_t value) {
  // With 64 slots, the 33rd entry triggers growth: 33 * 2 > 64.
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  Slot& s = slots_[Locate(a, b)];
  if (s.a == nullptr) {
    s.a = a;
    s.b = b;
    ++size_;
  }
  s.value = value;
}

void PairIndex::Erase(const void* a, const void* b) {
  if (slots_.empty()) return;
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = Locate(a, b);
  if (slots_[hole].a == nullptr) return;
  --size_;
  // Linear probing: pull later entries of the same run back over the hole.
  for (std::size_t j = (hole + 1) & mask; slots_[j].a != nullptr; j = (j + 1) & mask) {
    const std::size_t home = Home(slots_[j].a, slots_[j].b);
    // Cyclic test that the entry's home is not past the hole. With hole 3 and j 5, home 2 moves
    // but home 4 stays.
    const bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole] = Slot{};
}

void PairIndex::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  size_ = 0;
  for (const Slot& s : old) {
    if (s.a != nullptr) Set(s.a, s.b, s.value);
  }
}

}  // namespace engine
