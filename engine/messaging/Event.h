#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// An ordered subscriber list. Invoke runs over a snapshot: subscribers added during the call
// wait for the next one, removed ones are skipped, and those whose owner is gone are dropped.
template <typename... Args>
class Event {
 public:
  using Token = std::uint64_t;

  Token Subscribe(std::function<void(Args...)> fn, const Object* owner = nullptr) {
    auto sub = std::make_shared<Subscriber>();
    sub->token = ++lastToken_;
    sub->fn = std::move(fn);
    if (owner != nullptr) {
      sub->owned = true;
      sub->owner = owner->Id();
    }
    subscribers_.push_back(std::move(sub));
    return lastToken_;
  }

  void Unsubscribe(Token token) {
    for (auto& s : subscribers_) {
      if (s->token == token) s->removed = true;
    }
    Prune();
  }

  void Clear() {
    for (auto& s : subscribers_) s->removed = true;
    subscribers_.clear();
  }

  void Invoke(Args... args) {
    auto snapshot = subscribers_;
    for (auto& s : snapshot) {
      if (s->removed) continue;
      if (s->owned && ObjectRegistry::Instance().Resolve(s->owner) == nullptr) {
        s->removed = true;
        continue;
      }
      s->fn(args...);
    }
    Prune();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& s : subscribers_) n += s->removed ? 0 : 1;
    return n;
  }

 private:
  struct Subscriber {
    Token token = 0;
    std::function<void(Args...)> fn;
    bool owned = false;
    ObjectId owner{};
    bool removed = false;
  };
  void Prune() {
    std::erase_if(subscribers_, [](const std::shared_ptr<Subscriber>& s) { return s->removed; });
  }

  std::vector<std::shared_ptr<Subscriber>> subscribers_;
  Token lastToken_ = 0;
};

}  // namespace engine
