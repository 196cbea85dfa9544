#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Thrown by checked accesses. The runtime catches it around every callback and every
// timed-sequence step: that callback ends where the check failed (what it did before
// stays done), one line is logged, and the frame goes on.
class CheckFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what);

inline void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

// Bounds-checked element access for the game's configured arrays.
template <typename Container>
decltype(auto) At(Container& items, std::ptrdiff_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    Fail("index " + std::to_string(index) + " out of range (size " + std::to_string(items.size()) + ")");
  }
  return items[static_cast<std::size_t>(index)];
}

// Null-checked dereference of a configured pointer.
template <typename T>
T& Ref(T* pointer, const char* what = "missing reference") {
  if (pointer == nullptr) Fail(what);
  return *pointer;
}

}  // namespace engine
