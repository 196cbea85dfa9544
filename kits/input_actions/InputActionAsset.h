#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/input_actions/InputActionMap.h"

namespace kits {

/// A control scheme: the devices it uses and the binding group its bindings carry.
struct InputControlScheme {
  std::string name;          ///< "MouseKeyboard", "Gamepad"
  std::string bindingGroup;  ///< the group named in bindings' `groups`
  std::vector<std::string> devices;  ///< "<Keyboard>", "<Mouse>", "<Gamepad>"
};

/// A named set of action maps, as stored in an asset file. Copying gives a fresh instance
/// with the same maps, actions and bindings (user overrides included) but none of the
/// original's subscribers or state, switched off: each input component owns its own.
///
/// The file form (JSON):
///   {"name": "...", "controlSchemes": [{"name", "bindingGroup", "devices": [...]}],
///    "maps": [{"name", "actions": [{"name", "type": "Button" | "Value" | "PassThrough",
///      "expectedControlType", "initialStateCheck", "bindings": [
///        {"path", "groups", "interactions"} | {"composite": "2DVector", "mode"} |
///        {"part": "up" | "down" | "left" | "right", "path", "groups"}]}]}]}
/// A file may hold several assets as {"assets": [asset, ...]}.
class InputActionAsset {
 public:
  /// Asset files are ours, but they pass the same bounds as a user's file.
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;
  static constexpr int kMaxDepth = 10;

  explicit InputActionAsset(std::string name = {}) : name_(std::move(name)) {}
  InputActionAsset(const InputActionAsset& other);
  InputActionAsset& operator=(const InputActionAsset& other);
  InputActionAsset(InputActionAsset&&) = default;
  InputActionAsset& operator=(InputActionAsset&&) = default;

  const std::string& Name() const { return name_; }
  std::vector<InputControlScheme>& ControlSchemes() { return schemes_; }
  const std::vector<InputControlScheme>& ControlSchemes() const { return schemes_; }

  InputActionMap& AddMap(std::string name);
  InputActionMap* FindMap(std::string_view name) const;
  InputAction* FindAction(std::string_view map, std::string_view action) const;
  const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }

  void Enable();
  void Enable(const engine::InputState& input);
  void Disable();
  /// Once per frame, before the frame's reads: updates every enabled map.
  void Update(const engine::InputState& input);

  /// The asset of that name from a file's text (an asset or {"assets": [...]}); no value, and
  /// `error` says why, when the text is malformed, too big or too deep, or has no such asset.
  static std::optional<InputActionAsset> Parse(std::string_view json, std::string_view name,
                                               std::string* error = nullptr);
  /// Every asset in the text, in file order (empty on an error).
  static std::vector<InputActionAsset> ParseAll(std::string_view json, std::string* error = nullptr);
  /// The asset in its file form (without user overrides).
  std::string ToJson() const;

 private:
  std::string name_;
  std::vector<InputControlScheme> schemes_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace kits
