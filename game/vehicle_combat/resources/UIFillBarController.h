#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}  // namespace engine

namespace tarsk::utilities::ui {

// A HUD bar (ammunition, heat, boost energy): an image whose fill amount is the level.
class UIFillBarController : public engine::Component {
 public:
  engine::Handle<engine::Image> barFill;

  void SetFillAmount(float fillAmount);
  /// Shows and hides the bar's object.
  void Show();
  void Hide();
};

}  // namespace tarsk::utilities::ui
