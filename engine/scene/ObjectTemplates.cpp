/*
 * Keeps builder functions by name and turns one into a finished object tree on request. Spawn runs
 * the builder in a private staging scene, moves the whole tree to the destination scene, and only
 * then parents or activates it. If the builder throws, staging still owns the partial copy and
 * frees it.
 */
#include "engine/scene/ObjectTemplates.h"

#include "engine/core/CheckFailure.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

// Registering a name again replaces its builder.
void ObjectTemplates::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool ObjectTemplates::Has(std::string_view name) const { return builders_.count(std::string(name)) != 0; }

SceneObject& ObjectTemplates::Spawn(std::string_view name, const SpawnOptions& options) {
  auto it = builders_.find(std::string(name));
  if (it == builders_.end()) Fail("no object template named \"" + std::string(name) + "\"");

  // Build off-line in a scene that never goes live, so no callback runs half-built.
  Scene staging("(template staging)", -3);
  SceneObject& root = staging.CreateObject(std::string(name));
  it->second(root);
  root.SetName(std::string(name) + "(Clone)");
  if (options.inactive) root.SetActive(false);
  Transform& t = root.GetTransform();
  if (options.parent == nullptr) {
    if (options.position) t.SetLocalPosition(*options.position);
    if (options.rotation) t.SetLocalRotation(*options.rotation);
  }

  Scene& target = options.parent != nullptr ? options.parent->Owner().GetScene() : Runtime::Current().Scenes().Active();
  std::vector<SceneObject*> subtree;
  // Passing true includes inactive objects; one left behind would be freed with staging when this
  // call returns.
  root.VisitSubtree(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  for (SceneObject* o : subtree) target.Adopt(staging.Release(*o));
  // Adopt transfers ownership only, and Release took the root off staging's list, so the root
  // entry is added separately.
  target.AddRoot(root);

  if (options.parent != nullptr) {
    // Under a parent the template's pose is local; an explicit pose is a world pose.
    t.SetParent(options.parent, false);
    if (options.position) t.SetPosition(*options.position);
    if (options.rotation) t.SetRotation(*options.rotation);
  } else {
    root.PropagateActivation();
  }
  return root;
}

}  // namespace engine
