#pragma once
#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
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

  // Scene bindings by name: call `method` on `target` with a fixed argument, looked up at click.
  void AddBinding(Component& target, std::string method, std::any argument = {});
  // Typed scene bindings: a member function of the target, with its argument if it takes one.
  template <typename C, typename T>
    requires std::derived_from<C, Component> && std::derived_from<C, T>
  void AddBinding(C& target, void (T::*method)()) {
    AddTyped(target, [method](Component& c) { (static_cast<C&>(c).*method)(); });
  }
  template <typename C, typename T, typename A, typename V>
    requires std::derived_from<C, Component> && std::derived_from<C, T> &&
             std::convertible_to<V, std::remove_cvref_t<A>>
  void AddBinding(C& target, void (T::*method)(A), V&& argument) {
    AddTyped(target, [method, arg = std::remove_cvref_t<A>(std::forward<V>(argument))](Component& c) {
      (static_cast<C&>(c).*method)(arg);
    });
  }
  const std::vector<UiCall>& Bindings() const { return bindings_; }

  // Runs the click as if pressed (no checks); the UI layer checks before calling it.
  void OnPointerClick() override;

 private:
  void AddTyped(Component& target, std::function<void(Component&)> invoke);

  Event<> onClick_;
  std::vector<UiCall> bindings_;
};

}  // namespace engine
