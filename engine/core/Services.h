#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Locator for the run's services (store, device, ads, analytics...). Tests swap in fakes.
class Services {
 public:
  template <typename T>
  void Set(std::shared_ptr<T> service) {
    items_[std::type_index(typeid(T))] = std::move(service);
  }
  template <typename T>
  T* Get() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <typename T>
  void Remove() {
    items_.erase(std::type_index(typeid(T)));
  }
  void Clear() { items_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};

}  // namespace engine
