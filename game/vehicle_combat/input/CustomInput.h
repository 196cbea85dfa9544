#pragma once
#include <string>
#include <vector>

namespace tarsk::kestrel {

enum class CustomInputType { Key = 0, MouseButton = 1, Axis = 2 };

/// An older key, mouse-button or axis binding with a group and an action label, read through
/// the on-screen-controls layer (which also serves the keyboard, mouse and named axes). `key`
/// is a key code name in PascalCase ("F", "LeftShift", "RightBracket", "Alpha1").
struct CustomInput {
  std::string group;
  std::string action;
  CustomInputType inputType = CustomInputType::Key;
  std::string key;
  int mouseButton = 0;
  bool getAxisRaw = false;
  std::string axis;

  CustomInput() = default;
  CustomInput(std::string group, std::string action, std::string keyCode);
  CustomInput(std::string group, std::string action, int mouseButton);
  /// An axis binding ("Mouse X", "Horizontal").
  static CustomInput ForAxis(std::string group, std::string action, std::string axis, bool raw = false);

  bool Down() const;
  bool Up() const;
  bool Pressed() const;
  float FloatValue() const;
  /// "F", "Left Shift", "Mouse 0", "Mouse X Axis".
  std::string GetInputAsString() const;

  /// The key name the raw input uses for a key code ("RightBracket" -> "]").
  static std::string KeyName(const std::string& keyCode);
};

/// A component holding CustomInput fields lists them here, in declaration order, so that menus
/// can find every binding of a scene without reflection.
class CustomInputOwner {
 public:
  virtual ~CustomInputOwner() = default;
  virtual void CollectCustomInputs(std::vector<CustomInput*>& out) = 0;
};

}  // namespace tarsk::kestrel
