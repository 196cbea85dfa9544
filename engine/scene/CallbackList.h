#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Components that get one kind of per-frame callback, in registration order. Removal leaves a
// hole that passes skip, closed once holes are half the list (never during a pass); additions
// wait for the next pass.
class CallbackList {
 public:
  explicit CallbackList(int slot) : slot_(slot) {}

  void Add(Component& c);
  void Remove(Component& c);
  bool Contains(const Component& c) const;
  std::size_t Size() const { return items_.size() - holes_; }

  // Calls fn(component) for every member present when the pass began.
  template <typename Fn>
  void ForEach(Fn&& fn) {
    ++passDepth_;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = items_[i];
      if (c != nullptr) fn(*c);
    }
    --passDepth_;
    if (passDepth_ == 0 && holes_ * 2 > items_.size()) Compact();
  }

 private:
  void Compact();

  int slot_;
  std::vector<Component*> items_;
  std::size_t holes_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
