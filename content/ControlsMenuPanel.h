#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class ControlsMenuBuilder;
class ControlsMenuController;

namespace content {

/// The controls panel: a Controls button in the settings panel opens it over the settings.
/// It lists the vehicle-combat controls of one device kind at a time (keyboard and mouse, or
/// gamepad) a page at a time; clicking a control's value waits for the new key or button and
/// saves it for the player. Reset brings back the shipped controls; Back closes the panel.
class ControlsMenuPanel : public engine::Component {
 public:
  static constexpr int kRowsPerPage = 9;

  /// Adds the Controls button to the settings panel's content and the panel to the canvas.
  static ControlsMenuPanel& Build(engine::SceneObject& canvas, engine::SceneObject& settingsContent);

  void Open();
  void Close();
  void NextPage();
  void PreviousPage();
  /// Switches between the keyboard-and-mouse and the gamepad bindings.
  void ToggleScheme();
  void ResetControls();

  int Page() const { return page_; }
  int PageCount() const;
  bool ShowingGamepad() const { return gamepad_; }

  void OnFrame() override;

  engine::Handle<engine::SceneObject> panel;
  engine::Handle<ControlsMenuBuilder> builder;
  engine::Handle<ControlsMenuController> customInputs;
  engine::Handle<engine::Text> pageText;
  engine::Handle<engine::Text> schemeLabel;
  engine::Handle<engine::Text> hintText;

 private:
  std::vector<engine::SceneObject*> AllRows() const;
  void LayOut();

  int page_ = 0;
  bool gamepad_ = false;
  int shownRebindRow_ = -2;
};

}  // namespace content
