#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

// One loaded scene: owns its objects; roots are kept in order. A scene under construction or
// staged by an asynchronous load is not live: its objects get no callbacks until it goes live.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLive() const { return live_; }

  // New empty object, active, at the origin (or under parent, at its local origin).
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

  const std::vector<SceneObject*>& Roots() const { return roots_; }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Visits every object depth-first in hierarchy order; stop by returning false.
  template <typename Fn>
  bool Visit(bool includeInactive, Fn&& fn) const {
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
      if (!root->VisitSubtree(includeInactive, fn)) return false;
    }
    return true;
  }

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Runtime;
  friend class SceneManager;
  friend class ObjectTemplates;

  void Adopt(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> Release(SceneObject& object);
  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);
  bool IsRoot(const SceneObject& object) const;
  // Roots know their place, so hierarchy order and root adds cost no search of the roots.
  void RenumberRoots(std::size_t from);
  void GoLive();
  void Unload();

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
