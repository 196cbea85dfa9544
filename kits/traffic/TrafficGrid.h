#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace kits {

// The traffic's cars sorted into square cells of the ground plane, rebuilt every step, so a
// car finds the ones round it by looking at its own cell and the eight about it.
class TrafficGrid {
 public:
  explicit TrafficGrid(float cellSize) : cell_(cellSize) {}

  void SetCellSize(float size) { cell_ = size; }
  void Clear() { entries_.clear(); }
  void Add(const engine::Vector3& position, int index) { entries_.push_back({KeyOf(position), index}); }
  void Finish();

  // Calls fn(index) for every entry in the cells round `position`.
  template <typename Fn>
  void ForNear(const engine::Vector3& position, Fn&& fn) const {
    const auto [cx, cz] = CellOf(position);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) {
        const auto [begin, end] = Range(cx + dx, cz + dz);
        for (std::size_t i = begin; i < end; ++i) fn(entries_[i].index);
      }
    }
  }

 private:
  struct Entry {
    std::uint64_t key;
    int index;
  };
  std::pair<int, int> CellOf(const engine::Vector3& p) const;
  static std::uint64_t Pack(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
  }
  std::uint64_t KeyOf(const engine::Vector3& p) const {
    const auto [x, z] = CellOf(p);
    return Pack(x, z);
  }
  std::size_t LowerBound(std::uint64_t key) const;
  // The entries of one cell: [begin, end) of entries_.
  std::pair<std::size_t, std::size_t> Range(int x, int z) const;

  float cell_;
  std::vector<Entry> entries_;
  // Where the cars cover few enough cells (a city), each cell's first entry by a table over
  // their bounds instead of a search; else a binary search of the sorted entries.
  int minX_ = 0, minZ_ = 0, width_ = 0, depth_ = 0;
  std::vector<std::uint32_t> starts_;
  std::vector<Entry> sorted_;
  std::vector<std::uint32_t> fill_;
};

}  // namespace kits
