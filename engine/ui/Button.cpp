/*
 * Stores two kinds of click reaction and runs them in a fixed order. Bindings hold a handle to a
 * target component plus either a method name or a typed callable; listeners live in an event. A
 * click goes through the bindings first, then fires the event, and each binding and the event run
 * through Runtime::Call.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {

Button::Token Button::AddListener(std::function<void()> listener, const Object* owner) {
  return onClick_.Subscribe(std::move(listener), owner);
}

void Button::AddBinding(Component& target, std::string method, std::any argument) {
  bindings_.push_back(UiCall{Handle<Component>(&target), std::move(method), std::move(argument), {}});
}

void Button::AddTyped(Component& target, std::function<void(Component&)> invoke) {
  bindings_.push_back(UiCall{Handle<Component>(&target), {}, {}, std::move(invoke)});
}

void Button::OnPointerClick() {
  Runtime& runtime = Runtime::Current();
  // Copied: a binding may rebind the button while it runs.
  std::vector<UiCall> calls = bindings_;
  for (const UiCall& call : calls) {
    Component* target = call.target.Get();
    if (target == nullptr) continue;  // its object is gone; nothing to call
    runtime.Call(*target, "button click", [&] {
      // This return leaves only the lambda, so the loop goes on to the next binding.
      if (call.IsTyped()) return call.invoke(*target);
      if (!target->CallMethod(call.method, call.argument)) {
        Log::Warning("button \"" + Name() + "\": " + target->TypeName() + " has no operation \"" + call.method +
                     "\"");
      }
    });
  }
  runtime.Call(*this, "click listener", [&] { onClick_.Invoke(); });
}

}  // namespace engine
