#pragma once
#include <type_traits>

#include "engine/core/CheckFailure.h"
#include "engine/scene/Object.h"

namespace engine {

// A reference that survives frames: reads as empty once its target is destroyed, never dangles.
// Deref through -> or * is checked and ends the current callback when the target is gone.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: implicit on purpose, fields are assigned from pointers
    if (target != nullptr) {
      pointer_ = target;
      id_ = static_cast<const Object*>(target)->Id();
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  // The target, or nullptr when it is gone.
  T* Get() const {
    return (pointer_ != nullptr && ObjectRegistry::Instance().Resolve(id_) != nullptr) ? pointer_ : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  T& Deref() const {
    T* target = Get();
    if (target == nullptr) Fail("missing object (destroyed or never set)");
    return *target;
  }
  void Reset() { *this = Handle(); }
  ObjectId Id() const { return id_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* pointer_ = nullptr;
  ObjectId id_{};
};

}  // namespace engine
