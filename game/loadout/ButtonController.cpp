/*
 * Relays one button's clicks and restyles its parts when its state changes. OnCreate connects the
 * clickable to onClicked, so subscribers need not deal with the engine's button. SetSelected and
 * SetDeepSelected each keep a flag and switch their own object lists, independently of one
 * another; colours and sprites follow plain selection alone.
 */
#include "game/loadout/ButtonController.h"

#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarsk::kestrel {

namespace {

void SetAllActive(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool active) {
  for (const auto& h : objects) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(active);
  }
}

}  // namespace

void ButtonController::OnCreate() {
  if (!button) button = Owner().GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) b->AddListener([this] { onClicked.Invoke(); }, this);
}

std::string ButtonController::GetText(int index) const {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(buttonTexts.size())) return {};
  const engine::Text* t = buttonTexts[static_cast<std::size_t>(index)].text.Get();
  return t != nullptr ? t->GetText() : std::string();
}

void ButtonController::SetText(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(buttonTexts.size())) return;
  const ButtonText& slot = buttonTexts[static_cast<std::size_t>(index)];
  // The upper-cased form is what gets stored, so "Mk2" set in such a slot reads back from GetText
  // as "MK2".
  if (engine::Text* t = slot.text.Get()) t->SetText(slot.toUpper ? engine::ToUpperAscii(text) : text);
}

void ButtonController::SetIcon(int index, const std::string& sprite) {
  if (index < 0 || index >= static_cast<int>(buttonIcons.size())) return;
  if (engine::Image* image = buttonIcons[static_cast<std::size_t>(index)].image.Get()) {
    image->SetSprite(sprite);
    image->Owner().SetActive(!sprite.empty());
  }
}

void ButtonController::SetSelected(bool selected) {
  selected_ = selected;
  SetAllActive(selectedActivatedObjects, selected);
  // An object in both lists obeys this second call, so it shows only while the button is
  // unselected.
  SetAllActive(unselectedActivatedObjects, !selected);
  for (const ButtonText& t : buttonTexts) {
    if (engine::Text* text = t.text.Get()) text->SetColour(selected ? t.selectedColor : t.unselectedColor);
  }
  for (const ButtonIcon& i : buttonIcons) {
    if (engine::Image* image = i.image.Get()) image->SetColour(selected ? i.selectedColor : i.unselectedColor);
  }
  for (const ButtonImage& i : buttonImages) {
    engine::Image* image = i.image.Get();
    if (image == nullptr) continue;
    image->SetColour(selected ? i.selectedColor : i.unselectedColor);
    const std::string& sprite = selected ? i.selectedSprite : i.unselectedSprite;
    // With just a selected sprite configured, deselecting changes the colour but keeps that
    // sprite.
    if (!sprite.empty()) image->SetSprite(sprite);
  }
}

void ButtonController::SetDeepSelected(bool deepSelected) {
  deepSelected_ = deepSelected;
  SetAllActive(deepSelectedActivatedObjects, deepSelected);
  SetAllActive(deepUnselectedItemActivatedObjects, !deepSelected);
}

}  // namespace tarsk::kestrel
