/*
 * Walks, runs and jumps a character with simulated key presses and compares how far it moves with
 * its speed settings. The fixture builds the floor and the pilot and lets it settle, and Hold
 * turns a list of keys into stepped frames. Key state lives in the shared InputState, so keys are
 * released after each hold and again when the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/physics/CharacterMover.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/FirstPersonCharacterController.h"
#include "game/vehicle_combat/engines/PlayerFirstPersonCharacterInput.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::Vector3;
using tarsk::kestrel::FirstPersonCharacterController;

namespace {

// A pilot on foot on a floor, driven by its keyboard input.
struct Walker {
  kit_arena::Arena arena;
  engine::SceneObject* body = nullptr;
  FirstPersonCharacterController* walker = nullptr;

  Walker() {
    // One unit thick and centred at -0.5, so the walking surface is at y 0.
    arena.Object("floor", {0, -0.5f, 0}).AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    body = &arena.Object("pilot", {0, 1.0f, 0});
    // Inactive while it is put together, so the mover's size and the input's vehicle are set
    // before the components start running.
    body->SetActive(false);
    auto& mover = body->AddComponent<engine::CharacterMover>();
    mover.SetRadius(0.4f);
    mover.SetHeight(1.8f);
    walker = &body->AddComponent<FirstPersonCharacterController>();
    auto& vehicle = body->AddComponent<tarsk::kestrel::Vehicle>();
    auto& input = body->AddComponent<tarsk::kestrel::PlayerFirstPersonCharacterInput>();
    input.startingVehicle = &vehicle;
    body->SetActive(true);
    Hold(30, {});
  }
  ~Walker() {
    engine::InputState& in = engine::InputState::Current();
    for (const char* k : {"W", "Left Shift", "Space"}) in.ReleaseKey(k);
  }

  void Hold(int frames, std::initializer_list<const char*> keys) {
    engine::InputState& in = engine::InputState::Current();
    for (int i = 0; i < frames; ++i) {
      in.BeginFrame();
      for (const char* k : keys) in.PressKey(k);
      arena.ctx.StepFrames(1);
    }
    // The release gets a frame of its own, so a call steps one frame more than asked and the
    // controller sees the keys go up.
    in.BeginFrame();
    for (const char* k : keys) in.ReleaseKey(k);
    arena.ctx.StepFrames(1);
  }
  float Z() const { return body->GetTransform().Position().z; }
};

}  // namespace

TEST(KitFirstPerson, WalksRunsAndJumpsOnItsKeys) {
  Walker w;
  EXPECT_TRUE(w.arena.ctx.Logged("Add a gimbal controller to the first person character"));
  const float start = w.Z();
  w.Hold(60, {"W"});
  const float walked = w.Z() - start;
  // Sixty frames are one second, so the distance covered can be compared directly with the speed.
  EXPECT_NEAR(walked, w.walker->walkSpeed, 1.0f);
  w.Hold(60, {"W", "Left Shift"});
  EXPECT_NEAR(w.Z() - start - walked, w.walker->runSpeed, 1.5f);
  EXPECT_FALSE(w.walker->isRunning);  // let go with the keys

  const float ground = w.body->GetTransform().Position().y;
  // With the release frames the height is read 18 frames, or 0.3 s, after the press, while the
  // pilot is still up; the 91 frames that follow give it time to land.
  w.Hold(1, {"Space"});
  w.Hold(15, {});
  EXPECT_GT(w.body->GetTransform().Position().y, ground + 1.0f);
  w.Hold(90, {});
  EXPECT_NEAR(w.body->GetTransform().Position().y, ground, 0.1f);
  EXPECT_FALSE(w.walker->jumping);
}
