#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace tarsk::pooling {

class ObjectPool;

// The scene's pools. The first manager of a scene is `Instance`; a later one destroys its own
// object. Requests find a pool by the template's name and make one when none matches.
class PoolManager final : public engine::Component {
 public:
  std::vector<engine::Handle<ObjectPool>> objectPools;

  // The scene's manager, or nullptr when there is none (or it was destroyed).
  static PoolManager* Instance() { return instance_.Get(); }

  engine::SceneObject* Get(const engine::TemplateRef& objectTemplate, const engine::Vector3& position,
                           const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  engine::SceneObject* Get(const engine::TemplateRef& objectTemplate, engine::Transform& parent);
  // By resource name: a pool whose template has that name, else the registered template of that
  // name; an error naming the resource and nullptr when neither exists.
  engine::SceneObject* Get(std::string_view resourceName, const engine::Vector3& position,
                           const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  // From the scene's pools when `usePool` and a manager exists, else a freshly spawned copy: how
  // effects and projectiles are placed everywhere in the kit.
  static engine::SceneObject* GetOrSpawn(const engine::TemplateRef& objectTemplate, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, bool usePool = true);
  // The pool of exactly this template, made (on a child named template name + "Pool") if missing.
  ObjectPool& GetObjectPool(const engine::TemplateRef& objectTemplate);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  ObjectPool* FindByName(std::string_view name) const;

  static engine::Handle<PoolManager> instance_;
};

}  // namespace tarsk::pooling
