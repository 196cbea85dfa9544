/*
 * Tests the path from raw key, pointer and gamepad state through input components to the vehicle
 * parts they drive. A scene is built with an agent and its starting vehicle, one frame is stepped
 * so that the agent enters and the inputs bind, and later frames feed device state and read what
 * arrived. Recording gimbals, trigger indexes, character input and the engines' control flag show
 * the results. In each frame BeginFrame comes first, then the device changes, then the step, since
 * presses and pointer movement are measured against the previous frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/input/CharacterInputAsset.h"
#include "game/vehicle_combat/input/CustomInput.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/LoadoutInputAsset.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/input/PlayerInput_InputSystem_CameraFreeLookControls.h"
#include "game/vehicle_combat/input/PlayerInput_InputSystem_CharacterControls.h"
#include "game/vehicle_combat/input/PlayerInput_InputSystem_GimballedVehicleControls.h"
#include "game/vehicle_combat/engines/FirstPersonCharacterController.h"
#include "game/vehicle_combat/input/PlayerInput_InputSystem_TriggerablesControls.h"
#include "game/vehicle_combat/input/VehicleCameraInput.h"
#include "game/vehicle_combat/engines/VehicleEngines3D.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"
#include "tests/support/TestContext.h"

namespace {

using namespace tarsk::kestrel;
namespace camera_system = tarsk::camera_system;

// Every action the game's controls name is in the shipped assets, bound as the game binds it.
TEST(ShippedInputActionsTest, EveryActionIsThereWithItsBindings) {
  testing_support::TestContext ctx;
  CharacterInputAsset character;
  GeneralInputAsset general;
  LoadoutInputAsset loadout;
  // Flattens an action's bindings into one string, in their order. A composite becomes 2D and its
  // mode number, anything else its path, each followed by a space; hence the trailing space in the
  // expected texts, and an empty text for an action without bindings.
  auto paths = [](const kits::InputAction* a) {
    std::string out;
    for (const auto& b : a->Bindings()) out += (b.IsComposite() ? "2D" + std::to_string(b.mode) : b.path) + " ";
    return out;
  };
  const auto& c = character.CharacterControls;
  const auto& g = general.GeneralControls;
  // The whole string is compared, so a missing, additional or reordered binding makes the case
  // differ.
  std::pair<const kits::InputAction*, std::string> cases[] = {
      {c.Look, "2D0 <Keyboard>/upArrow <Keyboard>/downArrow <Keyboard>/leftArrow <Keyboard>/rightArrow 2D2 "
               "<Gamepad>/rightStick/up <Gamepad>/rightStick/down <Gamepad>/rightStick/left <Gamepad>/rightStick/right "},
      {c.Move, "2D0 <Keyboard>/w <Keyboard>/s <Keyboard>/a <Keyboard>/d 2D2 <Gamepad>/leftStick/up "
               "<Gamepad>/leftStick/down <Gamepad>/leftStick/left <Gamepad>/leftStick/right "},
      {c.Jump, "<Keyboard>/space <Gamepad>/buttonSouth "},
      {c.Run, "<Keyboard>/leftShift <Gamepad>/leftStickPress "},
      {c.Use, "<Keyboard>/f <Gamepad>/buttonSouth "},
      {g.PauseMenu, "<Keyboard>/escape <Gamepad>/start "},
      {g.Use, "<Keyboard>/f <Gamepad>/buttonSouth "},
      {g.MousePosition, "<Mouse>/position "},
      {g.MouseDelta, "<Mouse>/delta "},
      {g.Throttle, ""},
      {general.TargetingControls.TargetNext, "<Keyboard>/period "},
      {general.TargetingControls.TargetPrevious, "<Keyboard>/comma "},
      {general.TargetingControls.TargetNearest, "<Keyboard>/n "},
      {general.TargetingControls.TargetFront, "<Keyboard>/m "},
      {general.CameraControls.CycleCameraViewForward, "<Keyboard>/rightBracket <Gamepad>/buttonNorth "},
      {general.CameraControls.CycleCameraViewBack, "<Keyboard>/leftBracket "},
      {general.CameraControls.FreeLookMode, "<Mouse>/middleButton "},
      {general.WeaponControls.FirePrimary, "<Mouse>/leftButton <Gamepad>/rightTrigger "},
      {general.WeaponControls.FireSecondary, "<Mouse>/rightButton <Gamepad>/leftTrigger "},
      {loadout.LoadoutControls.Look, "<Mouse>/delta "},
      {loadout.LoadoutControls.LookEngage, "<Mouse>/leftButton "},
  };
  for (const auto& [action, want] : cases) EXPECT_EQ(paths(action), want) << action->Name();
  EXPECT_EQ(g.MouseDelta->Type(), kits::InputActionType::Value);
  EXPECT_TRUE(g.MouseDelta->InitialStateCheck());
  EXPECT_EQ(c.Move->Type(), kits::InputActionType::PassThrough);
  EXPECT_TRUE(ctx.Errors().empty());  // no accessor fell back to an empty action
}

TEST(CustomInputTest, BindingsReadAndShowAsTheirSource) {
  testing_support::TestContext ctx;
  // The key name given to the input, the text shown and the raw key can all differ: RightBracket
  // is shown as Right Bracket but pressed as ]. Cases with a null key check only the text.
  struct Case {
    CustomInput input;
    const char* shown;
    const char* pressKey;  // raw key that presses it, or null
  } cases[] = {
      {CustomInput("General Vehicle Controls", "Enter/Exit Vehicle", "F"), "F", "F"},
      {CustomInput("Camera Controls", "Free look mode.", "LeftShift"), "Left Shift", "Left Shift"},
      {CustomInput("Camera Controls", "Cycle camera view forward.", "RightBracket"), "Right Bracket", "]"},
      {CustomInput("Camera Controls", "Pick.", 1), "Mouse 1", nullptr},
      {CustomInput::ForAxis("Camera Controls", "Free look horizontal.", "Mouse X"), "Mouse X Axis", nullptr},
  };
  engine::InputState& in = engine::InputState::Current();
  for (Case& c : cases) {
    EXPECT_EQ(c.input.GetInputAsString(), c.shown);
    if (c.pressKey == nullptr) continue;
    // No scene frame is stepped here; the input reads the current device state directly. Down
    // holds only in the frame of the press, while Pressed lasts until the release, and Up holds at
    // once in the frame of the release.
    in.BeginFrame();
    in.PressKey(c.pressKey);
    EXPECT_TRUE(c.input.Down()) << c.shown;
    EXPECT_TRUE(c.input.Pressed()) << c.shown;
    in.BeginFrame();
    EXPECT_FALSE(c.input.Down()) << c.shown;
    EXPECT_TRUE(c.input.Pressed()) << c.shown;
    in.ReleaseKey(c.pressKey);
    EXPECT_TRUE(c.input.Up()) << c.shown;
    EXPECT_FALSE(c.input.Pressed()) << c.shown;
  }
  in.BeginFrame();
  CustomInput click("Camera Controls", "Pick.", 1);
  in.PressPointer(1);
  EXPECT_TRUE(click.Down());
  // Releasing the button and starting a new frame ends the test with nothing held and no release
  // pending.
  in.ReleasePointer(1);
  in.BeginFrame();
}

// A gimbal that records what it was asked to turn.
struct RecordingGimbal : GimbalController {
  std::vector<std::pair<float, float>> turns;
  int resets = 0;
  // The base class is not called, so nothing is turned through these overrides. Zero turns are
  // recorded as well, which lets a test tell a call with no motion from no call at all.
  void Rotate(float h, float v) override { turns.emplace_back(h, v); }
  void ResetGimbal(bool) override { ++resets; }
};

struct Mech {
  testing_support::TestContext ctx;
  GameAgent* agent = nullptr;
  Vehicle* vehicle = nullptr;
  PlayerInput_InputSystem_GimballedVehicleControls* look = nullptr;
  PlayerInput_InputSystem_TriggerablesControls* fire = nullptr;
  RecordingGimbal* gimbal = nullptr;
  TriggerablesManager* triggers = nullptr;

  // The look input sits on a child of the pilot and the fire input on the pilot itself, so the
  // agent has to find inputs at both levels. An empty class list leaves the look input open to any
  // vehicle. The starting vehicle is entered once a frame runs, so tests call Frame before they
  // check a binding.
  explicit Mech(std::vector<std::string> lookClasses = {}) {
    ctx.LoadScene([&](engine::Scene& scene) {
      engine::SceneObject& mech = scene.CreateObject("Mech");
      vehicle = &mech.AddComponent<Vehicle>();
      vehicle->vehicleClass = "Mech";
      gimbal = &scene.CreateObject("Torso", &mech.GetTransform()).AddComponent<RecordingGimbal>();
      triggers = &mech.AddComponent<TriggerablesManager>();
      engine::SceneObject& pilot = scene.CreateObject("Pilot");
      agent = &pilot.AddComponent<GameAgent>();
      look = &scene.CreateObject("Look", &pilot.GetTransform()).AddComponent<PlayerInput_InputSystem_GimballedVehicleControls>();
      look->compatibleVehicleClasses = std::move(lookClasses);
      // Makes a refused binding leave a message in the log, which the class test looks for.
      look->debugInitialization = true;
      fire = &pilot.AddComponent<PlayerInput_InputSystem_TriggerablesControls>();
      agent->startingVehicle = vehicle;
    });
  }
  // The keys passed in are meant as the full set held in this frame: the three fire keys are let
  // go first and the listed ones pressed again. Another key would stay held until a test releases
  // it. Leaving out the pointer moves it to (0, 0), which counts as motion if it was elsewhere.
  void Frame(engine::Vector2 pointer = engine::Vector2(0.0f), std::vector<const char*> keys = {}) {
    engine::InputState& in = engine::InputState::Current();
    in.BeginFrame();
    in.SetPointer(pointer);
    for (const char* k : {"Left Ctrl", "Left Alt", "Left Shift"}) in.ReleaseKey(k);
    for (const char* k : keys) in.PressKey(k);
    ctx.StepFrames(1);
  }
};

TEST(VehicleInputTest, EnteringAVehicleBindsOnlyTheInputsOfItsClass) {
  struct Case {
    std::vector<std::string> classes;
    bool binds;
  } cases[] = {{{}, true}, {{"Mech"}, true}, {{"Tank", "Mech"}, true}, {{"Tank"}, false}};
  // An empty list accepts the mech, and a longer list needs only one entry that matches. The fire
  // input has no list set and must bind in every case, so a refused look input does not hold it
  // back.
  for (Case& c : cases) {
    Mech m(c.classes);
    m.Frame();
    EXPECT_EQ(m.look->initialized, c.binds) << c.classes.size();
    EXPECT_TRUE(m.fire->initialized);
    // The message has to appear exactly when the look input did not bind.
    EXPECT_EQ(m.ctx.Logged("PlayerInput_InputSystem_GimballedVehicleControls failed to initialize. Vehicle is not a "
                           "compatible vehicle class."),
              !c.binds);
    // Entering null means leaving the vehicle, and both inputs must let go of it.
    m.agent->EnterVehicle(nullptr);
    EXPECT_FALSE(m.look->initialized);
    EXPECT_FALSE(m.fire->initialized);
  }
}

TEST(VehicleInputTest, AgentWithNothingToDriveTheVehicleSaysSo) {
  testing_support::TestContext ctx;
  ctx.LoadScene([&](engine::Scene& scene) {
    auto& vehicle = scene.CreateObject("Truck").AddComponent<Vehicle>();
    auto& agent = scene.CreateObject("Walker").AddComponent<GameAgent>();
    // The agent gets a vehicle but no input component anywhere, so the warning is expected on the
    // first frame, naming both the vehicle and the agent.
    agent.startingVehicle = &vehicle;
  });
  ctx.StepFrames(1);
  EXPECT_TRUE(ctx.Logged("No compatible input scripts found for the Truck vehicle in the Walker Game Agent's "
                         "hierarchy. Please add one or more to control vehicle functionality."));
}

TEST(VehicleInputTest, MouseMotionTurnsTheGimbalUntilTheInputIsSwitchedOff) {
  Mech m;
  // Brings the pointer to a known place first; the turn caused by this move itself is thrown away
  // by the clear.
  m.Frame(engine::Vector2(100.0f, 100.0f));
  m.gimbal->turns.clear();
  m.Frame(engine::Vector2(120.0f, 90.0f));  // right 20, up 10
  ASSERT_FALSE(m.gimbal->turns.empty());
  // The look is a tenth of the pointer's movement: 20 to the right gives 2, and 10 upward, from
  // 100 to 90, gives -1.
  EXPECT_FLOAT_EQ(m.gimbal->turns.back().first, 2.0f);
  EXPECT_FLOAT_EQ(m.gimbal->turns.back().second, -1.0f);
  m.Frame(engine::Vector2(120.0f, 90.0f));  // still: the look went back to zero
  // The list was not cleared, so a last entry of zero proves that the gimbal was called again in
  // the still frame.
  EXPECT_FLOAT_EQ(m.gimbal->turns.back().first, 0.0f);

  // Switched off, its map reads nothing; input-disabled, it does not update at all.
  m.look->SetEnabled(false);
  m.gimbal->turns.clear();
  m.Frame(engine::Vector2(200.0f, 50.0f));
  EXPECT_TRUE(m.gimbal->turns.empty());
  m.look->SetEnabled(true);
  // The component is enabled again by now, so what stops the turns here is the separate input
  // switch alone.
  m.look->DisableInput();
  m.Frame(engine::Vector2(300.0f, 50.0f));
  EXPECT_TRUE(m.gimbal->turns.empty());
}

TEST(VehicleInputTest, HeldFireButtonsTriggerTheirIndexesAndReleaseStopsThemAll) {
  Mech m;
  m.Frame({}, {"Left Ctrl", "Left Alt"});  // "Fire" and "Fire2"
  std::vector<int> held = m.triggers->triggeredIndexes;
  // Both triggers start in the same frame and their order is not part of the check, so the list is
  // sorted before comparing.
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<int>{0, 1}));
  // Frame lets go of Ctrl and Alt, so indexes 0 and 1 must stop in the same frame in which 2
  // starts.
  m.Frame({}, {"Left Shift"});  // "Fire3" alone
  EXPECT_EQ(m.triggers->triggeredIndexes, (std::vector<int>{2}));
  m.Frame();
  EXPECT_TRUE(m.triggers->triggeredIndexes.empty());
  m.fire->DisableInput();
  m.Frame({}, {"Left Ctrl"});
  EXPECT_TRUE(m.triggers->triggeredIndexes.empty());
}

// Holding the free-look key turns the camera gimbal with the mouse and holds the engines'
// steering off; letting go centres the gimbal and gives the engines back.
TEST(VehicleInputTest, FreeLookTurnsTheCameraWhileItsKeyIsHeld) {
  testing_support::TestContext ctx;
  VehicleCameraInput* camera = nullptr;
  VehicleEngines3D* engines = nullptr;
  RecordingGimbal* gimbal = nullptr;
  ctx.LoadScene([&](engine::Scene& scene) {
    engine::SceneObject& car = scene.CreateObject("Car");
    auto& vehicle = car.AddComponent<Vehicle>();
    engines = &car.AddComponent<VehicleEngines3D>();
    gimbal = &scene.CreateObject("CameraGimbal").AddComponent<RecordingGimbal>();
    engine::SceneObject& pilot = scene.CreateObject("Pilot");
    camera = &pilot.AddComponent<VehicleCameraInput>();
    // The gimbal belongs to neither the car nor the pilot, so it is handed over directly instead
    // of being looked for.
    camera->cameraGimbalController = gimbal;
    pilot.AddComponent<GameAgent>().startingVehicle = &vehicle;
  });
  engine::InputState& in = engine::InputState::Current();
  auto frame = [&](float x, bool shift) {
    in.BeginFrame();
    in.SetPointer(engine::Vector2(x, 300.0f));
    if (shift) {
      in.PressKey("Left Shift");
    } else {
      in.ReleaseKey("Left Shift");
    }
    ctx.StepFrames(1);
  };
  // The first frame runs without the key, so the input binds while free look is still off.
  frame(100.0f, false);
  ASSERT_TRUE(camera->initialized);
  EXPECT_FALSE(camera->isFreeLookMode);
  frame(100.0f, true);
  EXPECT_TRUE(camera->isFreeLookMode);
  // Dropping earlier records means that the turns checked below come from frames in which the mode
  // was already on.
  gimbal->turns.clear();
  // The pointer goes to 130, 160 and 190, moving 30 to the right in each frame with the key held.
  for (float x = 130.0f; x <= 190.0f; x += 30.0f) frame(x, true);
  ASSERT_FALSE(gimbal->turns.empty());
  EXPECT_GT(gimbal->turns.back().first, 0.0f);  // the mouse went right
  EXPECT_TRUE(engines->ControlsDisabled());
  frame(190.0f, false);
  EXPECT_FALSE(camera->isFreeLookMode);
  EXPECT_FALSE(engines->ControlsDisabled());
  gimbal->turns.clear();
  // The pointer moves by 70, more than in any step before, and must still not reach the gimbal
  // because the mode has ended.
  frame(260.0f, false);
  EXPECT_TRUE(gimbal->turns.empty());
}

// The pilot on foot by keyboard and by gamepad: the move composites reach the character as
// its movement inputs, Run held runs and let go walks.
TEST(VehicleInputTest, CharacterWalksAndRunsByKeyboardAndGamepad) {
  // Keys and stick positions go in; x is the expected sideways and z the expected forward
  // movement. W with A gives 0.7071 on each axis, so a diagonal has length 1 and is no faster than
  // straight ahead. The stick at 0.525 is expected as 0.5, so its raw value is rescaled on the
  // way.
  struct Case {
    const char* what;
    std::vector<const char*> keys;
    float padX, padY;
    float x, z;
    bool running;
  } cases[] = {
      {"W", {"W"}, 0.0f, 0.0f, 0.0f, 1.0f, false},
      {"W and A", {"W", "A"}, 0.0f, 0.0f, -0.70710677f, 0.70710677f, false},
      {"Shift and S", {"Left Shift", "S"}, 0.0f, 0.0f, 0.0f, -1.0f, true},
      {"stick half right", {}, 0.525f, 0.0f, 0.5f, 0.0f, false},
      {"stick back, stick pressed", {"Gamepad leftstick"}, 0.0f, -1.0f, 0.0f, -1.0f, true},
  };
  for (const Case& c : cases) {
    testing_support::TestContext ctx;
    FirstPersonCharacterController* character = nullptr;
    ctx.LoadScene([&](engine::Scene& scene) {
      engine::SceneObject& body = scene.CreateObject("Body");
      auto& vehicle = body.AddComponent<Vehicle>();
      character = &body.AddComponent<FirstPersonCharacterController>();
      character->gimbalController = &scene.CreateObject("Head", &body.GetTransform()).AddComponent<RecordingGimbal>();
      engine::SceneObject& pilot = scene.CreateObject("Pilot");
      pilot.AddComponent<PlayerInput_InputSystem_CharacterControls>();
      pilot.AddComponent<GameAgent>().startingVehicle = &vehicle;
    });
    engine::InputState& in = engine::InputState::Current();
    in.BeginFrame();
    // Lets the agent enter the body and the controls bind before any key is down.
    ctx.StepFrames(1);
    in.BeginFrame();
    // The gamepad is connected in the keyboard cases too, so a stick at rest must not cancel the
    // keys.
    in.SetGamepadConnected(true);
    in.SetGamepadAxis(0, c.padX);
    in.SetGamepadAxis(1, c.padY);
    for (const char* k : c.keys) in.PressKey(k);
    ctx.StepFrames(1);
    EXPECT_NEAR(character->input.x, c.x, 1e-4f) << c.what;
    EXPECT_NEAR(character->input.z, c.z, 1e-4f) << c.what;
    EXPECT_EQ(character->isRunning, c.running) << c.what;
    in.BeginFrame();
    // Everything is let go and one more frame stepped, since the character has to stop when the
    // input ends and not keep its last movement.
    for (const char* k : c.keys) in.ReleaseKey(k);
    in.SetGamepadAxis(0, 0.0f);
    in.SetGamepadAxis(1, 0.0f);
    ctx.StepFrames(1);
    EXPECT_EQ(character->input.z, 0.0f) << c.what;
    EXPECT_FALSE(character->isRunning) << c.what;
    // The device state is reached through Current and not owned by the case, so the gamepad is
    // taken away again before the next one.
    in.SetGamepadConnected(false);
  }
}

// Free look on the action map: the middle button held turns the camera's gimbal with the
// pointer; released, or the camera leaving the vehicle, it centres the gimbal.
TEST(VehicleInputTest, FreeLookOnTheActionMapFollowsTheMiddleButton) {
  testing_support::TestContext ctx;
  PlayerInput_InputSystem_CameraFreeLookControls* freeLook = nullptr;
  camera_system::CameraEntity* entity = nullptr;
  camera_system::CameraTarget* target = nullptr;
  RecordingGimbal* gimbal = nullptr;
  ctx.LoadScene([&](engine::Scene& scene) {
    engine::SceneObject& mech = scene.CreateObject("Mech");
    auto& vehicle = mech.AddComponent<Vehicle>();
    target = &mech.AddComponent<camera_system::CameraTarget>();
    engine::SceneObject& rig = scene.CreateObject("Rig");
    entity = &rig.AddComponent<camera_system::CameraEntity>();
    // The camera follows the mech through this target, and the gimbal hangs below the camera's
    // rig. The free-look component is given neither of them.
    entity->startingCameraTarget = target;
    gimbal = &scene.CreateObject("RigGimbal", &rig.GetTransform()).AddComponent<RecordingGimbal>();
    engine::SceneObject& pilot = scene.CreateObject("Pilot");
    freeLook = &pilot.AddComponent<PlayerInput_InputSystem_CameraFreeLookControls>();
    pilot.AddComponent<GameAgent>().startingVehicle = &vehicle;
  });
  engine::InputState& in = engine::InputState::Current();
  // Button 2 is the middle one. It is pressed again in each held frame, which must not restart or
  // end the mode.
  auto frame = [&](float x, float y, bool held) {
    in.BeginFrame();
    in.SetPointer(engine::Vector2(x, y));
    if (held) {
      in.PressPointer(2);
    } else {
      in.ReleasePointer(2);
    }
    ctx.StepFrames(1);
  };
  frame(100.0f, 100.0f, false);
  ASSERT_TRUE(freeLook->initialized);
  // Nothing above links the component to the camera, so it must have found it by way of the
  // vehicle it was bound to.
  ASSERT_EQ(freeLook->cameraEntity.Get(), entity);
  // The pointer stays where it was, so the mode begins without any motion mixed into the turns
  // that follow.
  frame(100.0f, 100.0f, true);
  EXPECT_TRUE(freeLook->isFreeLookMode);
  gimbal->turns.clear();
  frame(120.0f, 90.0f, true);
  ASSERT_FALSE(gimbal->turns.empty());
  // The scale matches that of the gimballed controls: 20 to the right becomes 2 and 10 upward
  // becomes -1.
  EXPECT_FLOAT_EQ(gimbal->turns.back().first, 2.0f);
  EXPECT_FLOAT_EQ(gimbal->turns.back().second, -1.0f);
  // Centring may already have happened earlier, so only the increase is checked: letting go must
  // centre exactly once.
  const int resets = gimbal->resets;
  frame(120.0f, 90.0f, false);
  EXPECT_FALSE(freeLook->isFreeLookMode);
  EXPECT_EQ(gimbal->resets, resets + 1);

  frame(120.0f, 90.0f, true);
  ASSERT_TRUE(freeLook->isFreeLookMode);
  const int before = gimbal->resets;
  // The camera leaves while the button is still held. The mode must end and the gimbal be centred
  // within this call, as no frame is stepped before the checks.
  target->SetCamera(nullptr);
  EXPECT_FALSE(freeLook->isFreeLookMode);
  EXPECT_EQ(gimbal->resets, before + 1);
  gimbal->turns.clear();
  frame(150.0f, 90.0f, true);
  EXPECT_TRUE(gimbal->turns.empty());  // held on, but the camera left
}

}  // namespace
