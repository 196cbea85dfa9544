/*
 * Owns a scene's objects and keeps its roots in order. Two lists work together: objects_ holds
 * ownership in no particular order, while roots_ holds plain pointers in hierarchy order, and each
 * object stores its position in both. Moving an object between scenes is a Release from one
 * followed by an Adopt into the other.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Objects free children before parents would be wrong only for callbacks; none run here.
  roots_.clear();
  objects_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  Adopt(std::move(owned));
  AddRoot(object);
  if (parent != nullptr) {
    object.GetTransform().SetParent(parent, false);
  } else {
    object.PropagateActivation();
  }
  return object;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->scene_ = this;
  object->bagIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

// The object must belong to this scene, since its stored index is used unchecked. The last object
// fills the gap: releasing B from A, B, C, D leaves A, D, C, with D's index now 1.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
  std::size_t index = object.bagIndex_;
  std::unique_ptr<SceneObject> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->bagIndex_ = index;
  }
  objects_.pop_back();
  RemoveRoot(object);
  return owned;
}

// The pointer comparison matters because a stored index may be out of date or belong to another
// scene's list.
bool Scene::IsRoot(const SceneObject& object) const {
  return object.rootIndex_ < roots_.size() && roots_[object.rootIndex_] == &object;
}

void Scene::AddRoot(SceneObject& object) {
  if (IsRoot(object)) return;
  object.rootIndex_ = roots_.size();
  roots_.push_back(&object);
}

void Scene::RemoveRoot(SceneObject& object) {
  if (!IsRoot(object)) return;
  const std::size_t at = object.rootIndex_;
  // Erasing rather than swapping keeps root order; the roots after the gap then need new indices.
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(at));
  object.rootIndex_ = SIZE_MAX;
  RenumberRoots(at);
}

void Scene::RenumberRoots(std::size_t from) {
  for (std::size_t i = from; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

void Scene::GoLive() {
  live_ = true;
  // Activation can run callbacks that change the root list, so a copy is walked and each root is
  // checked again.
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* root : roots) {
    if (Alive(root)) root->PropagateActivation();
  }
}

void Scene::Unload() {
  Runtime& runtime = Runtime::Current();
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* root : roots) runtime.Destroy(*root);
  runtime.FlushDestroyed();
  live_ = false;
}

}  // namespace engine
