/*
 * Checks the parts of the HUD that turn world or viewport values into text and canvas positions. A
 * shared lookup supplies distance labels, the cursor converts between viewport and canvas
 * coordinates, and the target box combines projection, label and lock marks. The box refreshes
 * when a frame is stepped, so its tests move the target first and step before reading. The cursor
 * answers immediately, without a frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicle_combat/radar/HUDCursor.h"
#include "game/vehicle_combat/radar/HUDDistanceLookup.h"
#include "game/vehicle_combat/radar/HUDTargetBox.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "tests/support/TestContext.h"

namespace {

TEST(HUDDistanceLookup, MetresThenTenthsOfAKilometreThenOutOfRange) {
  testing_support::TestContext ctx;
  tarsk::kestrel::HUDDistanceLookup* lookup = nullptr;
  engine::Handle<engine::SceneObject> second;  // a handle: the object itself is freed once removed
  ctx.LoadScene([&](engine::Scene& s) {
    lookup = &s.CreateObject("Distances").AddComponent<tarsk::kestrel::HUDDistanceLookup>();
    second = &s.CreateObject("Copy");
    second->AddComponent<tarsk::kestrel::HUDDistanceLookup>();
  });
  // The duplicate is gone only after a frame has run.
  ctx.StepFrames(1);
  EXPECT_EQ(tarsk::kestrel::HUDDistanceLookup::Instance(), lookup);
  EXPECT_EQ(second.Get(), nullptr) << "a second lookup removes itself";
  // Ten entries a kilometre give labels in steps of 100 m.
  EXPECT_EQ(lookup->EntriesPerKilometre(), 10);
  struct Case {
    float metres;
    const char* label;
  };
  // Comparisons with NaN are false, so it can slip past ordinary range checks, and converting it
  // to an integer index is undefined.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Labels are cut down, not rounded: 199.9 gives 199 and 9999 gives 9.9. Kilometres begin at
  // exactly 200. The exact 2300 guards against a division landing just below 23 tenths, and
  // negative values count as zero.
  for (Case c : {Case{150.0f, "150 M"}, Case{0.4f, "0 M"}, Case{199.9f, "199 M"}, Case{200.0f, "0.2 KM"},
                 Case{2345.0f, "2.3 KM"}, Case{2300.0f, "2.3 KM"}, Case{9999.0f, "9.9 KM"},
                 Case{12000.0f, "OutOfRange"}, Case{-5.0f, "0 M"}, Case{nan, "0 M"},
                 Case{std::numeric_limits<float>::infinity(), "OutOfRange"}}) {
    EXPECT_EQ(lookup->Lookup(c.metres), c.label) << c.metres;
  }
}

TEST(HUDCursor, ScreenSpaceCursorRoundTripsAndStaysCentredOnAnEmptyCanvas) {
  testing_support::TestContext ctx;
  tarsk::kestrel::HUDCursor* cursor = nullptr;
  engine::RectTransform *canvasRect = nullptr, *line = nullptr;
  engine::Camera* camera = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto& cam = s.CreateObject("HUDCamera");
    camera = &cam.AddComponent<engine::Camera>();
    auto& hud = s.CreateObject("Hud");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvasRect = &hud.AddComponent<engine::RectTransform>();
    canvasRect->SetSizeDelta(engine::Vector2(1600.0f, 900.0f));
    auto& mark = s.CreateObject("Cursor", &hud.GetTransform());
    auto& markRect = mark.AddComponent<engine::RectTransform>();
    line = &s.CreateObject("Line", &hud.GetTransform()).AddComponent<engine::RectTransform>();
    // The line's length goes into its width, so x starts at zero and the 2 is its thickness.
    line->SetSizeDelta(engine::Vector2(0.0f, 2.0f));
    cursor = &hud.AddComponent<tarsk::kestrel::HUDCursor>();
    cursor->canvas = &canvas;
    cursor->canvasRectTransform = canvasRect;
    cursor->cursorRectTransform = &markRect;
    cursor->lineRectTransform = line;
    cursor->SetHUDCamera(camera);
  });
  // On the 1600 by 900 canvas this is (0.75 - 0.5) × 1600 = 400 across and (0.25 - 0.5) × 900 =
  // -225 up, a line of about 458.9.
  cursor->SetViewportPosition(engine::Vector2(0.75f, 0.25f));
  const engine::Vector3 v = cursor->ViewportPosition();
  EXPECT_NEAR(v.x, 0.75f, 1e-5f);
  EXPECT_NEAR(v.y, 0.25f, 1e-5f);
  EXPECT_NEAR(line->SizeDelta().x, glm::length(engine::Vector2(400.0f, -225.0f)), 0.01f) << "centre to cursor";
  const engine::Vector3 aim = cursor->AimDirection();
  EXPECT_NEAR(glm::length(aim), 1.0f, 1e-4f);
  // The aim must lean the same way as the cursor, right and down.
  EXPECT_GT(aim.x, 0.0f);
  EXPECT_LT(aim.y, 0.0f);

  cursor->CenterCursor();
  EXPECT_FLOAT_EQ(line->SizeDelta().x, 0.0f);
  // With no canvas size, turning the position back into a viewport fraction would be 0 / 0, so the
  // centre is expected instead.
  canvasRect->SetSizeDelta(engine::Vector2(0.0f));
  const engine::Vector3 centred = cursor->ViewportPosition();
  EXPECT_FLOAT_EQ(centred.x, 0.5f);
  EXPECT_FLOAT_EQ(centred.y, 0.5f);
}

// A box over a target 150 m ahead: at the screen centre with its distance, moved with the
// target, hidden behind the camera, and marked by the locker locking it.
TEST(HUDTargetBox, FollowsItsTargetWithDistanceAndLocks) {
  testing_support::TestContext ctx;
  tarsk::kestrel::radar::HUDTargetBox* box = nullptr;
  tarsk::kestrel::radar::Trackable* enemy = nullptr;
  tarsk::kestrel::radar::TargetLocker* missiles = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Text* distance = nullptr;
  engine::SceneObject* lockMark = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    // The box is handed no reference to this lookup, yet its distance label depends on the shared
    // instance being present.
    s.CreateObject("Distances").AddComponent<tarsk::kestrel::HUDDistanceLookup>();
    auto& camera = s.CreateObject("HUDCamera").AddComponent<engine::Camera>();
    enemy = &s.CreateObject("Enemy").AddComponent<tarsk::kestrel::radar::Trackable>();
    enemy->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, 150.0f));
    missiles = &s.CreateObject("Launcher").AddComponent<tarsk::kestrel::radar::TargetLocker>();
    auto& hud = s.CreateObject("Hud");
    auto& canvasRect = hud.AddComponent<engine::RectTransform>();
    canvasRect.SetSizeDelta(engine::Vector2(1600.0f, 900.0f));
    auto& boxObject = s.CreateObject("Box", &hud.GetTransform());
    rect = &boxObject.AddComponent<engine::RectTransform>();
    distance = &s.CreateObject("Distance", &boxObject.GetTransform()).AddComponent<engine::Text>("");
    auto& locks = boxObject.AddComponent<tarsk::kestrel::radar::HUDTargetBox_LocksController>();
    lockMark = &s.CreateObject("Lock", &boxObject.GetTransform());
    // The empty list means this lock box has no marks to animate and is simply shown or hidden.
    locks.lockBoxes.push_back({lockMark, {}});
    box = &hud.AddComponent<tarsk::kestrel::radar::HUDTargetBox>();
    box->hudCamera = &camera;
    box->canvasRectTransform = &canvasRect;
    box->boxRectTransform = rect;
    box->distanceText = distance;
    box->locks = &locks;
    box->lockers.emplace_back(missiles);
    box->SetTarget(enemy);
  });
  ctx.StepFrames(1);
  EXPECT_TRUE(box->Visible());
  EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 0.01f);
  EXPECT_EQ(distance->GetText(), "150 M");
  // The launcher has no target yet, so listing it among the box's lockers is not enough to show a
  // mark.
  EXPECT_FALSE(lockMark->IsActiveSelf());

  missiles->SetEnabled(false);  // its state is set by hand here, not by its own lock cone
  missiles->lockState = tarsk::kestrel::radar::LockState::Locking;
  // The mark needs both a lock under way and a locker aimed at this box's own target.
  missiles->target = enemy;
  // Ten metres sideways at 2500 m is a small angle, so the test checks the direction of the shift
  // and not its size.
  enemy->GetTransform().SetPosition(engine::Vector3(10.0f, 0.0f, 2500.0f));
  ctx.StepFrames(1);
  EXPECT_GT(rect->AnchoredPosition().x, 0.0f) << "to the right of the centre";
  EXPECT_EQ(distance->GetText(), "2.5 KM");
  EXPECT_TRUE(lockMark->IsActiveSelf());

  // A point straight behind still projects onto the screen centre, so hiding the box takes a test
  // of depth, not just of screen bounds.
  enemy->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, -50.0f));
  ctx.StepFrames(1);
  EXPECT_FALSE(box->Visible()) << "behind the camera";
}

}  // namespace
