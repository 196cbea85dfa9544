/*
 * Creates the sensitivity handler, the button that opens the settings and the hidden panel itself,
 * then gives the handler pointers to the slider and panel its methods work with.
 */
#include "content/SettingsPanel.h"

#include "content/ControlsMenuPanel.h"
#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/combat/SensitivityHandler.h"

namespace content {

using B = UiBuilder;
using game::SensitivityHandler;

void SettingsPanel::Build(engine::SceneObject& canvas, engine::SceneObject& pauseColumn) {
  // The handler sits under the canvas, not in the panel, so hiding the panel does not deactivate
  // it.
  auto& settings =
      canvas.GetScene().CreateObject("SensitivityHandler", &canvas.GetTransform()).AddComponent<SensitivityHandler>();
  B::Bound(pauseColumn, "SettingsButton", "Settings", {0, -230, 300, 70}, settings, &SensitivityHandler::SettingButton);

  engine::SceneObject& panel = B::FullPanel(canvas, "SettingPanel", engine::Vector4(0.0f, 0.0f, 0.0f, 0.7f));
  engine::SceneObject& content = B::Group(panel, "Content", {0, 0, 1000, 620});
  B::Label(content, "SettingsTitle", "Settings", {0, 170, 600, 70}, 52.0f, B::kAccent);
  B::Label(content, "LookSensitivityLabel", "Look sensitivity", {0, 70, 600, 44}, 30.0f);
  engine::Slider& slider = B::Bar(content, "LookSensitivitySlider", {0, 10, 520, 34}, 3.0f);
  // Bar makes a display-only slider starting at 0. Raising the minimum gives a range of 0.25 to 3,
  // so the look sensitivity cannot be dragged down to zero.
  slider.SetMinValue(0.25f);
  slider.SetInteractable(true);
  slider.SetColours(engine::Vector4(0.15f, 0.17f, 0.22f, 1.0f), B::kButton, B::kAccent);
  B::Label(content, "LookSlow", "Slow", {-300, -35, 120, 34}, 22.0f);
  B::Label(content, "LookFast", "Fast", {300, -35, 120, 34}, 22.0f);
  B::Bound(content, "SettingCloseButton", "Close", {0, -140, 300, 70}, settings, &SensitivityHandler::SettingClose);
  ControlsMenuPanel::Build(canvas, content);
  // Hidden only after the controls menu has been added to its content.
  panel.SetActive(false);

  settings.SenSlider = &slider;
  settings.SettingPanel = &panel;
}

}  // namespace content
