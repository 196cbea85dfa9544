#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The enabled components on active objects of one type, in the order they were switched on.
// The runtime keeps one per exact type (and per type a component also registers as, see
// Component::AlsoRegisterAs) as components switch on and off and go when destroyed, so finding
// the components of a type costs what was found, never a walk over the scene. Removal leaves a
// hole that walks skip, closed once holes are half the list (never during a walk); components
// switched on during a walk join the next one.
class TypeRegistry {
 public:
  // `slot` lives in the component and tracks its place here (-1 when out).
  void Add(Component& c, std::int32_t& slot);
  void Remove(std::int32_t& slot);
  std::size_t Size() const { return items_.size() - holes_; }

  template <typename Fn>
  void ForEach(Fn&& fn) {
    ++passDepth_;
    const std::size_t n = items_.size();
    try {
      for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = items_[i].component) fn(*c);
      }
    } catch (...) {
      EndPass();
      throw;
    }
    EndPass();
  }

 private:
  struct Entry {
    Component* component;
    std::int32_t* slot;
  };
  void EndPass();
  void Compact();

  std::vector<Entry> items_;
  std::size_t holes_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
