/*
 * Walks the objects of the loaded scenes, or of one given scene, and lets each live component that
 * is a CustomInputOwner add its bindings to a list. The list holds plain pointers, so it must not
 * be used after the components that own the bindings are gone. Groups() reduces such a list to its
 * distinct group names.
 */
#include "game/vehicle_combat/input/CustomInputRegistry.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "engine/scene/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

namespace {

void CollectFrom(const engine::SceneObject& o, std::vector<CustomInput*>& out) {
  for (const auto& c : o.Components()) {
    if (!c->IsAlive()) continue;
    // The cast gives null for a component that does not implement CustomInputOwner, and it is
    // passed over.
    if (auto* owner = dynamic_cast<CustomInputOwner*>(c.get())) owner->CollectCustomInputs(out);
  }
}

}  // namespace

std::vector<CustomInput*> CustomInputRegistry::Collect() {
  std::vector<CustomInput*> out;
  if (!engine::Runtime::HasCurrent()) return out;
  engine::detail::VisitLoaded(false, [&](const engine::SceneObject& o) {
    CollectFrom(o, out);
    return true;
  });
  return out;
}

std::vector<CustomInput*> CustomInputRegistry::Collect(engine::Scene& scene) {
  std::vector<CustomInput*> out;
  scene.Visit(false, [&](const engine::SceneObject& o) {
    CollectFrom(o, out);
    return true;
  });
  return out;
}

std::vector<std::string> CustomInputRegistry::Groups(const std::vector<CustomInput*>& inputs) {
  std::vector<std::string> groups;
  for (const CustomInput* c : inputs) {
    // Groups A, B, A give A, B.
    if (std::find(groups.begin(), groups.end(), c->group) == groups.end()) groups.push_back(c->group);
  }
  return groups;
}

}  // namespace tarsk::kestrel
