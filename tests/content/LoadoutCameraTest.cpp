/*
 * Runs the real loadout scene with injected pointer input and simulated time, and measures where
 * the camera ends up. The fixture finds the controller, the gimbal and the displayed vehicle in
 * the live scene on each call, so the tests see the state after the latest click. Selections are
 * made through the UI, and time is then simulated before angles and distances are read, because
 * the camera eases towards its target. The drag test compares gimbal yaw before and after a press,
 * and the last test calls the distance calculation directly on boxes of known size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "content/BuildList.h"
#include "content/LoadoutScene.h"
#include "content/models/ModelKit.h"
#include "engine/core/MathUtil.h"
#include "engine/device/Device.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "game/loadout/LoadoutCameraController.h"
#include "game/loadout/LoadoutDisplayManager.h"
#include "game/loadout/LoadoutUIController.h"
#include "game/loadout/ModuleMount.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "engine/ui/Button.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;
using engine::Vector2;
using engine::Vector3;

// The real loadout scene on a 1280x720 screen, with its file in a fresh data folder.
struct HangarWorld {
  // Declared before the context so that it is destroyed after it: the runtime and its device are
  // gone before the folder object is.
  store_tests::TempFolder folder;
  testing_support::TestContext ctx;

  HangarWorld() {
    engine::DeviceSettings settings;
    settings.dataFolder = folder.Path();
    // The device has to be registered before Start, which brings up the scene that works with the
    // data folder.
    ctx.runtime().GetServices().Set<engine::Device>(std::make_shared<engine::Device>(settings));
    // PointWhere scans within this size, leaving a margin of 100 pixels on each side, so the two
    // must change together.
    engine::InputState::Current().SetScreenSize(1280, 720);
    content::RegisterBuildList(ctx.runtime().Scenes());
    ctx.runtime().Start(content::LoadoutScene::kBuildIndex);
    ctx.Simulate(3.0);  // the camera eases into place
  }
  k::LoadoutCameraController& Controller() const { return *engine::FindObjectOfType<k::LoadoutCameraController>(); }
  engine::Camera& Camera() const { return *Controller().m_Camera.Get(); }
  k::GimbalController& Gimbal() const { return *Controller().viewRotationGimbal.Get(); }
  static engine::SceneObject* Find(const std::string& name) {
    engine::SceneObject* found = nullptr;
    engine::ActiveScene().Visit(true, [&](const engine::SceneObject& o) {
      if (o.Name() == name) found = const_cast<engine::SceneObject*>(&o);
      // The visitor returns true to go on, so the walk ends at the first object with the name.
      return found == nullptr;
    });
    return found;
  }
  k::Vehicle& Shown() const {
    for (const auto& h : engine::FindObjectOfType<k::LoadoutDisplayManager>()->DisplayVehicles()) {
      if (h && h->Owner().IsActiveSelf()) return *h.Get();
    }
    // A reference cannot report a missing vehicle, so the failure is recorded and the process
    // stops here instead of going on without an object.
    ADD_FAILURE() << "no vehicle on display";
    std::abort();
  }
  std::vector<k::ModuleMount*> Mounts() const { return Shown().Owner().GetComponentsInChildren<k::ModuleMount>(true); }
  // Degrees between the camera's forward and the direction to a point.
  float AngleTo(const Vector3& p) const {
    const engine::Transform& t = Camera().GetTransform();
    return engine::AngleDegrees(t.Forward(), p - t.Position());
  }
  float DistanceTo(const Vector3& p) const { return glm::length(p - Camera().GetTransform().Position()); }
  void ClickInList(const std::string& list, int index) {
    k::ButtonController* b = Find(list)->GetComponent<k::ButtonsListController>()->At(index);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(engine::UiSystem::Current().TryClick(b->button->Owner()), engine::UiSystem::ClickResult::Clicked);
    // Long enough for the camera to finish easing; angles and distances read earlier would belong
    // to a view still in motion.
    ctx.Simulate(3.0);
  }
  // A screen point with nothing of the menu on it, or one on a panel that is no control.
  static std::optional<Vector2> PointWhere(bool onPanel) {
    engine::UiSystem& ui = engine::UiSystem::Current();
    for (float y = 100.0f; y < 620.0f; y += 16.0f) {
      for (float x = 100.0f; x < 1180.0f; x += 16.0f) {
        const Vector2 p(x, y);
        // Something is drawn on top at the point, yet no control takes the hit: that is a bare
        // panel. A point over a button fails this test and also the one for open space, so it is
        // returned in neither mode.
        const bool panel = ui.TopmostAt(p) != nullptr && ui.HitTest(p) == nullptr;
        if (onPanel ? panel : ui.TopmostAt(p) == nullptr) return p;
      }
    }
    return std::nullopt;
  }
  // Presses at `from` and drags 200 pixels right over a few frames, then lets go.
  float YawAfterDrag(const Vector2& from) {
    engine::InputState& in = engine::InputState::Current();
    const float before = Gimbal().CurrentYaw();
    // Each step opens its own input frame before changing the pointer, so that the press, the ten
    // moves and the release are seen one after another. Ten moves of 20 pixels make the 200.
    in.BeginFrame();
    in.PlacePointer(from);
    in.PressPointer(0);
    ctx.StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
      in.BeginFrame();
      in.SetPointer(from + Vector2(20.0f * static_cast<float>(i), 0.0f));
      ctx.StepFrames(1);
    }
    in.BeginFrame();
    in.ReleasePointer(0);
    // The turn may still be dying away after the release; these frames let most of it into the
    // result.
    ctx.StepFrames(30);
    // The difference is wrapped because yaw can cross the half-turn seam: going from 170 to -170
    // gives -340, which is really a turn of 20 degrees.
    return k::GimbalController::WrapTo180Split(Gimbal().CurrentYaw() - before);
  }
};

TEST(LoadoutCamera, FramesTheVehicleThenTheSelectedMount) {
  HangarWorld w;
  // Taken once and used again after Back. The test equips nothing in between, so the vehicle's box
  // still holds.
  const engine::Bounds box = k::LoadoutCameraController::VehicleBounds(w.Shown());
  EXPECT_LT(w.AngleTo(box.center), 15.0f) << "the whole vehicle, near the middle of the view";
  // The distance is measured from the gimbal the camera turns around, not from the box centre used
  // for the angle.
  EXPECT_NEAR(w.DistanceTo(w.Controller().viewRotationGimbal->GetTransform().Position()),
              w.Controller().GetVehicleViewDistance(w.Shown()), 0.3f);

  ASSERT_EQ(engine::UiSystem::Current().TryClickByName("GoToLoadout"), engine::UiSystem::ClickResult::Clicked);
  w.ctx.Simulate(3.0);
  const std::vector<k::ModuleMount*> mounts = w.Mounts();
  ASSERT_GE(mounts.size(), 2u);
  // Module selection opens on mount 0, so picking 1 first makes both clicks a real change of
  // target. With these two indices, 1 - m is the other mount.
  for (int m : {1, 0}) {
    w.ClickInList("MountList", m);
    const Vector3 picked = mounts[static_cast<std::size_t>(m)]->GetTransform().Position();
    const Vector3 other = mounts[static_cast<std::size_t>(1 - m)]->GetTransform().Position();
    EXPECT_LT(w.AngleTo(picked), 8.0f) << "mount " << m;
    EXPECT_NEAR(w.DistanceTo(picked), w.Controller().moduleMountViewDistance, 0.5f) << "mount " << m;
    // Angle and distance alone would also pass for a camera looking through the vehicle; the other
    // mount being at least 2 units farther rules that out.
    EXPECT_GT(w.DistanceTo(other), w.DistanceTo(picked) + 2.0f) << "seen from the picked mount's side, " << m;
  }

  ASSERT_EQ(engine::UiSystem::Current().TryClickByName("Back"), engine::UiSystem::ClickResult::Clicked);
  w.ctx.Simulate(3.0);
  EXPECT_LT(w.AngleTo(box.center), 15.0f) << "back to the whole vehicle";
}

TEST(LoadoutCamera, ADragTurnsTheViewUnlessItStartsOnAPanel) {
  HangarWorld w;
  const std::optional<Vector2> open = HangarWorld::PointWhere(false), panel = HangarWorld::PointWhere(true);
  ASSERT_TRUE(open && panel);
  EXPECT_GT(std::abs(w.YawAfterDrag(*open)), 5.0f);
  // This drag follows the first directly, so a small remainder of that turn is allowed for.
  EXPECT_LT(std::abs(w.YawAfterDrag(*panel)), 0.5f) << "at most the first drag dying away";

  // In module selection the framed mount holds still.
  ASSERT_EQ(engine::UiSystem::Current().TryClickByName("GoToLoadout"), engine::UiSystem::ClickResult::Clicked);
  w.ctx.StepFrames(1);
  // Searched again because the other menu state shows other panels, which may cover the earlier
  // point.
  const std::optional<Vector2> stillOpen = HangarWorld::PointWhere(false);
  ASSERT_TRUE(stillOpen);
  EXPECT_LT(std::abs(w.YawAfterDrag(*stillOpen)), 0.5f);
}

TEST(LoadoutCamera, TheViewDistanceFitsTheVehicleSize) {
  HangarWorld w;
  k::LoadoutCameraController& c = w.Controller();
  // All three sides scale with the size, so the box of 4 is the box of 2 doubled in every
  // direction and must need exactly twice the distance.
  auto box = [](float size) -> k::Vehicle& {
    engine::SceneObject& o = engine::CreateObject("Box");
    content::ModelKit::Part(o, "Hull", engine::PrimitiveMesh::Box, {0, 0, 0}, {size, size / 2, size / 3},
                            engine::Vector4(1.0f));
    return o.AddComponent<k::Vehicle>();
  };
  k::Vehicle& small = box(2.0f);
  k::Vehicle& large = box(4.0f);
  for (float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
    w.Camera().aspectOverride = aspect;
    const float d = c.GetVehicleViewDistance(small);
    EXPECT_NEAR(c.GetVehicleViewDistance(large), 2.0f * d, 1e-3f) << aspect;
    // The vehicle fills the set share of the screen's narrow side.
    const float narrowHalf = glm::radians(w.Camera().fieldOfView) / 2.0f;
    // The small box has a longest half-side of 1, and d times the tangent is half the view's
    // extent at that distance, so the quotient is the share filled. With a half angle of 30
    // degrees and a share of 0.5, d would be about 3.46.
    EXPECT_NEAR(1.0f / (d * std::tan(narrowHalf)), c.maxViewportVehicleDiameter, 1e-3f) << aspect;
  }
  // A share of zero asks for an infinitely distant camera; the result must still be a finite
  // number.
  c.maxViewportVehicleDiameter = 0.0f;
  EXPECT_TRUE(std::isfinite(c.GetVehicleViewDistance(small)));
}

}  // namespace
