/*
 * Keeps an object's components and scene membership in step with its place in the hierarchy.
 * SetActive, reparenting and the scene going live meet in PropagateActivation, which recomputes
 * the effective state from parent or scene, syncs the components, then descends to the children.
 * Component callbacks run in the middle of that walk and may change the same object, so the loops
 * check the state again as they go.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Components first: their destructors may still look at the object.
  components_.clear();
}

void SceneObject::SetLayer(int layer) {
  // Valid layers are 0 to 31, so 31 passes while 32 and -1 fail.
  if (layer < 0 || layer > 31) Fail("layer " + std::to_string(layer) + " outside 0..31");
  if (layer == layer_) return;
  layer_ = layer;
  transform_.ReportChange();  // the physics filters by layer
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActivation();
}

// A child takes its parent's effective state and a root takes the scene's, so an object with
// activeSelf_ set stays inactive under an inactive parent. The walk stops where the state already
// agrees.
void SceneObject::PropagateActivation() {
  if (!IsAlive()) return;
  const Transform* parent = transform_.Parent();
  bool should = activeSelf_ && (parent != nullptr ? parent->Owner().activeInHierarchy_ : scene_->IsLive());
  if (should == activeInHierarchy_) return;
  activeInHierarchy_ = should;
  SyncComponents(!should);
  // A callback may have flipped this object again; the inner call did the work then.
  if (activeInHierarchy_ != should) return;
  // Iterate over a copy, because callbacks may add, move or remove children.
  std::vector<Transform*> children = transform_.Children();
  for (Transform* child : children) child->Owner().PropagateActivation();
}

void SceneObject::SyncComponents(bool becameInactive) {
  // Loop by index and read the size each time: a callback may attach a component, and growing the
  // vector would invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (!becameInactive) {
      if (!activeInHierarchy_) return;
      if (!c->created_) c->RunCreate();
      c->RefreshLive();
    } else {
      if (activeInHierarchy_) return;
      c->RefreshLive();
      c->StopAllSequences();
    }
  }
}

void SceneObject::RefreshActivation(bool /*wasActiveInHierarchy*/) { PropagateActivation(); }

// Expects the transform's parent link to be set already, as Transform::SetParent does before
// calling.
void SceneObject::OnParentChanged() {
  Transform* parent = transform_.Parent();
  if (parent == nullptr) {
    scene_->AddRoot(*this);
    return;
  }
  scene_->RemoveRoot(*this);
  Scene& target = parent->Owner().GetScene();
  if (&target != scene_) {
    // Moving into another scene's hierarchy moves ownership of the whole subtree.
    std::vector<SceneObject*> subtree;
    // Collect the whole subtree, inactive objects included, before any object changes hands.
    VisitSubtree(true, [&](const SceneObject& o) {
      subtree.push_back(const_cast<SceneObject*>(&o));
      return true;
    });
    Scene* from = scene_;
    for (SceneObject* o : subtree) {
      auto owned = from->Release(*o);
      target.Adopt(std::move(owned));
    }
  }
}

std::size_t SceneObject::RootSiblingIndex() const {
  if (scene_->IsRoot(*this)) return rootIndex_;
  return scene_->Roots().size();  // not a root
}

void SceneObject::SetRootSiblingIndex(std::size_t index) {
  scene_->RemoveRoot(*this);
  auto& roots = scene_->roots_;
  // The index counts places after this object was taken out; larger values mean last.
  index = std::min(index, roots.size());
  roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(index), this);
  scene_->RenumberRoots(index);
}

// The owner is set and the component stored before any callback runs. On an inactive object
// creation waits for SyncComponents.
void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    c->RunCreate();
    c->RefreshLive();
  }
}

void SceneObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
