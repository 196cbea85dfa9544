#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// An object in a scene: a name, a tag, a layer, a transform and its components.
// Create through Scene::CreateObject or engine::CreateObject; never on the stack.
class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this); }

  // Activation: immediate, with activation and deactivation callbacks on the whole subtree.
  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }

  // Adds a component. On an active object of a running scene its creation (and activation)
  // run at once, its scene start before its first frame callback.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  // First component of type T (or derived) on this object; nullptr when none.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && t->IsAlive()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && t->IsAlive()) out.push_back(t);
    }
    return out;
  }
  // Self then descendants depth-first in sibling order; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Self then ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
      if (T* c = t->Owner().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Depth-first pre-order over this object and its descendants; stop by returning false.
  template <typename Fn>
  bool VisitSubtree(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!IsAlive()) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_.Children()) {
      if (!child->Owner().VisitSubtree(includeInactive, fn)) return false;
    }
    return true;
  }

 private:
  friend class Transform;
  friend class Scene;
  friend class Runtime;
  friend class Component;
  friend class ObjectTemplates;
  friend class Scene;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshActivation(bool wasActiveInHierarchy);
  void PropagateActivation();
  std::size_t RootSiblingIndex() const;
  void SetRootSiblingIndex(std::size_t index);
  // Brings components up to date after activation changes (creation, activation, deactivation).
  void SyncComponents(bool becameInactive);
  void RemoveComponent(Component* component);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once the scene is live and the chain is active
  std::size_t bagIndex_ = 0;        // slot in the owning scene's object list
  std::size_t rootIndex_ = SIZE_MAX;  // place among the scene's roots while it is one
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
