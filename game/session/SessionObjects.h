#pragma once
#include <string>
#include <vector>

#include "engine/core/CheckFailure.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

// Small helpers the session controller's parts share for its configured objects.
namespace game::session {

using Object = engine::Handle<engine::SceneObject>;
using Objects = std::vector<Object>;

// Configured objects may be left unset by a scene; showing or hiding nothing is no error.
inline void Show(const Object& o, bool shown) {
  if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

inline void ShowAll(const Objects& objects, bool shown) {
  for (const auto& o : objects) Show(o, shown);
}

inline bool IsShown(const Object& o) {
  engine::SceneObject* obj = o.Get();
  return obj != nullptr && obj->IsActiveInHierarchy();
}

inline void SetText(const engine::Handle<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

inline void PlaceAt(engine::SceneObject& o, const engine::Vector3& position, const engine::Quaternion& rotation) {
  o.GetTransform().SetPositionAndRotation(position, rotation);
}

// The transitions face where the form faced: its heading about the vertical axis.
inline engine::Quaternion Heading(const engine::Transform& t) {
  return engine::EulerToQuaternion(engine::Vector3(0.0f, t.EulerAngles().y, 0.0f));
}

// Checked reads: a missing entry or object fails the operation that needs it.
inline engine::SceneObject& Need(const Objects& list, int index) { return *engine::At(list, index); }
inline engine::SceneObject& Need(const Object& o) { return *o; }

// An optional entry: nullptr when the list has none at that index.
inline engine::SceneObject* Entry(const Objects& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace game::session
