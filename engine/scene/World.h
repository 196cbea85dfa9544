#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/HierarchyOrder.h"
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

namespace detail {
template <typename T>
T* RegisteredAs(Component& c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(&c);
  } else {
    return dynamic_cast<T*>(&c);  // an interface a component registered as
  }
}
}  // namespace detail

// The enabled components of type T on active objects, in the order they were switched on, from
// the runtime's registry of T: costs the matches, not the scene, so it is what frame callbacks
// use. A registry holds its exact type and the components that also register as it
// (Component::AlsoRegisterAs); other subclasses of T only the scene walks above find.
template <typename T>
std::vector<T*> Registered() {
  std::vector<T*> out;
  TypeRegistry& registry = Runtime::Current().Registry(typeid(T));
  out.reserve(registry.Size());
  registry.ForEach([&](Component& c) { out.push_back(detail::RegisteredAs<T>(c)); });
  return out;
}
// Visits them without a copy; removing them (or others) during the visit is safe.
template <typename T, typename Fn>
void ForEachRegistered(Fn&& fn) {
  Runtime::Current().Registry(typeid(T)).ForEach([&](Component& c) { fn(*detail::RegisteredAs<T>(c)); });
}
// The registered ones in hierarchy order, as the scene walks return them.
template <typename T>
std::vector<T*> RegisteredInHierarchyOrder() {
  std::vector<T*> out = Registered<T>();
  HierarchyOrder::Sort(out);
  return out;
}
// The first registered one in hierarchy order (what FindObjectOfType finds for an exact type).
template <typename T>
T* FirstRegistered() {
  std::vector<T*> all = RegisteredInHierarchyOrder<T>();
  return all.empty() ? nullptr : all.front();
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
