/*
 * Merges keyboard, mouse, gamepad and on-screen controls into named axes and buttons. OnInput
 * drops controls that no longer exist, then rebuilds the axes and after them the buttons; queries
 * only read the result, except that key queries also ask InputState directly. Two things carry
 * over between updates: the keyboard ramp of each axis and the previous held state of each button,
 * from which presses and releases are told. OnInput therefore has to run once per frame, as a
 * second run would wipe out that frame's edges.
 */
#include "kits/touch_controls/TouchInputSystem.h"

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch_controls/OnScreenButton.h"
#include "kits/touch_controls/OnScreenJoystick.h"

namespace kits {
namespace {

constexpr float kSensitivity = 3.0f;  // keyboard axes: units per second towards the key
constexpr float kGravity = 3.0f;      // and back to rest when released
constexpr float kDeadZone = 0.19f;    // gamepad sticks
constexpr float kMouseScale = 0.1f;   // pixels of mouse motion to axis units

struct AxisDef {
  const char* name;
  const char* negative[2];
  const char* positive[2];
  int gamepadAxis;
  int mouse;  // 0 none, 1 x, 2 y
};
constexpr AxisDef kAxes[] = {
    {"Horizontal", {"A", "Left Arrow"}, {"D", "Right Arrow"}, 0, 0},
    {"Vertical", {"S", "Down Arrow"}, {"W", "Up Arrow"}, 1, 0},
    {"Mouse X", {nullptr, nullptr}, {nullptr, nullptr}, 2, 1},
    {"Mouse Y", {nullptr, nullptr}, {nullptr, nullptr}, 3, 2},
};

struct ButtonDef {
  const char* name;
  const char* key;
  int mouseButton;  // -1 none
  const char* gamepad;
};
// "Fire1" and "Fire" share their hardware sources but are separate entries, so an on-screen button
// feeding one does not press the other.
constexpr ButtonDef kButtons[] = {
    {"Fire1", "Left Ctrl", 0, "Gamepad South"}, {"Fire", "Left Ctrl", 0, "Gamepad South"},
    {"Fire2", "Left Alt", 1, "Gamepad East"},   {"Fire3", "Left Shift", 2, "Gamepad West"},
    {"Jump", "Space", -1, "Gamepad North"},
};

bool AnyHeld(const engine::InputState& in, const char* const (&keys)[2]) {
  for (const char* k : keys) {
    if (k != nullptr && in.GetKey(k)) return true;
  }
  return false;
}

// The strongest of several sources wins, as with several bindings of one axis.
float Strongest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// Lands exactly on the target once it is within one step, so the value cannot overshoot and jitter
// around it.
float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

TouchInputSystem& TouchInputSystem::Current() { return engine::Runtime::Current().System<TouchInputSystem>(); }

// Held by handle, so a destroyed control reads as null and is swept out at the next OnInput
// instead of having to unregister.
void TouchInputSystem::Register(OnScreenButton& button) { screenButtons_.emplace_back(&button); }
void TouchInputSystem::Register(OnScreenJoystick& joystick) { joysticks_.emplace_back(&joystick); }

// Hidden sticks stay registered, which is how a later call finds them to show them again.
void TouchInputSystem::ShowJoysticks(bool show) {
  for (const auto& h : joysticks_) {
    if (OnScreenJoystick* j = h.Get()) j->Owner().SetActive(show);
  }
}

void TouchInputSystem::OnInput() {
  std::erase_if(screenButtons_, [](const auto& h) { return h.Get() == nullptr; });
  std::erase_if(joysticks_, [](const auto& h) { return h.Get() == nullptr; });
  UpdateAxes(static_cast<float>(engine::Runtime::Current().TimeNow().unscaledDelta));
  UpdateButtons();
}

void TouchInputSystem::UpdateAxes(float realDelta) {
  const engine::InputState& in = engine::InputState::Current();
  const bool mouseOnUi = engine::UiSystem::Current().IsPointerOverUi(-1);
  for (auto& [name, state] : axes_) state = AxisState{};  // rebuilt below; joystick-only axes too
  for (const AxisDef& def : kAxes) {
    // Opposite keys cancel out: with A and D both held this is 0, and the ramp runs back to rest.
    float digital = 0.0f;
    if (AnyHeld(in, def.positive)) digital += 1.0f;
    if (AnyHeld(in, def.negative)) digital -= 1.0f;
    float& smooth = keyboardAxis_[def.name];
    if (digital != 0.0f && smooth * digital < 0.0f) smooth = 0.0f;  // reversing snaps through zero
    // At 60 frames per second the step is 0.05, so a held key takes about 20 frames to reach full
    // deflection.
    smooth = MoveTowards(smooth, digital, (digital != 0.0f ? kSensitivity : kGravity) * realDelta);

    float analog = 0.0f;
    if (in.GamepadConnected()) {
      const float pad = in.GamepadAxis(def.gamepadAxis);
      // Past the dead zone the reading is used as it is, not rescaled: 0.19 gives 0 and 0.2 gives
      // 0.2.
      if (std::abs(pad) > kDeadZone) analog = pad;
    }
    if (def.mouse != 0 && !mouseOnUi) {
      // Mouse motion is neither clamped nor scaled by time: 30 pixels in one frame give 3. Screen
      // y grows downwards, hence the minus sign.
      const engine::Vector2 d = in.PointerDelta();
      analog = Strongest(analog, def.mouse == 1 ? d.x * kMouseScale : -d.y * kMouseScale);
    }
    AxisState& s = axes_[def.name];
    s.raw = Strongest(digital, analog);
    s.smoothed = Strongest(smooth, analog);
  }
  // Sticks come last and compete by size with what is already there: a keyboard ramp at 0.4 and a
  // stick at -0.7 give -0.7. A hidden stick contributes nothing.
  for (const auto& h : joysticks_) {
    const OnScreenJoystick* j = h.Get();
    if (j == nullptr || !j->IsActiveAndEnabled()) continue;
    AxisState& x = axes_[j->XAxis()];
    AxisState& y = axes_[j->YAxis()];
    x.raw = Strongest(x.raw, j->Value().x);
    x.smoothed = Strongest(x.smoothed, j->Value().x);
    y.raw = Strongest(y.raw, j->Value().y);
    y.smoothed = Strongest(y.smoothed, j->Value().y);
  }
}

void TouchInputSystem::UpdateButtons() {
  const engine::InputState& in = engine::InputState::Current();
  const bool mouseOnUi = engine::UiSystem::Current().IsPointerOverUi(-1);
  // The old state has to move to was before the sources are gathered. Entries are kept even when
  // nothing feeds them any more, so a button whose control vanished while held still reports its
  // release.
  for (auto& [name, e] : buttons_) {
    e.was = e.held;
    e.held = false;
  }
  for (auto& [name, e] : screenKeys_) {
    e.was = e.held;
    e.held = false;
  }
  for (const ButtonDef& def : kButtons) {
    bool held = in.GetKey(def.key) || in.GetKey(def.gamepad);
    // Without the UI check, a mouse click on an on-screen "Jump" button would count as "Fire1" as
    // well.
    if (def.mouseButton >= 0 && !mouseOnUi) held = held || in.GetPointer(def.mouseButton);
    Edge& e = buttons_[def.name];
    e.held = e.held || held;
  }
  for (const auto& h : screenButtons_) {
    const OnScreenButton* b = h.Get();
    if (b == nullptr || !b->IsHeld()) continue;
    // Adds to what the hardware set, creating the entry at the first press. If Space and an
    // on-screen "Jump" are both held, letting go of one gives no release until the other is let go
    // too.
    buttons_[b->ButtonName()].held = true;
    if (!b->KeyName().empty()) screenKeys_[b->KeyName()].held = true;
  }
}

// An axis takes precedence over a button of the same name, and a name that is neither reads as 0.
float TouchInputSystem::Axis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  if (it != axes_.end()) return it->second.smoothed;
  return Button(name) ? 1.0f : 0.0f;  // a button read as an axis
}

float TouchInputSystem::AxisRaw(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  if (it != axes_.end()) return it->second.raw;
  return Button(name) ? 1.0f : 0.0f;
}

bool TouchInputSystem::Button(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
  return it != buttons_.end() && it->second.held;
}

// True for a single update: if held goes false, true, true, only the second one counts as the
// press. Looking up with find keeps unknown names from adding entries.
bool TouchInputSystem::Down(const std::unordered_map<std::string, Edge>& map, std::string_view name) {
  auto it = map.find(std::string(name));
  return it != map.end() && it->second.held && !it->second.was;
}

// The mirror case: held goes true, false, false, and only the first false is the release.
bool TouchInputSystem::Up(const std::unordered_map<std::string, Edge>& map, std::string_view name) {
  auto it = map.find(std::string(name));
  return it != map.end() && !it->second.held && it->second.was;
}

bool TouchInputSystem::ButtonDown(std::string_view name) const { return Down(buttons_, name); }
bool TouchInputSystem::ButtonUp(std::string_view name) const { return Up(buttons_, name); }

// The hardware key is asked at the moment of the call, the on-screen one is as of the last update.
bool TouchInputSystem::Key(std::string_view key) const {
  if (engine::InputState::Current().GetKey(key)) return true;
  auto it = screenKeys_.find(std::string(key));
  return it != screenKeys_.end() && it->second.held;
}
// The keyboard and the on-screen buttons each track their own edges, and an edge from either is
// enough.
bool TouchInputSystem::KeyDown(std::string_view key) const {
  return engine::InputState::Current().GetKeyDown(key) || Down(screenKeys_, key);
}
bool TouchInputSystem::KeyUp(std::string_view key) const {
  return engine::InputState::Current().GetKeyUp(key) || Up(screenKeys_, key);
}

}  // namespace kits
