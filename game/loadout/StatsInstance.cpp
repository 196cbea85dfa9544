/*
 * Writes a label and a value into two text widgets and reads them back from there, so no second
 * copy is kept. A missing widget is skipped, and reads as empty text.
 */
#include "game/loadout/StatsInstance.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace tarsk::kestrel {

void StatsInstance::Set(const std::string& label, const std::string& value) {
  if (engine::Text* t = labelText.Get()) t->SetText(label);
  if (engine::Text* t = valueText.Get()) t->SetText(value);
  // A plain text value has no fill level to show.
  if (engine::SceneObject* bar = fillBar.Get()) bar->SetActive(false);
}

std::string StatsInstance::Label() const {
  const engine::Text* t = labelText.Get();
  return t != nullptr ? t->GetText() : std::string();
}

std::string StatsInstance::Value() const {
  const engine::Text* t = valueText.Get();
  return t != nullptr ? t->GetText() : std::string();
}

}  // namespace tarsk::kestrel
