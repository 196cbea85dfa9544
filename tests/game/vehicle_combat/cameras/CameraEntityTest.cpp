/*
 * Checks a vehicle camera rig from choosing a view to circling a wreck, and a component that edits
 * a camera's culling mask by layer names. Stage builds a vehicle with three viewpoints and a rig
 * that has a camera below it. SetVehicle then joins the two, and a test must call it before it
 * expects a view or any following. View changes show at once in CurrentViewTarget, while movement
 * needs stepped frames. The layer mask test works on a bare arena instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/cameras/CameraView.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"
#include "game/vehicle_combat/cameras/SetCameraLayerMask.h"
#include "game/vehicle_combat/cameras/VehicleCamera.h"
#include "game/vehicle_combat/cameras/VehicleDeathCameraController.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::Vector3;
namespace cams = tarsk::camera_system;
using tarsk::kestrel::Vehicle;
using tarsk::kestrel::VehicleCamera;
using tarsk::kestrel::VehicleDeathCameraController;

namespace {

// The tests compare views by address, so these constants must outlive each viewpoint that points
// at them. No viewpoint is given kMissing, which is what makes it useful for testing the fallback.
const cams::CameraView kChase("Chase");
const cams::CameraView kCockpit("Cockpit");
const cams::CameraView kTop("Top");
const cams::CameraView kMissing("Missing");

// A vehicle (no rigid body, so it is followed every frame) with three viewpoints placed in the
// order top (index 2), cockpit (0), chase (0): same-index views go before those placed earlier,
// so the target's order is chase, cockpit, top. The camera rig follows it with snapping views.
struct Stage {
  kit_arena::Arena arena;
  engine::SceneObject* car = nullptr;
  Vehicle* vehicle = nullptr;
  cams::CameraTarget* target = nullptr;
  VehicleCamera* camera = nullptr;
  VehicleDeathCameraController* death = nullptr;
  std::vector<std::string> heard;

  Stage() {
    car = &arena.Object("car", {0, 0, 0});
    // The vehicle stays inactive while it is put together, so that its components wake up with all
    // three viewpoints already below it.
    car->SetActive(false);
    vehicle = &car->AddComponent<Vehicle>();
    View("TopView", kTop, 2, {0, 20, 0});
    View("CockpitView", kCockpit, 0, {0, 1.5f, 0.5f});
    View("ChaseView", kChase, 0, {0, 3, -10});
    target = &car->AddComponent<cams::CameraTarget>();
    car->SetActive(true);

    engine::SceneObject& rig = arena.Object("rig", {0, 50, 50});
    // The rig is held back in the same way until its lens and both camera components are there.
    rig.SetActive(false);
    arena.Object("lens", {0, 0, 0}, &rig.GetTransform()).AddComponent<engine::Camera>();
    camera = &rig.AddComponent<VehicleCamera>();
    death = &rig.AddComponent<VehicleDeathCameraController>();
    rig.SetActive(true);
    // Subscribed once the rig is active and before it has a vehicle, so the list holds what the
    // tests cause and nothing from the activation above.
    camera->onCameraTargetChanged.Subscribe([this](cams::CameraTarget*) { heard.push_back("target"); });
    camera->onCameraViewTargetChanged.Subscribe([this](cams::CameraViewTarget* v) { heard.push_back(v->Name()); });
  }

  void View(const std::string& name, const cams::CameraView& view, int index, const Vector3& at) {
    auto& v = arena.Object(name, at, &car->GetTransform()).AddComponent<cams::CameraViewTarget>();
    v.cameraView = &view;
    v.sortingIndex = index;
    // Full strength leaves no lag to wait out, so the follow test needs just one frame before it
    // measures the position.
    v.positionFollowStrength = 1.0f;
    v.rotationFollowStrength = 1.0f;
  }

  // Gives an empty string while no view target is chosen, so a failed check prints a name or
  // nothing and does not crash.
  std::string Current() const { return camera->CurrentViewTarget() != nullptr ? camera->CurrentViewTarget()->Name() : ""; }
};

}  // namespace

TEST(KitCamera, ViewsAreOrderedAndCycleRoundBothEnds) {
  Stage s;
  s.camera->SetVehicle(s.vehicle);
  EXPECT_EQ(s.Current(), "ChaseView");
  s.camera->CycleCameraView(false);  // back from the first: the last
  EXPECT_EQ(s.Current(), "TopView");
  s.camera->CycleCameraView(true);  // on from the last: the first
  EXPECT_EQ(s.Current(), "ChaseView");
  s.camera->CycleCameraView(true);
  EXPECT_EQ(s.Current(), "CockpitView");
  s.camera->SetView(&kTop);
  EXPECT_EQ(s.Current(), "TopView");
  EXPECT_EQ(s.camera->CurrentView(), &kTop);
  s.camera->SetView(&kMissing);  // no such viewpoint: the first, with a warning
  EXPECT_EQ(s.Current(), "ChaseView");
  EXPECT_TRUE(s.arena.ctx.Logged("No CameraViewTarget found for Camera View type Missing. Defaulting to Chase"));

  // Comparing the whole list of events shows that the second SetVehicle announces neither a target
  // nor a view, even one equal to the current.
  const std::vector<std::string> before = s.heard;
  s.camera->SetVehicle(s.vehicle);  // the same target again changes nothing
  EXPECT_EQ(s.heard, before);
  EXPECT_EQ(s.target->GetCameraEntity(), s.camera);
}

TEST(KitCamera, FollowsTheViewAndStopsAtAWallBetweenItAndTheVehicle) {
  Stage s;
  s.camera->SetVehicle(s.vehicle);
  s.car->GetTransform().SetPosition({5, 0, 5});
  s.arena.ctx.StepFrames(1);
  // The vehicle at (5, 0, 5) plus the chase offset (0, 3, -10) gives (5, 3, -5).
  EXPECT_NEAR(glm::length(s.camera->GetTransform().Position() - Vector3(5, 3, -5)), 0.0f, 1e-3f);

  // A wall 4 m behind the vehicle: the camera sits on its face, not behind it.
  s.arena.Target("wall", {5, 2, 1}, {10, 6, 1});
  s.arena.ctx.StepFrames(1);
  const Vector3 at = s.camera->GetTransform().Position();
  // The wall is 1 deep and centred on z 1, so the face towards the vehicle is at 1 + 0.5 = 1.5.
  EXPECT_NEAR(at.z, 1.5f, 0.15f);
  // On a straight line from the vehicle's origin to the viewpoint the height at z 1.5 is 3 * 3.5 /
  // 10 = 1.05, so 0.5 leaves room while still catching a camera dropped to the ground.
  EXPECT_GT(at.y, 0.5f);
}

TEST(KitCamera, TheDeathCameraCirclesTheWreckWhenTheVehicleIsDestroyed) {
  Stage s;
  s.camera->SetVehicle(s.vehicle);
  s.car->GetTransform().SetPosition({10, 0, 0});
  s.arena.ctx.StepFrames(2);
  ASSERT_TRUE(s.camera->CameraControlEnabled());
  EXPECT_FALSE(s.death->orbiting);

  s.vehicle->Destroy();
  // No frame is stepped after Destroy, so the switch to the orbit has to happen inside that call.
  EXPECT_TRUE(s.death->orbiting);
  // Following and orbiting both place the rig, so the first is off while the second runs.
  EXPECT_FALSE(s.camera->CameraControlEnabled());
  EXPECT_FALSE(s.camera->CameraCollisionEnabled());
  const Vector3 wreck(10, 0, 0);
  // The orbit keeps the distance of the chase view, the square root of 9 + 100, about 10.44.
  const float radius = glm::length(Vector3(0, 3, 10));
  s.arena.ctx.Simulate(1.0);
  const engine::Transform& rig = s.camera->GetTransform();
  EXPECT_NEAR(glm::length(rig.Position() - wreck), radius, 1e-2f);
  // The rig has to keep facing the wreck as it goes round, not just keep its distance.
  EXPECT_LT(engine::AngleDegrees(rig.Forward(), wreck - rig.Position()), 0.5f);
  // 20 degrees a second round the wreck from where it started (0, 3, 10 off it).
  const Vector3 off = rig.Position() - wreck;
  EXPECT_NEAR(glm::degrees(std::atan2(off.x, off.z)), 20.0f, 1.0f);
  // The wreck no longer moves the camera.
  s.car->GetTransform().SetPosition({40, 0, 0});
  s.arena.ctx.StepFrames(1);
  // The vehicle object is now 30 m away, yet the distance is still measured from the old spot: the
  // centre of the orbit was fixed at the destruction.
  EXPECT_NEAR(glm::length(rig.Position() - wreck), radius, 1e-2f);
}

TEST(KitCamera, LayerMasksAreOverwrittenIncludedOrExcludedByName) {
  kit_arena::Arena arena;
  // Layer names are set through static calls and are not part of the arena, which is why the test
  // resets them at its end.
  engine::Layers::SetName(9, "Weapons");
  engine::Layers::SetName(10, "Hud");
  struct Case {
    tarsk::kestrel::LayerMaskSettingMode mode;
    int start, expected;
  };
  using M = tarsk::kestrel::LayerMaskSettingMode;
  // Bits 9 and 10 are 512 + 1024 = 1536. Include on a start of 1 gives 1537, and Exclude on a full
  // mask clears just these two bits.
  const int both = (1 << 9) | (1 << 10);
  for (const Case c : {Case{M::Overwrite, ~0, both}, Case{M::Include, 1, 1 | both}, Case{M::Exclude, ~0, ~both}}) {
    // The log is emptied for each mode, so a warning left by the mode before cannot satisfy the
    // check below.
    arena.ctx.ClearLog();
    engine::SceneObject& o = arena.Object("lens", {0, 0, 0});
    // The mask is worked out on activation, as the check follows with no frame between. The mode,
    // the names and the starting mask must therefore be set while the object is inactive.
    o.SetActive(false);
    o.AddComponent<engine::Camera>().cullingMask = c.start;
    o.AddComponent<tarsk::kestrel::SetCameraLayerMask>().settingMode = c.mode;
    // The unknown name stands between two known ones to show that it is skipped with a warning and
    // that the name after it still counts.
    o.GetComponent<tarsk::kestrel::SetCameraLayerMask>()->layerNames = {"Weapons", "NoSuchLayer", "Hud"};
    o.SetActive(true);
    EXPECT_EQ(o.GetComponent<engine::Camera>()->cullingMask, c.expected) << static_cast<int>(c.mode);
    EXPECT_TRUE(arena.ctx.Logged("Cannot add layer 'NoSuchLayer' to the camera culling mask"));
  }
  engine::Layers::Reset();
}
