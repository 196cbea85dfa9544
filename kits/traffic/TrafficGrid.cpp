/*
 * Groups car positions by cell so that a search reads nine cells instead of the whole list. The
 * order each step is Clear, Add for each car, then Finish; a search before Finish would use ranges
 * that do not match the entries. Finish chooses between a table and a plain sort, and Range
 * follows that choice through width_.
 */
#include "kits/traffic/TrafficGrid.h"

#include <algorithm>
#include <cmath>

namespace kits {

// Rounds down, so a point just below zero lands in cell -1 rather than sharing cell 0. The clamp
// also leaves room in an int for ForNear's step to the next cell.
std::pair<int, int> TrafficGrid::CellOf(const engine::Vector3& p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.z)) return {0, 0};
  // Far out of any level: clamped, not converted out of range.
  constexpr float kMost = 1.0e9f;
  return {static_cast<int>(std::clamp(std::floor(p.x / cell_), -kMost, kMost)),
          static_cast<int>(std::clamp(std::floor(p.z / cell_), -kMost, kMost))};
}

namespace {
constexpr int kMostTableCells = 4096;
int CellX(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key >> 32)); }
int CellZ(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key)); }
}  // namespace

void TrafficGrid::Finish() {
  width_ = depth_ = 0;
  if (entries_.empty()) return;
  int x0 = CellX(entries_[0].key), x1 = x0, z0 = CellZ(entries_[0].key), z1 = z0;
  for (const Entry& e : entries_) {
    x0 = std::min(x0, CellX(e.key)), x1 = std::max(x1, CellX(e.key));
    z0 = std::min(z0, CellZ(e.key)), z1 = std::max(z1, CellZ(e.key));
  }
  // Each span can reach about two billion cells, so the product needs 64 bits.
  const long long cells = (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(z1) - z0 + 1);
  if (cells > kMostTableCells) {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key || (a.key == b.key && a.index < b.index); });
    return;
  }
  minX_ = x0, minZ_ = z0, width_ = x1 - x0 + 1, depth_ = z1 - z0 + 1;
  // Counting sort by cell: starts_[c] .. starts_[c + 1] are cell c's entries.
  starts_.assign(static_cast<std::size_t>(cells) + 1, 0u);
  auto slot = [&](std::uint64_t key) {
    return static_cast<std::size_t>((CellX(key) - minX_) * depth_ + (CellZ(key) - minZ_));
  };
  // Counts go one slot up so that the running sum turns them into starts: cells holding 2, 0 and 3
  // entries give 0, 2, 2, 5.
  for (const Entry& e : entries_) ++starts_[slot(e.key) + 1];
  for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  sorted_.resize(entries_.size());
  // A copy, because placing entries advances each cell's next free slot while Range still needs
  // the original starts.
  fill_.assign(starts_.begin(), starts_.end() - 1);
  for (const Entry& e : entries_) sorted_[fill_[slot(e.key)]++] = e;
  entries_.swap(sorted_);
}

std::pair<std::size_t, std::size_t> TrafficGrid::Range(int x, int z) const {
  if (width_ > 0) {
    // Without the z tests, a cell past the edge would index into the neighbouring column of the
    // table.
    if (x < minX_ || z < minZ_ || x >= minX_ + width_ || z >= minZ_ + depth_) return {0, 0};
    const std::size_t c = static_cast<std::size_t>((x - minX_) * depth_ + (z - minZ_));
    return {starts_[c], starts_[c + 1]};
  }
  const std::uint64_t key = Pack(x, z);
  std::size_t end = LowerBound(key);
  const std::size_t begin = end;
  while (end < entries_.size() && entries_[end].key == key) ++end;
  return {begin, end};
}

std::size_t TrafficGrid::LowerBound(std::uint64_t key) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, std::uint64_t k) { return e.key < k; });
  return static_cast<std::size_t>(it - entries_.begin());
}

}  // namespace kits
