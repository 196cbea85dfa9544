#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class SceneObject;

// The order of a walk over the loaded scenes (what FindObjectsOfType returns): the active scene,
// then the survive-loads scene; in each, roots in order, every object before its children and
// children in sibling order. Costs the depth times the siblings on the way, so it suits a few
// objects (canvases, one-per-scene managers), not sorting the whole scene.
class HierarchyOrder {
 public:
  static bool Less(const SceneObject& a, const SceneObject& b);

  // Sorts components (or objects) by their owners' place in that walk.
  template <typename T>
  static void Sort(std::vector<T*>& items) {
    if (items.size() < 2) return;
    std::vector<std::pair<std::vector<std::size_t>, T*>> keyed;
    keyed.reserve(items.size());
    for (T* item : items) keyed.emplace_back(Key(OwnerOf(*item)), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
  }

  // Scene rank, then the sibling index of each object on the way down from the root.
  static std::vector<std::size_t> Key(const SceneObject& object);

 private:
  static const SceneObject& OwnerOf(const SceneObject& o) { return o; }
  template <typename C>
  static const SceneObject& OwnerOf(const C& c) {
    return c.Owner();
  }
};

}  // namespace engine
