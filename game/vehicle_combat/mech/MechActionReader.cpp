#include "game/vehicle_combat/mech/MechActionReader.h"

#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"

namespace tarsk::kestrel::mechs {

using engine::Vector2;

namespace {

// A digital composite of four keys, normalised like a stick pushed to its rim.
Vector2 Keys(const engine::InputState& in, const char* up, const char* down, const char* left, const char* right) {
  Vector2 v((in.GetKey(right) ? 1.0f : 0.0f) - (in.GetKey(left) ? 1.0f : 0.0f),
            (in.GetKey(up) ? 1.0f : 0.0f) - (in.GetKey(down) ? 1.0f : 0.0f));
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

Vector2 Stick(const engine::InputState& in, int xAxis, int yAxis) {
  if (!in.GamepadConnected()) return Vector2(0.0f);
  return {in.GamepadAxis(xAxis), in.GamepadAxis(yAxis)};
}

// Of two bound controls, the one pushed further wins.
Vector2 Stronger(const Vector2& a, const Vector2& b) { return glm::length(b) > glm::length(a) ? b : a; }

// The window names gamepad buttons one way ("Gamepad a"), synthetic input the other
// ("Gamepad South"): both count.
bool Down(const engine::InputState& in, const char* key, const char* pad, const char* padAlias) {
  return in.GetKeyDown(key) || (in.GamepadConnected() && (in.GetKeyDown(pad) || in.GetKeyDown(padAlias)));
}

bool Up(const engine::InputState& in, const char* key, const char* pad, const char* padAlias) {
  return in.GetKeyUp(key) || in.GetKeyUp(pad) || in.GetKeyUp(padAlias);
}

}  // namespace

MechActionReader::Frame MechActionReader::Read(const engine::InputState& in) {
  Frame f;
  f.move = Stronger(Keys(in, "W", "S", "A", "D"), Stick(in, 0, 1));
  f.look = Stronger(Keys(in, "Up Arrow", "Down Arrow", "Left Arrow", "Right Arrow"), Stick(in, 2, 3));
  const Vector2 delta = in.PointerDelta();
  f.mouseDelta = Vector2(delta.x, -delta.y);  // the screen counts down, looks count up
  f.runPerformed = Down(in, "Left Shift", "Gamepad Left Stick", "Gamepad leftstick");
  f.runCanceled = Up(in, "Left Shift", "Gamepad Left Stick", "Gamepad leftstick");
  f.jumpPerformed = Down(in, "Space", "Gamepad South", "Gamepad a");
  f.jumpCanceled = Up(in, "Space", "Gamepad South", "Gamepad a");
  return f;
}

}  // namespace tarsk::kestrel::mechs
