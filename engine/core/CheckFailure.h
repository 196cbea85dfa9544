#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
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

// Logs a contained failure as an error, once per site and message for the whole run: a
// screen the player visits again must not repeat the same line every time.
void ReportFailureOnce(std::string_view site, std::string_view message);
// Tests: forget which failures were reported.
void ForgetReportedFailures();

// Runs one operation so that a failed check ends that operation alone: what it did before
// the check stays done, the failure is reported once, and the caller goes on with its next
// step. True when the operation ran to its end.
template <typename Fn>
bool Contained(std::string_view site, Fn&& operation) {
  try {
    operation();
    return true;
  } catch (const CheckFailure& failure) {
    ReportFailureOnce(site, failure.what());
    return false;
  }
}

}  // namespace engine
