/*
 * Resolves a control path to an entry saying where its value sits in InputState, then reads it
 * from there. A single table, built on the first lookup and unchanged afterwards, serves the
 * queries, the display names and the list of rebindable buttons. ReadFloat and ReadVector2 both
 * switch on the entry's kind and hand over to each other for kinds that are not naturally theirs,
 * while stick reads share one dead zone calculation.
 */
#include "kits/input_actions/ControlPath.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/input/InputState.h"

namespace kits {
namespace {

// Selects the branch in both read methods. ReadVector2 passes the kinds it does not handle to
// ReadFloat, and ReadFloat passes StickVector, MousePosition and MouseDelta back. A new two-axis
// kind therefore needs its own case in ReadVector2, or the two would call each other without end.
enum class Kind { Key, PointerButton, StickVector, StickAxis, StickDirection, MousePosition, MouseDelta };

struct Control {
  Kind kind = Kind::Key;
  // Filled for Kind::Key entries and left empty for the rest, which are found through index and
  // component.
  std::vector<std::string> keys;  // key names in InputState (any of them counts)
  int index = 0;                  // pointer button, or the stick's first axis (0 left, 2 right)
  int component = 0;              // StickAxis: 0 x, 1 y; StickDirection: 0 up, 1 down, 2 left, 3 right
  std::string display;
};

// Sticks rest a little off centre and rarely reach the rim: below 0.125 reads as zero and
// from 0.925 as full, scaled in between.
constexpr float kStickDeadMin = 0.125f;
constexpr float kStickDeadMax = 0.925f;

// The map answers lookups by path, and std::less<> lets it search with a string_view without
// building a string. The separate vector keeps the order of registration, which the sorted map
// would lose.
struct Table {
  std::map<std::string, Control, std::less<>> controls;
  std::vector<std::string> buttons;

  // Registering a path twice would replace its map entry but list it twice in buttons, so each
  // path must come here once.
  void Key(const std::string& path, std::vector<std::string> keys, std::string display) {
    controls[path] = Control{Kind::Key, std::move(keys), 0, 0, std::move(display)};
    buttons.push_back(path);
  }
};

Table BuildTable() {
  Table t;
  auto keyboard = [&](const std::string& name, const std::string& key) { t.Key("<Keyboard>/" + name, {key}, key); };
  // Paths use the small letter while InputState and the menu use the capital: 'w' becomes
  // "<Keyboard>/w", which reads the key "W" and is shown as "W".
  for (char c = 'a'; c <= 'z'; ++c) keyboard(std::string(1, c), std::string(1, static_cast<char>(c - 'a' + 'A')));
  for (char c = '0'; c <= '9'; ++c) keyboard(std::string(1, c), std::string(1, c));
  for (int f = 1; f <= 12; ++f) keyboard("f" + std::to_string(f), "F" + std::to_string(f));
  const std::pair<const char*, const char*> named[] = {
      {"space", "Space"},         {"enter", "Return"},         {"escape", "Escape"},
      {"tab", "Tab"},             {"backspace", "Backspace"},  {"leftShift", "Left Shift"},
      {"rightShift", "Right Shift"}, {"leftCtrl", "Left Ctrl"}, {"rightCtrl", "Right Ctrl"},
      {"leftAlt", "Left Alt"},    {"rightAlt", "Right Alt"},   {"upArrow", "Up Arrow"},
      {"downArrow", "Down Arrow"}, {"leftArrow", "Left Arrow"}, {"rightArrow", "Right Arrow"},
      {"period", "."},            {"comma", ","},              {"leftBracket", "["},
      {"rightBracket", "]"},      {"semicolon", ";"},          {"quote", "'"},
      {"slash", "/"},             {"backslash", "\\"},         {"minus", "-"},
      {"equals", "="},            {"backquote", "`"},          {"insert", "Insert"},
      {"delete", "Delete"},       {"home", "Home"},            {"end", "End"},
      {"pageUp", "PageUp"},       {"pageDown", "PageDown"},    {"capsLock", "CapsLock"},
  };
  for (const auto& [name, key] : named) keyboard(name, key);

  const char* mouseButtons[] = {"leftButton", "rightButton", "middleButton"};
  const char* mouseNames[] = {"Left Button", "Right Button", "Middle Button"};
  // The loop index is also the number given to GetPointer, so left is 0, right 1 and middle 2.
  // Reordering one of the two arrays alone would mislabel the buttons.
  for (int b = 0; b < 3; ++b) {
    std::string path = std::string("<Mouse>/") + mouseButtons[b];
    t.controls[path] = Control{Kind::PointerButton, {}, b, 0, mouseNames[b]};
    t.buttons.push_back(path);
  }
  t.controls["<Mouse>/position"] = Control{Kind::MousePosition, {}, 0, 0, "Position"};
  t.controls["<Mouse>/delta"] = Control{Kind::MouseDelta, {}, 0, 0, "Delta"};

  // The window front end names buttons after the device's letters, the bots after positions.
  struct PadButton {
    const char* path;
    std::vector<std::string> keys;
    const char* display;
  };
  const PadButton pad[] = {
      {"buttonSouth", {"Gamepad South", "Gamepad a"}, "South Button"},
      {"buttonEast", {"Gamepad East", "Gamepad b"}, "East Button"},
      {"buttonWest", {"Gamepad West", "Gamepad x"}, "West Button"},
      {"buttonNorth", {"Gamepad North", "Gamepad y"}, "North Button"},
      {"start", {"Gamepad Start", "Gamepad start"}, "Start"},
      {"select", {"Gamepad Select", "Gamepad back"}, "Select"},
      {"leftShoulder", {"Gamepad Left Shoulder", "Gamepad leftshoulder"}, "Left Shoulder"},
      {"rightShoulder", {"Gamepad Right Shoulder", "Gamepad rightshoulder"}, "Right Shoulder"},
      {"leftTrigger", {"Gamepad Left Trigger", "Gamepad lefttrigger"}, "Left Trigger"},
      {"rightTrigger", {"Gamepad Right Trigger", "Gamepad righttrigger"}, "Right Trigger"},
      {"leftStickPress", {"Gamepad Left Stick", "Gamepad leftstick"}, "Left Stick Press"},
      {"rightStickPress", {"Gamepad Right Stick", "Gamepad rightstick"}, "Right Stick Press"},
      {"dpad/up", {"Gamepad Up", "Gamepad dpup"}, "D-Pad Up"},
      {"dpad/down", {"Gamepad Down", "Gamepad dpdown"}, "D-Pad Down"},
      {"dpad/left", {"Gamepad Left", "Gamepad dpleft"}, "D-Pad Left"},
      {"dpad/right", {"Gamepad Right", "Gamepad dpright"}, "D-Pad Right"},
  };
  // The triggers and the D-pad are registered as keys like the rest, so they read as 0 or 1 with
  // nothing in between.
  for (const PadButton& b : pad) t.Key(std::string("<Gamepad>/") + b.path, b.keys, b.display);

  const char* sticks[] = {"leftStick", "rightStick"};
  const char* stickNames[] = {"Left Stick", "Right Stick"};
  // This order is the meaning of component for StickDirection and must match the array of values
  // in ReadFloat.
  const char* directions[] = {"up", "down", "left", "right"};
  const char* directionNames[] = {"Up", "Down", "Left", "Right"};
  // Each stick takes two neighbouring axes, so s * 2 gives 0 for the left and 2 for the right.
  // "<Gamepad>/rightStick/left" ends up with index 2 and component 2. These entries skip the
  // buttons list, so ButtonControls() does not offer stick directions.
  for (int s = 0; s < 2; ++s) {
    std::string base = std::string("<Gamepad>/") + sticks[s];
    t.controls[base] = Control{Kind::StickVector, {}, s * 2, 0, stickNames[s]};
    t.controls[base + "/x"] = Control{Kind::StickAxis, {}, s * 2, 0, std::string(stickNames[s]) + " X"};
    t.controls[base + "/y"] = Control{Kind::StickAxis, {}, s * 2, 1, std::string(stickNames[s]) + " Y"};
    for (int d = 0; d < 4; ++d) {
      t.controls[base + "/" + directions[d]] =
          Control{Kind::StickDirection, {}, s * 2, d, std::string(stickNames[s]) + " " + directionNames[d]};
    }
  }
  return t;
}

// A function-local static is built once, on first use, even when several threads arrive together.
// The table is const from then on, so pointers and references into it stay valid while the program
// runs.
const Table& TheTable() {
  static const Table table = BuildTable();
  return table;
}

const Control* Find(std::string_view path) {
  const auto& controls = TheTable().controls;
  auto it = controls.find(path);
  return it == controls.end() ? nullptr : &it->second;
}

// The dead zone works on the stick's length, not on each axis, so the direction is kept. A push of
// (0.525, 0) gives (0.525 - 0.125) / 0.8 = 0.5, hence (0.5, 0). A corner reading of (1, 1) is
// capped at length 1 and gives about (0.71, 0.71).
engine::Vector2 Stick(const engine::InputState& input, int firstAxis) {
  engine::Vector2 v(input.GamepadAxis(firstAxis), input.GamepadAxis(firstAxis + 1));
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Written as a negated comparison so that a NaN length also ends here; it keeps the division by
  // length below away from zero too.
  if (!(length > kStickDeadMin)) return engine::Vector2(0.0f);
  float scaled = std::min((length - kStickDeadMin) / (kStickDeadMax - kStickDeadMin), 1.0f);
  return v * (scaled / length);
}

}  // namespace

// Looks at the prefix alone: a path with a valid device but a made-up control still gets that
// device. IsKnown tells whether the control exists.
ControlPath::Device ControlPath::DeviceOf(std::string_view path) {
  if (path.starts_with("<Keyboard>/")) return Device::Keyboard;
  if (path.starts_with("<Mouse>/")) return Device::Mouse;
  if (path.starts_with("<Gamepad>/")) return Device::Gamepad;
  return Device::None;
}

bool ControlPath::IsKnown(std::string_view path) { return Find(path) != nullptr; }

bool ControlPath::IsVector(std::string_view path) {
  const Control* c = Find(path);
  return c != nullptr && (c->kind == Kind::StickVector || c->kind == Kind::MousePosition || c->kind == Kind::MouseDelta);
}

engine::Vector2 ControlPath::ReadVector2(std::string_view path, const engine::InputState& input) {
  const Control* c = Find(path);
  if (c == nullptr) return engine::Vector2(0.0f);
  if (DeviceOf(path) == Device::Gamepad && !input.GamepadConnected()) return engine::Vector2(0.0f);
  switch (c->kind) {
    case Kind::StickVector:
      return Stick(input, c->index);
    case Kind::MousePosition: {
      engine::Vector2 p = input.PointerPosition();
      // Flips the origin from top to bottom: on a screen 1080 high, a pointer 100 pixels below the
      // top edge gives y = 980.
      return engine::Vector2(p.x, static_cast<float>(input.ScreenHeight()) - p.y);
    }
    case Kind::MouseDelta: {
      engine::Vector2 d = input.PointerDelta();
      return engine::Vector2(d.x, -d.y);  // the pointer's pixels count downwards
    }
    default:
      return engine::Vector2(ReadFloat(path, input), 0.0f);
  }
}

float ControlPath::ReadFloat(std::string_view path, const engine::InputState& input) {
  const Control* c = Find(path);
  if (c == nullptr) return 0.0f;
  if (DeviceOf(path) == Device::Gamepad && !input.GamepadConnected()) return 0.0f;
  switch (c->kind) {
    case Kind::Key:
      // The names are alternatives for the same control, so the first one held decides and two
      // held names still give 1.
      for (const std::string& key : c->keys) {
        if (input.GetKey(key)) return 1.0f;
      }
      return 0.0f;
    case Kind::PointerButton:
      return input.GetPointer(c->index) ? 1.0f : 0.0f;
    case Kind::StickAxis: {
      engine::Vector2 v = Stick(input, c->index);
      return c->component == 0 ? v.x : v.y;
    }
    case Kind::StickDirection: {
      engine::Vector2 v = Stick(input, c->index);
      // One value per direction in the order up, down, left, right. With the stick at (-0.8, 0),
      // left reads 0.8, while right would be -0.8 and is raised to 0 below.
      const float along[] = {v.y, -v.y, -v.x, v.x};
      return std::max(along[c->component], 0.0f);
    }
    case Kind::StickVector:
    case Kind::MousePosition:
    case Kind::MouseDelta: {
      // For the mouse this length is in pixels, not 0 to 1: a pointer at (300, 400) reads 500, and
      // half a pixel of movement already counts as actuated.
      engine::Vector2 v = ReadVector2(path, input);
      return std::sqrt(v.x * v.x + v.y * v.y);
    }
  }
  return 0.0f;
}

std::string ControlPath::DisplayString(std::string_view path) {
  const Control* c = Find(path);
  return c == nullptr ? std::string(path) : c->display;
}

const std::vector<std::string>& ControlPath::ButtonControls() { return TheTable().buttons; }

}  // namespace kits
