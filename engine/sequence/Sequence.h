#pragma once
#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class Component;

enum class WaitKind : std::uint8_t { None, ScaledTime, RealTime, NextFrame, AfterPhysicsStep, EndOfFrame };

// A timed sequence: a coroutine owned by a component. Write it as a member function returning
// Sequence and start it with Component::StartSequence; it runs at once up to its first wait.
class Sequence {
 public:
  struct promise_type {
    Component* owner = nullptr;
    std::uint64_t id = 0;
    WaitKind waitKind = WaitKind::None;
    std::uint32_t waitIndex = 0;  // slot in the runner's list for waitKind
    bool running = false;         // inside resume(): cannot be destroyed now
    bool stopRequested = false;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies one running sequence for StopSequence; empty when the start was refused.
struct SequenceId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(SequenceId, SequenceId) = default;
};

// Awaitables. Every wait yields at least one frame, a wait of 0 s included.
struct WaitSeconds {  // scaled time: stalls at time scale 0
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {  // wall time: runs while the game is paused
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct AfterPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
