/*
 * Delivers a named call to the components that expose it, on one object or up its chain of
 * parents. Receivers are gathered before the first call, so handlers may change the component
 * list.
 */
#include "engine/messaging/Messages.h"

#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void SendMessage(SceneObject& target, std::string_view name, const std::any& arg) {
  if (!target.IsAlive()) return;
  std::vector<Component*> receivers;
  for (const auto& c : target.Components()) {
    if (c->IsAlive() && c->HasMethod(name)) receivers.push_back(c.get());
  }
  Runtime& runtime = Runtime::Current();
  for (Component* c : receivers) {
    if (!c->IsAlive()) continue;
    runtime.Call(*c, "message", [&] { c->CallMethod(name, arg); });
  }
}

void SendMessageUpwards(SceneObject& target, std::string_view name, const std::any& arg) {
  std::vector<Handle<SceneObject>> chain;
  // The ancestors are fixed before delivery: reparenting in a handler does not alter the route,
  // and destroyed objects are skipped.
  for (Transform* t = &target.GetTransform(); t != nullptr; t = t->Parent()) chain.emplace_back(&t->Owner());
  for (auto& h : chain) {
    if (SceneObject* o = h.Get()) SendMessage(*o, name, arg);
  }
}

}  // namespace engine
