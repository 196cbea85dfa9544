#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "engine/scene/Object.h"

namespace tarsk {

// An ordered subscriber list, the kit's way of reporting changes. Subscribers run in the order
// they subscribed. Raising it allocates nothing, because a fight raises damage and ammunition
// events on every hit: subscribers live in a deque (its elements never move when one is added)
// and the count is taken when the raise begins, so subscribers added during a raise wait for
// the next one. A subscriber removed during a raise is skipped and swept out afterwards; one
// whose owner has been destroyed is dropped.
template <typename... Args>
class Event {
 public:
  using Token = std::uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a subscriber at the end. With an owner, it goes away when the owner is destroyed.
  Token Subscribe(std::function<void(Args...)> fn, const engine::Object* owner = nullptr) {
    Slot& slot = slots_.emplace_back();
    slot.token = ++lastToken_;
    slot.fn = std::move(fn);
    if (owner != nullptr) {
      slot.owned = true;
      slot.owner = owner->Id();
    }
    return slot.token;
  }

  void Unsubscribe(Token token) {
    if (token == 0) return;
    for (Slot& s : slots_) {
      if (s.token == token) s.removed = true;
    }
    Sweep();
  }

  /// Drops every subscriber of this owner.
  void UnsubscribeOwner(const engine::Object* owner) {
    if (owner == nullptr) return;
    for (Slot& s : slots_) {
      if (s.owned && s.owner == owner->Id()) s.removed = true;
    }
    Sweep();
  }

  void Clear() {
    for (Slot& s : slots_) s.removed = true;
    Sweep();
  }

  void Invoke(Args... args) {
    const std::size_t count = slots_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
      Slot& s = slots_[i];
      if (s.removed) continue;
      if (s.owned && engine::ObjectRegistry::Instance().Resolve(s.owner) == nullptr) {
        s.removed = true;
        continue;
      }
      s.fn(args...);
    }
    --depth_;
    Sweep();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const Slot& s : slots_) n += s.removed ? 0 : 1;
    return n;
  }

 private:
  struct Slot {
    Token token = 0;
    std::function<void(Args...)> fn;
    bool owned = false;
    engine::ObjectId owner{};
    bool removed = false;
  };

  // Removal waits until no raise is running, so the function being called never moves.
  void Sweep() {
    if (depth_ > 0) return;
    std::erase_if(slots_, [](const Slot& s) { return s.removed; });
  }

  std::deque<Slot> slots_;
  Token lastToken_ = 0;
  int depth_ = 0;
};

}  // namespace tarsk
