/*
 * Routes requests for copies to the pool of the matching template name. The first manager
 * registers itself and adopts the pools it finds in the scene; later requests search that list and
 * add a pool under this object when none fits. GetOrSpawn is the static way in, and works without
 * a manager too.
 */
#include "game/vehicle_combat/pooling/PoolManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/pooling/ObjectPool.h"

namespace tarsk::pooling {

using engine::Handle;
using engine::SceneObject;

Handle<PoolManager> PoolManager::instance_;

void PoolManager::OnCreate() {
  // A handle to a destroyed manager reads as empty, so a new one can take over; a duplicate leaves
  // before it gathers pools.
  if (instance_ && instance_.Get() != this) {
    engine::Destroy(&Owner());
    return;
  }
  instance_ = this;
  for (ObjectPool* pool : engine::FindObjectsOfType<ObjectPool>(true)) objectPools.emplace_back(pool);
}

void PoolManager::OnDestroyed() {
  // A duplicate being destroyed must not unregister the manager that is in charge.
  if (instance_.Get() == this) instance_.Reset();
}

ObjectPool* PoolManager::FindByName(std::string_view name) const {
  // The first pool with the name wins, and pools destroyed since are passed over.
  for (const Handle<ObjectPool>& h : objectPools) {
    if (ObjectPool* pool = h.Get(); pool != nullptr && pool->objectTemplate.name == name) return pool;
  }
  return nullptr;
}

ObjectPool& PoolManager::GetObjectPool(const engine::TemplateRef& objectTemplate) {
  // Templates are registered by name, so "the very template" and "one of the same name" agree.
  if (ObjectPool* pool = FindByName(objectTemplate.name)) return *pool;
  SceneObject& holder = engine::CreateObject(objectTemplate.name + "Pool", &GetTransform());
  auto& pool = holder.AddComponent<ObjectPool>();
  // Set after the component is added; until then the pool has no template to copy.
  pool.objectTemplate = objectTemplate;
  objectPools.emplace_back(&pool);
  return pool;
}

SceneObject* PoolManager::Get(const engine::TemplateRef& objectTemplate, const engine::Vector3& position,
                              const engine::Quaternion& rotation, engine::Transform* parent) {
  // Checked first, or an unset template would get a pool of its own.
  if (!objectTemplate.IsSet()) return nullptr;
  ObjectPool* pool = FindByName(objectTemplate.name);
  if (pool == nullptr) pool = &GetObjectPool(objectTemplate);
  return pool->Get(position, rotation, parent);
}

SceneObject* PoolManager::GetOrSpawn(const engine::TemplateRef& objectTemplate, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, bool usePool) {
  if (!objectTemplate.IsSet()) return nullptr;
  // Without pooling or a manager the caller still gets an object, just a freshly spawned one.
  if (PoolManager* manager = Instance(); usePool && manager != nullptr) {
    return manager->Get(objectTemplate, position, rotation);
  }
  return &engine::Spawn(objectTemplate, position, rotation);
}

SceneObject* PoolManager::Get(const engine::TemplateRef& objectTemplate, engine::Transform& parent) {
  // The copy takes the parent's pose and is then attached to it.
  return Get(objectTemplate, parent.Position(), parent.Rotation(), &parent);
}

SceneObject* PoolManager::Get(std::string_view resourceName, const engine::Vector3& position,
                              const engine::Quaternion& rotation, engine::Transform* parent) {
  if (ObjectPool* pool = FindByName(resourceName)) return pool->Get(position, rotation, parent);
  // Asked before a pool is made, so a mistyped name leaves no useless pool behind.
  if (!engine::Runtime::Current().Templates().Has(resourceName)) {
    engine::Log::Error("No resource named " + std::string(resourceName) + " to pool.");
    return nullptr;
  }
  return Get(engine::TemplateRef{std::string(resourceName)}, position, rotation, parent);
}

}  // namespace tarsk::pooling
