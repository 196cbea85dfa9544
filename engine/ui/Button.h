#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/messaging/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

// A pressable control. A click runs the configured calls (scene bindings with their static
// arguments) first, then the listeners added by code, in the order they were added.
class Button : public Selectable {
 public:
  using Token = Event<>::Token;

  // Listeners added by code. Removing all of them leaves the scene bindings alone.
  Token AddListener(std::function<void()> listener, const Object* owner = nullptr);
  void RemoveListener(Token token) { onClick_.Unsubscribe(token); }
  void RemoveAllListeners() { onClick_.Clear(); }
  std::size_t ListenerCount() const { return onClick_.Count(); }

  // Scene bindings: call `method` on `target` with a fixed argument.
  void AddBinding(Component& target, std::string method, std::any argument = {});
  const std::vector<UiCall>& Bindings() const { return bindings_; }

  // Runs the click as if pressed (no checks); the UI layer checks before calling it.
  void OnPointerClick() override;

 private:
  Event<> onClick_;
  std::vector<UiCall> bindings_;
};

}  // namespace engine
