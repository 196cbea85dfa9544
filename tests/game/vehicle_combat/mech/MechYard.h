/*
 * Builds a scene with a floor, a combat mech and a pilot, and offers helpers that feed keys and
 * read headings in degrees. The constructor wires the pilot to the mech and steps two frames, so a
 * test starts with the mech ready to be driven. Frames and Release both open an input frame,
 * change the keys and then step the arena once, and tests that feed input by hand need the same
 * order. The destructor puts the shared input state back to rest.
 */
#pragma once
#include <initializer_list>

#include "content/templates/CombatMech.h"
#include "engine/input/InputState.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"
#include "game/vehicle_combat/mech/GimballedVehicleController.h"
#include "game/vehicle_combat/mech/JqmPlayerInput_InputSystem_MechControls.h"
#include "tests/game/vehicle_combat/KitArena.h"

namespace mech_yard {

// The combat mech on a flat floor facing +Z with a pilot whose mech controls drive it; input
// is fed as a player's would be, frame by frame.
struct Yard {
  // Owns the scene the pointers below lead into; they are plain views and must not be used after
  // the Yard is gone.
  kit_arena::Arena arena;
  engine::SceneObject* mech = nullptr;
  tarsk::kestrel::RigidbodyCharacterController* legs = nullptr;
  tarsk::kestrel::GimballedVehicleController* torso = nullptr;
  tarsk::kestrel::GimbalController* gimbal = nullptr;
  tarsk::kestrel::mechs::JqmPlayerInput_InputSystem_MechControls* controls = nullptr;

  Yard() {
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which the
    // tests expect the mech to stand.
    engine::SceneObject& floor = arena.Object("floor", {0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    // The template must be registered before the Spawn below can find it by name.
    content::CombatMech::RegisterTemplates(arena.ctx.runtime().Templates());
    mech = &arena.ctx.runtime().Templates().Spawn(content::CombatMech::kTemplate, {});
    legs = mech->GetComponent<tarsk::kestrel::RigidbodyCharacterController>();
    torso = mech->GetComponent<tarsk::kestrel::GimballedVehicleController>();
    gimbal = mech->GetComponent<tarsk::kestrel::GimbalController>();
    engine::SceneObject& pilot = arena.Object("pilot", {0, 0, 0});
    auto& agent = pilot.AddComponent<tarsk::kestrel::GameAgent>();
    // Set before the first frame is stepped, so that the agent has its vehicle when the scene
    // starts running.
    agent.startingVehicle = mech->GetComponent<tarsk::kestrel::Vehicle>();
    controls = &pilot.AddComponent<tarsk::kestrel::mechs::JqmPlayerInput_InputSystem_MechControls>();
    // Two frames without input let the components start and the legs find the floor before a test
    // presses anything.
    Frames(2, {});
  }

  // The input state outlives the Yard, so a key or axis left on would steer the mech of the next
  // test. A test that uses another key or axis must add it here or release it itself.
  ~Yard() {
    engine::InputState& in = engine::InputState::Current();
    for (const char* k : {"W", "A", "S", "D", "Up Arrow", "Right Arrow", "Space", "Left Ctrl"}) in.ReleaseKey(k);
    for (int axis = 0; axis < 4; ++axis) in.SetGamepadAxis(axis, 0.0f);
    in.SetGamepadConnected(false);
  }

  // Runs frames holding the keys (pressed on the first, held after).
  void Frames(int n, std::initializer_list<const char*> keys) {
    engine::InputState& in = engine::InputState::Current();
    for (int i = 0; i < n; ++i) {
      in.BeginFrame();
      for (const char* k : keys) in.PressKey(k);
      arena.ctx.StepFrames(1);
    }
  }
  void Release(std::initializer_list<const char*> keys) {
    engine::InputState& in = engine::InputState::Current();
    in.BeginFrame();
    for (const char* k : keys) in.ReleaseKey(k);
    arena.ctx.StepFrames(1);
  }

  // Gives 0 for +Z, 90 for +X and -90 for -X, so a turn to the right counts up. The result wraps
  // at 180 degrees, so compare headings well away from that point.
  static float Heading(const engine::Transform& t) {
    const engine::Vector3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  float LegsHeading() const { return Heading(mech->GetTransform()); }
  // A heading in the world, unlike the gimbal's CurrentYaw: when the legs turn and carry the torso
  // along, this changes too.
  float TorsoHeading() const { return Heading(gimbal->HorizontalPivot()->GetTransform()); }
};

}  // namespace mech_yard
