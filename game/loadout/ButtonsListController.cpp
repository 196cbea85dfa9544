/*
 * Builds buttons from a template and shows a sliding window over them. SetNumButtons makes the
 * missing ones and keeps any surplus hidden for reuse, and Layout decides which are shown and
 * where. Scroll and SetButtonSelected move firstVisible_ and lay out again, while
 * SetVisibleButtons switches buttons directly, which holds until the next Layout. Clicks leave
 * through onButtonClicked with the button's index.
 */
#include "game/loadout/ButtonsListController.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/loadout/ButtonController.h"

namespace tarsk::kestrel {

// Returns nullptr both for an index outside the list and for a button that no longer exists, so
// callers need one test.
ButtonController* ButtonsListController::At(int index) const {
  if (index < 0 || index >= static_cast<int>(buttonControllers.size())) return nullptr;
  return buttonControllers[static_cast<std::size_t>(index)].Get();
}

ButtonController& ButtonsListController::MakeButton(int index) {
  engine::SceneObject* parent = buttonsParent.Get();
  engine::ObjectTemplates::SpawnOptions options;
  options.parent = parent != nullptr ? &parent->GetTransform() : &GetTransform();
  engine::SceneObject& copy = engine::Spawn(buttonTemplate.name, options);
  copy.GetTransform().SetLocalPose(engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  copy.GetTransform().SetLocalScale(engine::Vector3(1.0f));
  ButtonController* controller = copy.GetComponent<ButtonController>();
  if (controller == nullptr) controller = &copy.AddComponent<ButtonController>();
  controller->m_ID = index;
  // Named by list and place, so a script (or a test) can press "ModuleListButton2".
  engine::SceneObject* clickable = controller->button ? &controller->button->Owner() : &copy;
  // The clickable may sit on another object than the copy, and then that object takes the name.
  clickable->SetName(Owner().Name() + "Button" + std::to_string(index));
  controller->onClicked.Subscribe(
      [this, index] {
        if (engine::AudioSource* a = buttonClickAudio.Get()) a->Play();
        OnButtonClicked(index);
      },
      this);
  // Decided when the button is made: a hover sound set later reaches only buttons made after it.
  // The engine button is looked up on the copy itself.
  if (buttonPointerEnterAudio) {
    if (engine::Button* b = copy.GetComponent<engine::Button>()) {
      b->PointerEnter().Subscribe(
          [this] {
            if (engine::AudioSource* a = buttonPointerEnterAudio.Get()) a->Play();
          },
          this);
    }
  }
  return *controller;
}

void ButtonsListController::SetNumButtons(int numButtons) {
  numButtons = std::max(numButtons, 0);
  while (static_cast<int>(buttonControllers.size()) < numButtons) {
    // The size is read before the entry is added, so growing from 3 to 5 makes buttons 3 and 4.
    buttonControllers.emplace_back(&MakeButton(static_cast<int>(buttonControllers.size())));
  }
  numButtons_ = numButtons;
  Layout();
}

bool ButtonsListController::CanScroll(bool forward) const {
  if (maxVisibleButtons <= 0) return false;
  // With 10 buttons, a window of 4 and the first visible at 6, 6 + 4 is not below 10, so forward
  // scrolling ends there.
  return forward ? firstVisible_ + maxVisibleButtons < numButtons_ : firstVisible_ > 0;
}

void ButtonsListController::Scroll(int buttons) {
  const int window = maxVisibleButtons > 0 ? maxVisibleButtons : numButtons_;
  // With 10 buttons and a window of 4, scrolling 3 from 5 gives 8, held to 6. The inner max keeps
  // the upper bound from falling below 0, which std::clamp does not allow, when the list is
  // shorter than its window.
  firstVisible_ = std::clamp(firstVisible_ + buttons, 0, std::max(numButtons_ - window, 0));
  Layout();
}

void ButtonsListController::Layout() {
  const int window = maxVisibleButtons > 0 ? maxVisibleButtons : numButtons_;
  // Limited again because the list may have shrunk: with a window of 4 at 6, going from 10 buttons
  // to 5 moves it back to 1.
  firstVisible_ = std::clamp(firstVisible_, 0, std::max(numButtons_ - window, 0));
  for (int i = 0; i < static_cast<int>(buttonControllers.size()); ++i) {
    ButtonController* b = At(i);
    if (b == nullptr) continue;
    const bool shown = i < numButtons_ && i >= firstVisible_ && i < firstVisible_ + window;
    b->Owner().SetActive(shown);
    if (auto* rect = b->Owner().GetComponent<engine::RectTransform>(); rect != nullptr && shown) {
      // Counted from the window's start: with the first visible at 3, button 5 sits two spacings
      // along.
      rect->SetAnchoredPosition(buttonSpacing * static_cast<float>(i - firstVisible_));
    }
  }
  if (engine::SceneObject* up = scrollUpButton.Get()) up->SetActive(CanScroll(false));
  if (engine::SceneObject* down = scrollDownButton.Get()) down->SetActive(CanScroll(true));
}

void ButtonsListController::SetButtonSelected(int index) {
  for (int i = 0; i < static_cast<int>(buttonControllers.size()); ++i) {
    if (ButtonController* b = At(i)) b->SetSelected(i == index);
  }
  // An index outside the list, such as -1, clears the selection above without moving the window.
  if (maxVisibleButtons > 0 && index >= 0 && index < numButtons_) {
    if (index < firstVisible_) firstVisible_ = index;
    // Scrolls just far enough: a window of 4 at 0 moves to 3 for index 6, showing 3 to 6.
    if (index >= firstVisible_ + maxVisibleButtons) firstVisible_ = index - maxVisibleButtons + 1;
    Layout();
  }
}

void ButtonsListController::OnButtonClicked(int index) { onButtonClicked.Invoke(index); }

void ButtonsListController::SetVisibleButtons(const std::vector<int>& visibleIndexes) {
  for (const auto& h : buttonControllers) {
    if (ButtonController* b = h.Get()) b->Owner().SetActive(false);
  }
  // Positions are not touched, so the buttons shown keep their earlier places and may leave gaps;
  // At skips indexes outside the list.
  for (int i : visibleIndexes) {
    if (ButtonController* b = At(i)) b->Owner().SetActive(true);
  }
}

}  // namespace tarsk::kestrel
