#pragma once
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"

namespace game {

// A minimal start menu: a kill-count field and a start button.
class MyMenuManager : public engine::Component {
 public:
  static constexpr int kMainMenuScene = 1;

  MyMenuManager();

  engine::Handle<engine::InputField> inputField;

  // Stores the field's whole number under "NoOfKills"; text that is not one is logged and
  // nothing is written.
  void SetNoOfKills();
  void StartGame();

  void OnCreate() override;

  // Whole-number text as the menu accepts it: surrounding blanks allowed, then an optional
  // sign and digits, within the int32 range.
  static std::optional<int> ParseWholeNumber(std::string_view text);
};

}  // namespace game
