#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// What game code calls to make, find and remove objects. Searches cover the active scene and
// the survive-loads scene, in that order, in hierarchy order.
namespace engine {

inline Scene& ActiveScene() { return Runtime::Current().Scenes().Active(); }

// A new empty object in the active scene (or under parent).
inline SceneObject& CreateObject(std::string name, Transform* parent = nullptr) {
  Scene& scene = parent != nullptr ? parent->Owner().GetScene() : ActiveScene();
  return scene.CreateObject(std::move(name), parent);
}

inline SceneObject& Spawn(const TemplateRef& ref) { return Runtime::Current().Templates().Spawn(ref.name, {}); }
inline SceneObject& Spawn(const TemplateRef& ref, const Vector3& position, const Quaternion& rotation) {
  return Runtime::Current().Templates().Spawn(ref.name, {position, rotation, nullptr, false});
}
inline SceneObject& Spawn(const TemplateRef& ref, Transform& parent) {
  return Runtime::Current().Templates().Spawn(ref.name, {std::nullopt, std::nullopt, &parent, false});
}
inline SceneObject& Spawn(std::string_view name, const ObjectTemplates::SpawnOptions& options = {}) {
  return Runtime::Current().Templates().Spawn(name, options);
}

inline void Destroy(SceneObject* object) {
  if (Alive(object)) Runtime::Current().Destroy(*object);
}
inline void Destroy(SceneObject* object, double delaySeconds) {
  if (Alive(object)) Runtime::Current().Delayed().DestroyLater(*object, delaySeconds);
}
inline void Destroy(Component* component) {
  if (Alive(component)) Runtime::Current().Destroy(*component);
}
inline void SurviveLoads(SceneObject& object) { Runtime::Current().Scenes().SurviveLoads(object); }

namespace detail {
template <typename Fn>
void VisitLoaded(bool includeInactive, Fn&& fn) {
  SceneManager& scenes = Runtime::Current().Scenes();
  if (!scenes.Active().Visit(includeInactive, fn)) return;
  scenes.Persistent().Visit(includeInactive, fn);
}
}  // namespace detail

// First component of type T in the loaded scenes; active objects only unless asked.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::VisitLoaded(includeInactive, [&](const SceneObject& o) {
    found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::VisitLoaded(includeInactive, [&](const SceneObject& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

// Active object by name / by tag; nullptr when none.
inline SceneObject* FindObject(std::string_view name) {
  SceneObject* found = nullptr;
  detail::VisitLoaded(false, [&](const SceneObject& o) {
    if (o.Name() == name) found = const_cast<SceneObject*>(&o);
    return found == nullptr;
  });
  return found;
}
inline SceneObject* FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  detail::VisitLoaded(false, [&](const SceneObject& o) {
    if (o.CompareTag(tag)) found = const_cast<SceneObject*>(&o);
    return found == nullptr;
  });
  return found;
}
inline std::vector<SceneObject*> FindAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  detail::VisitLoaded(false, [&](const SceneObject& o) {
    if (o.CompareTag(tag)) out.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  return out;
}

}  // namespace engine
