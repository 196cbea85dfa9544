#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

class ButtonController;

// A list of menu buttons made from one template, reporting clicks by index. Buttons are made
// as the list grows and only hidden when it shrinks. A list longer than its window scrolls:
// `maxVisibleButtons` of them show at a time, one `buttonSpacing` apart, and choosing a button
// brings it into view.
class ButtonsListController : public engine::Component {
 public:
  engine::TemplateRef buttonTemplate;  ///< builds an object with a ButtonController
  engine::Handle<engine::SceneObject> buttonsParent;
  engine::Handle<engine::AudioSource> buttonPointerEnterAudio, buttonClickAudio;
  int maxVisibleButtons = 0;                    ///< 0: all of them
  engine::Vector2 buttonSpacing{0.0f, -60.0f};  ///< from one button to the next, UI units
  /// Shown only while the list can scroll that way.
  engine::Handle<engine::SceneObject> scrollUpButton, scrollDownButton;
  std::vector<engine::Handle<ButtonController>> buttonControllers;  ///< grows only
  Event<int> onButtonClicked;

  const std::vector<engine::Handle<ButtonController>>& ButtonControllers() const { return buttonControllers; }
  ButtonController* At(int index) const;
  int NumButtons() const { return numButtons_; }
  int FirstVisible() const { return firstVisible_; }
  bool CanScroll(bool forward) const;

  virtual void SetNumButtons(int numButtons);
  virtual void SetButtonSelected(int index);
  virtual void OnButtonClicked(int index);
  /// Hides all, then shows those listed.
  void SetVisibleButtons(const std::vector<int>& visibleIndexes);
  /// Moves the window by whole buttons, within the list.
  void Scroll(int buttons);
  void ScrollUp() { Scroll(-1); }
  void ScrollDown() { Scroll(1); }

 private:
  ButtonController& MakeButton(int index);
  void Layout();

  int numButtons_ = 0;
  int firstVisible_ = 0;
};

}  // namespace tarsk::kestrel
