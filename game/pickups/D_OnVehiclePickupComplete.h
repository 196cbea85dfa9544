#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

// The multicast "a borrowed vehicle is ready" callback list. Subscribing and unsubscribing may
// come from any thread: each builds the new list beside the old one and swaps it in under a
// lock, so no change is lost. Invoke runs the list as it stood when the call began, in
// subscription order, without the lock held (a callback may subscribe or unsubscribe).
class D_OnVehiclePickupComplete {
 public:
  using Token = std::uint64_t;
  using Callback = std::function<void()>;

  D_OnVehiclePickupComplete() : list_(std::make_shared<const List>()) {}
  D_OnVehiclePickupComplete(const D_OnVehiclePickupComplete&) = delete;
  D_OnVehiclePickupComplete& operator=(const D_OnVehiclePickupComplete&) = delete;

  Token Subscribe(Callback callback) {
    const Token token = nextToken_.fetch_add(1) + 1;
    auto entry = std::make_shared<const Entry>(Entry{token, std::move(callback)});
    Change([&entry](List& list) { list.push_back(entry); });
    return token;
  }

  // Unknown or already removed tokens change nothing.
  void Unsubscribe(Token token) {
    Change([token](List& list) {
      std::erase_if(list, [token](const std::shared_ptr<const Entry>& e) { return e->token == token; });
    });
  }

  std::size_t Count() const { return Snapshot()->size(); }

  // False when nobody listens.
  bool Invoke() const {
    const std::shared_ptr<const List> snapshot = Snapshot();
    for (const auto& entry : *snapshot) {
      if (entry->callback) entry->callback();
    }
    return !snapshot->empty();
  }

 private:
  struct Entry {
    Token token;
    Callback callback;
  };
  using List = std::vector<std::shared_ptr<const Entry>>;

  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return list_;
  }

  template <typename Edit>
  void Change(Edit edit) {
    std::lock_guard lock(mutex_);
    auto copy = std::make_shared<List>(*list_);
    edit(*copy);
    list_ = std::move(copy);
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;
  std::atomic<Token> nextToken_{0};
};

}  // namespace game
