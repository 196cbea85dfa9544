/*
 * Turns an object's place in the scenes into a list of numbers, so that comparing two lists
 * lexicographically gives walk order.
 */
#include "engine/scene/HierarchyOrder.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::vector<std::size_t> HierarchyOrder::Key(const SceneObject& object) {
  std::vector<std::size_t> key;
  // Collected from leaf to root and reversed below: child 1 of root 2 in the active scene gives
  // {0, 2, 1}, after its parent's {0, 2}.
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) key.push_back(t->SiblingIndex());
  const SceneManager& scenes = Runtime::Current().Scenes();
  const Scene* scene = &object.GetScene();
  std::size_t rank = 2;
  if (scene == &scenes.Active()) rank = 0;
  if (scene == &scenes.Persistent()) rank = 1;
  key.push_back(rank);
  std::reverse(key.begin(), key.end());
  return key;
}

bool HierarchyOrder::Less(const SceneObject& a, const SceneObject& b) { return Key(a) < Key(b); }

}  // namespace engine
