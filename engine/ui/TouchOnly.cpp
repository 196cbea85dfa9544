/*
 * Picks the touch wording, the keyboard wording or no text at all, again on each late frame.
 */
#include "engine/ui/TouchOnly.h"

#include "engine/input/InputState.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {

void TouchOnly::OnActivate() { Apply(); }

void TouchOnly::OnLateFrame() { Apply(); }

void TouchOnly::Apply() {
  Text* text = Owner().GetComponent<Text>();
  if (text == nullptr) return;
  // Saved once, before the first overwrite; a later capture could take the keyboard wording for
  // the touch one.
  if (!captured_) {
    touchText_ = text->GetText();
    captured_ = true;
  }
  if (InputState::Current().HasTouchScreen()) {
    text->SetText(touchText_);
    text->SetEnabled(true);
  } else if (!keyboardText.empty()) {
    text->SetText(keyboardText);
    text->SetEnabled(true);
  } else {
    text->SetEnabled(false);
  }
}

}  // namespace engine
