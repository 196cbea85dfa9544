/*
 * Reads one key, mouse-button or axis binding by switching on its inputType, so only the fields
 * that belong to that type count. Keys and axes are read through TouchControls, mouse buttons
 * through InputState. Down() on an axis goes through FloatValue(), while FloatValue() on a key or
 * button goes through Pressed().
 */
#include "game/vehicle_combat/input/CustomInput.h"

#include <cctype>
#include <map>

#include "engine/input/InputState.h"
#include "kits/touch_controls/TouchControls.h"

namespace tarsk::kestrel {

CustomInput::CustomInput(std::string group_, std::string action_, std::string keyCode)
    : group(std::move(group_)), action(std::move(action_)), inputType(CustomInputType::Key), key(std::move(keyCode)) {}

CustomInput::CustomInput(std::string group_, std::string action_, int button)
    : group(std::move(group_)), action(std::move(action_)), inputType(CustomInputType::MouseButton), mouseButton(button) {}

CustomInput CustomInput::ForAxis(std::string group, std::string action, std::string axis, bool raw) {
  CustomInput c;
  c.group = std::move(group);
  c.action = std::move(action);
  c.inputType = CustomInputType::Axis;
  c.axis = std::move(axis);
  c.getAxisRaw = raw;
  return c;
}

// Tries the table first, then the digit keys, then a split at capitals; a name that fits none of
// these comes back unchanged.
std::string CustomInput::KeyName(const std::string& keyCode) {
  static const std::map<std::string, std::string> special = {
      {"RightBracket", "]"}, {"LeftBracket", "["},  {"Period", "."},         {"Comma", ","},
      {"Slash", "/"},        {"Backslash", "\\"},   {"Semicolon", ";"},      {"Quote", "'"},
      {"Minus", "-"},        {"Equals", "="},       {"BackQuote", "`"},      {"LeftControl", "Left Ctrl"},
      {"RightControl", "Right Ctrl"}, {"Return", "Return"}, {"KeypadEnter", "Keypad Enter"},
  };
  if (auto it = special.find(keyCode); it != special.end()) return it->second;
  // The length check makes index 5 valid and admits a single character after the prefix: "Alpha1"
  // gives "1".
  if (keyCode.size() == 6 && keyCode.starts_with("Alpha") && std::isdigit(static_cast<unsigned char>(keyCode[5]))) {
    return keyCode.substr(5);
  }
  // "LeftShift" -> "Left Shift", "UpArrow" -> "Up Arrow", "F1" and "Space" as they are.
  std::string out;
  for (std::size_t i = 0; i < keyCode.size(); ++i) {
    // Skipping index 0 keeps a space from being put before the first capital. The cast is needed
    // because isupper is undefined for negative char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(keyCode[i]))) out += ' ';
    out += keyCode[i];
  }
  return out;
}

bool CustomInput::Down() const {
  switch (inputType) {
    case CustomInputType::Key:
      return kits::TouchControls::GetKeyDown(KeyName(key));
    case CustomInputType::MouseButton:
      return engine::InputState::Current().GetPointerDown(mouseButton);
    case CustomInputType::Axis:
      // A level, not an edge: it stays true on each call while the value is above 0.5, and a
      // negative deflection does not count.
      return FloatValue() > 0.5f;
  }
  return false;
}

bool CustomInput::Up() const {
  switch (inputType) {
    case CustomInputType::Key:
      return kits::TouchControls::GetKeyUp(KeyName(key));
    case CustomInputType::MouseButton:
      return engine::InputState::Current().GetPointerUp(mouseButton);
    case CustomInputType::Axis:
      // An axis has no release here, so it falls through to false.
      break;
  }
  return false;
}

bool CustomInput::Pressed() const {
  switch (inputType) {
    case CustomInputType::Key:
      return kits::TouchControls::GetKey(KeyName(key));
    case CustomInputType::MouseButton:
      return engine::InputState::Current().GetPointer(mouseButton);
    case CustomInputType::Axis:
      // An axis does not count as held; FloatValue() is the way to read it.
      break;
  }
  return false;
}

float CustomInput::FloatValue() const {
  if (inputType == CustomInputType::Axis) {
    return getAxisRaw ? kits::TouchControls::GetAxisRaw(axis) : kits::TouchControls::GetAxis(axis);
  }
  return Pressed() ? 1.0f : 0.0f;
}

std::string CustomInput::GetInputAsString() const {
  switch (inputType) {
    case CustomInputType::Key: {
      std::string out;
      // Splits at capitals as KeyName() does but without its table, so "LeftBracket" reads "Left
      // Bracket" here and "[" there, and "Alpha1" stays as it is.
      for (std::size_t i = 0; i < key.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(key[i]))) out += ' ';
        out += key[i];
      }
      return out;
    }
    case CustomInputType::MouseButton:
      return "Mouse " + std::to_string(mouseButton);
    case CustomInputType::Axis:
      return axis + " Axis";
  }
  return {};
}

}  // namespace tarsk::kestrel
