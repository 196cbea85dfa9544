#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RuntimeSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class InputField;
class InputState;
class SceneObject;
class Selectable;
class UiElement;

// The UI layer's part of the frame. In the input phase it routes mouse and touch presses to
// the topmost element under them (later siblings and higher canvas sort orders are on top; a
// non-interactable control or a plain image on top blocks and does nothing), fires clicks on a
// release over the element that was pressed, and moves gamepad focus, all on screen-space
// canvases only (world-space ones are pictures: see Canvas). In the present phase it paints
// the visible canvases, world-space ones under the rest, into DrawList() for the renderer.
class UiSystem : public RuntimeSystem {
 public:
  // The current runtime's UI layer (registered at start with the engine's other systems).
  static UiSystem& Current();

  SystemOrder Order() const override { return SystemOrder::Ui; }
  void OnInput() override;
  void OnPresent() override;

  // The UI as painted in the last present phase, for the screen size the input reports.
  const UiDrawList& DrawList() const { return drawList_; }
  // Paints now for the given size (the renderer may call this instead of reading DrawList()).
  const UiDrawList& Paint(int width, int height);

  // Topmost element under a screen point that the pointer can hit, or nullptr.
  UiElement* TopmostAt(const Vector2& screen) const;
  // The control a press at that point reaches: nullptr when nothing is there, or when what is
  // on top is not a usable control.
  Selectable* HitTest(const Vector2& screen) const;
  // True while the pointer's current press began over a UI element (so the game can ignore it).
  bool IsPointerOverUi(int pointerId = -1) const;

  // Clicks by code (the autoplay bot, tests), honouring what a real click honours.
  enum class ClickResult { Clicked, NotFound, Hidden, NotInteractable, Covered };
  ClickResult TryClick(SceneObject& object);
  bool Click(SceneObject& object) { return TryClick(object) == ClickResult::Clicked; }
  // The first object of that name in the loaded scenes whose control can be clicked; when
  // none can, the result says why for the most promising one. Looks through the switched-on
  // controls; only when none has the name does it search the scenes, to tell hidden from absent.
  ClickResult TryClickByName(std::string_view name);
  // The same click without that search (the bot asks every frame until the control shows).
  bool ClickByName(std::string_view name) { return TryClickSwitchedOn(name) == ClickResult::Clicked; }
  // A switched-on control (on an active object) of that name in the loaded scenes, first in
  // hierarchy order; nullptr when none.
  static Selectable* FindSwitchedOn(std::string_view name);

  // Gamepad focus.
  Selectable* Selected() const;
  void Select(Selectable* selectable);
  bool SelectFirst();  // the first usable control in paint order
  bool MoveFocus(const Vector2& direction);  // screen direction, +y up
  bool Submit();

 private:
  struct PointerState {
    int id;
    Handle<Selectable> pressed;
    Handle<Selectable> hovered;
    bool overUi = false;
    Vector2 last{0.0f};
  };

  ClickResult TryClickSwitchedOn(std::string_view name);
  PointerState& StateFor(int id);
  void Press(PointerState& s, const Vector2& at);
  void Drag(PointerState& s, const Vector2& at);
  void Release(PointerState& s, const Vector2& at);
  void Hover(PointerState& s, Selectable* now);
  void Navigate(const InputState& input);
  void FocusInput(InputField* field);
  int Width() const;
  int Height() const;

  std::vector<PointerState> pointers_;
  Handle<Selectable> selected_;
  Handle<InputField> editing_;
  bool stickHeld_ = false;
  UiDrawList drawList_;
};

const char* ToString(UiSystem::ClickResult result);

}  // namespace engine
