/*
 * Keeps UI focus inside this menu while SelectFirstUIObject is set, by selecting the first usable
 * control under it on activation and in frames where focus is elsewhere.
 */
#include "kits/input_actions/SimpleMenuManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace kits {

void SimpleMenuManager::SetSelectFirstUIObject(bool select) {
  SelectFirstUIObject = select;
  // A menu that is off just stores the flag, and OnActivate() acts on it later.
  if (select && IsActiveAndEnabled() && !FocusInside()) SelectFirst();
}

engine::Selectable* SimpleMenuManager::FirstUIObject() const {
  for (engine::Selectable* s : Owner().GetComponentsInChildren<engine::Selectable>()) {
    if (s->CanBeUsed()) return s;
  }
  return nullptr;
}

bool SimpleMenuManager::SelectFirst() {
  engine::Selectable* first = FirstUIObject();
  if (first == nullptr) return false;
  engine::UiSystem::Current().Select(first);
  return true;
}

bool SimpleMenuManager::FocusInside() const {
  engine::Selectable* focus = engine::UiSystem::Current().Selected();
  if (focus == nullptr) return false;
  // Climbs from the focused control through its parents; meeting this menu's own object means
  // focus is inside.
  for (const engine::Transform* t = &focus->GetTransform(); t != nullptr; t = t->Parent()) {
    if (&t->Owner() == &Owner()) return true;
  }
  return false;
}

void SimpleMenuManager::OnActivate() {
  if (SelectFirstUIObject) SelectFirst();
}

void SimpleMenuManager::OnFrame() {
  if (SelectFirstUIObject && !FocusInside()) SelectFirst();
}

}  // namespace kits
