/*
 * Hands out copies of a template and finds free ones by their active flag. There is no call to
 * give a copy back: whoever holds it sets it inactive, and a later Get may take it again. Reserve
 * fills the pool ahead of time through the same MakeInstance that Get falls back on.
 */
#include "game/vehicle_combat/pooling/ObjectPool.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace tarsk::pooling {

using engine::Handle;
using engine::SceneObject;

SceneObject& ObjectPool::MakeInstance() {
  engine::ObjectTemplates::SpawnOptions options;
  // Born inactive, so a reserved copy counts as free and Get can place it before it wakes.
  options.inactive = true;
  SceneObject& copy = engine::Spawn(objectTemplate.name, options);
  objectList.emplace_back(&copy);
  return copy;
}

void ObjectPool::Reserve(int count) {
  if (!objectTemplate.IsSet()) return;
  // A copy destroyed by someone else is no copy: forget it so the count is honest.
  std::erase_if(objectList, [](const Handle<SceneObject>& h) { return !h; });
  objectList.reserve(static_cast<std::size_t>(std::max(count, 0)));
  while (static_cast<int>(objectList.size()) < count) MakeInstance();
}

void ObjectPool::OnSceneStart() { Reserve(defaultStartingUnits); }

SceneObject* ObjectPool::Get(const engine::Vector3& position, const engine::Quaternion& rotation,
                             engine::Transform* parent) {
  if (!objectTemplate.IsSet()) return nullptr;
  SceneObject* found = nullptr;
  for (const Handle<SceneObject>& h : objectList) {
    SceneObject* o = h.Get();
    // The copy's own flag decides: one hidden merely through its parent is still in use.
    if (o != nullptr && !o->IsActiveSelf()) {
      found = o;
      break;
    }
  }
  if (found == nullptr) found = &MakeInstance();
  found->GetTransform().SetPositionAndRotation(position, rotation);
  found->SetActive(true);
  if (parent != nullptr) found->GetTransform().SetParent(parent);
  return found;
}

}  // namespace tarsk::pooling
