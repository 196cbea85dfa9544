#pragma once
#include <algorithm>
#include <cmath>

namespace kits {

// An axis as a controller takes it, whoever wrote it: -1..1, and nothing for a NaN or infinity.
inline float ClampAxis(float value) { return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f; }

// What drives a vehicle or a character this frame, whoever decides it: the player's input
// (PlayerControlInput fills it from keys, gamepad and the on-screen controls) or an AI that
// writes the same fields. The car, flight and third-person controllers and the follow camera
// read nothing else, so anything that can fill this struct can drive any of them.
struct ControlState {
  // -1..1. Forward (+) and back: the car's gas and reverse, walking, flying forward.
  float throttle = 0.0f;
  // -1..1. Right (+) and left: the car's wheels, a walk sideways or a turn, the flyer's turn.
  float steer = 0.0f;
  // A turn is asked for right now. The player's `steer` eases in and out; this does not, so the
  // camera can tell a held turn from one still easing off.
  bool steerHeld = false;
  bool handbrake = false;
  bool jump = false;         ///< held: the flyer climbs
  bool jumpPressed = false;  ///< went down this frame: a walker jumps once
  bool run = false;
  // -1..1. Up (+) and down for a flyer.
  float climb = 0.0f;
  // A flyer keeps flying forward at full speed, as while a finger is held on the screen.
  bool cruise = false;
  bool fire = false;
  // Held: a walker that aims by its view (an AI walker, see ThirdPersonController) faces
  // the view and walks sideways instead of turning to where it walks.
  bool aim = false;
  // A view of the code that drives: the yaw (degrees about the vertical, 0 along +z) that the
  // throttle and steer are taken along, for a walker no camera frames, such as an AI's eyes on
  // its target. The player's view is its camera; its input never sets this.
  bool hasViewYaw = false;
  float viewYaw = 0.0f;
  // Degrees the view is asked to turn this frame: yaw + to the right, pitch + tilts it further
  // down (the camera rises behind its target). Zero when nobody is looking around.
  float lookYaw = 0.0f;
  float lookPitch = 0.0f;
};

}  // namespace kits
