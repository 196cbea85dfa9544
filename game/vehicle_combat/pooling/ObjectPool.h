#pragma once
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

// Copies of one object template, made once and handed out again and again: a request takes the
// first resting (inactive) copy and makes a new one only when every copy is in use, so a pool
// that was warmed up never allocates in a fight. Pools never shrink.
class ObjectPool final : public engine::Component {
 public:
  engine::TemplateRef objectTemplate;  ///< the template it copies (`template` is a C++ keyword)
  int defaultStartingUnits = 0;        ///< resting copies made when the scene starts
  std::vector<engine::Handle<engine::SceneObject>> objectList;

  const engine::TemplateRef& Template() const { return objectTemplate; }

  // A resting copy (or a new one) placed at the pose, activated there (so its enable steps run at
  // the new place), then put under `parent` when one is given.
  engine::SceneObject* Get(const engine::Vector3& position, const engine::Quaternion& rotation,
                           engine::Transform* parent = nullptr);
  // Makes resting copies until the pool holds `count`; what a scene or a bench calls to warm it.
  void Reserve(int count);

  void OnSceneStart() override;

 private:
  engine::SceneObject& MakeInstance();
};

}  // namespace tarsk::pooling
