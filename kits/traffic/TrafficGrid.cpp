#include "kits/traffic/TrafficGrid.h"

#include <algorithm>
#include <cmath>

namespace kits {

std::pair<int, int> TrafficGrid::CellOf(const engine::Vector3& p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.z)) return {0, 0};
  // Far out of any level: clamped, not converted out of range.
  constexpr float kMost = 1.0e9f;
  return {static_cast<int>(std::clamp(std::floor(p.x / cell_), -kMost, kMost)),
          static_cast<int>(std::clamp(std::floor(p.z / cell_), -kMost, kMost))};
}

void TrafficGrid::Finish() {
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key || (a.key == b.key && a.index < b.index); });
}

std::size_t TrafficGrid::LowerBound(std::uint64_t key) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, std::uint64_t k) { return e.key < k; });
  return static_cast<std::size_t>(it - entries_.begin());
}

}  // namespace kits
