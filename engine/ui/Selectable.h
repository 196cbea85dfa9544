#pragma once
#include "engine/core/Math.h"
#include "engine/messaging/Event.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A UI element the player can press, drag or focus with a gamepad (button, slider, toggle,
// input field, on-screen controls). The UI layer calls the pointer hooks in the input phase,
// before the frame's callbacks; a non-interactable control still blocks what lies under it.
class Selectable : public UiElement {
 public:
  struct Pointer {
    int id = -1;                 ///< -1 the mouse, otherwise the touch id
    Vector2 position{0.0f};      ///< screen pixels, origin top-left
    UiDrawList::Rect rect;       ///< this element's screen rectangle
  };

  Selectable();

  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Visible and interactable: what a press needs.
  bool CanBeUsed() const { return interactable_ && IsVisible(); }

  // The pointer moved onto / off this element (mouse hover, or a touch landing on it).
  Event<>& PointerEnter() { return pointerEnter_; }
  Event<>& PointerExit() { return pointerExit_; }

  // Hooks for the UI layer; each runs only while the element can be used.
  virtual void OnPointerDown(const Pointer& /*p*/) {}
  virtual void OnPointerDrag(const Pointer& /*p*/) {}
  virtual void OnPointerUp(const Pointer& /*p*/) {}
  virtual void OnPointerClick() {}  // released over the element it was pressed on
  virtual void OnSubmit() { OnPointerClick(); }
  // Gamepad or arrow-key move while focused; true when the control used it (a slider moving
  // its value) so focus stays.
  virtual bool OnMove(const Vector2& /*direction*/) { return false; }

  bool IsPressed() const { return pressCount_ > 0; }
  // Colour multiplier for the image on the same object.
  Vector4 CurrentTint() const;
  void SetTints(const Vector4& normal, const Vector4& pressed, const Vector4& disabled);

  void OnDeactivate() override;

 private:
  friend class UiSystem;
  bool interactable_ = true;
  int pressCount_ = 0;
  Event<> pointerEnter_;
  Event<> pointerExit_;
  Vector4 normalTint_{1.0f};
  Vector4 pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
  Vector4 disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
