#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The components of one kind that are currently enabled and active, in activation order.
// Components add themselves on activation and remove themselves on deactivation (which also
// runs on destruction and scene unload), so the pointers never outlive their components.
template <typename T>
class ActiveSet {
 public:
  void Add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
  }
  void Remove(T& item) { std::erase(items_, &item); }
  const std::vector<T*>& Items() const { return items_; }
  std::size_t Size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
