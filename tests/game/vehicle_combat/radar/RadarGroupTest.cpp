/*
 * Checks three radar helpers that each spread or mirror state held elsewhere. The group updater
 * shares tracker refreshes out over frames, the hologram controller reacts to a selector's choice,
 * and the lock boxes draw what lockers report. Scenes are wired inside the load callback, and the
 * tests then either step frames or call the components directly. Selections and lock reports take
 * effect at once, while tracker turns and the clearing of boxes need a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/radar/GroupTrackerUpdater.h"
#include "game/vehicle_combat/radar/HUDTargetBox_LocksController.h"
#include "game/vehicle_combat/radar/TargetHologramController.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/Tracker.h"
#include "tests/support/TestContext.h"

namespace {

using namespace tarsk::kestrel::radar;
using Log = std::vector<std::string>;

TEST(GroupTrackerUpdater, UpdatesAFewTrackersAFrameInTurn) {
  testing_support::TestContext ctx;
  GroupTrackerUpdater* group = nullptr;
  std::vector<Tracker*> radars;
  ctx.LoadScene([&](engine::Scene& s) {
    for (int i = 0; i < 5; ++i) radars.push_back(&s.CreateObject("Radar" + std::to_string(i)).AddComponent<Tracker>());
    group = &s.CreateObject("Group").AddComponent<GroupTrackerUpdater>();
    for (Tracker* t : radars) group->startingTrackers.emplace_back(t);
    // Five trackers do not divide evenly by two, which makes the turn wrap round in the middle of
    // a frame.
    group->trackerUpdatesPerFrame = 2;
  });
  std::string updated;
  for (int i = 0; i < 5; ++i) {
    // The trackers must not refresh themselves as well, or every frame's string would hold all
    // five digits.
    EXPECT_FALSE(radars[static_cast<std::size_t>(i)]->updateTargetsEveryFrame);
    // The index is captured by value, as the handler outlives the loop, while the string is shared
    // so that it records the order of updates.
    radars[static_cast<std::size_t>(i)]->onTrackablesListUpdated.Subscribe([&updated, i] { updated += std::to_string(i); });
  }
  Log frames;
  for (int f = 0; f < 4; ++f) {
    updated.clear();
    ctx.StepFrames(1);
    frames.push_back(updated);
  }
  // The turn carries over between frames: 0 and 1, 2 and 3, then 4 and back to 0, then 1 and 2.
  EXPECT_EQ(frames, (Log{"01", "23", "40", "12"}));
}

// A red mech carrying the name of its hologram model; the HUD shows that model, its label and
// the colour this HUD gives the red team.
TEST(TargetHologram, ShowsTheSelectedTargetsModelLabelAndTeamColour) {
  testing_support::TestContext ctx;
  ctx.runtime().Templates().Register("MechHologram", [](engine::SceneObject& root) {
    root.AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>());
    root.AddComponent<Hologram>().bounds.extents = engine::Vector3(1.0f, 2.0f, 3.0f);
  });
  Team red;
  red.defaultColor = {1.0f, 0.0f, 0.0f, 1.0f};
  TargetSelector* selector = nullptr;
  TargetHologramController* holo = nullptr;
  Trackable *mech = nullptr, *crate = nullptr;
  engine::Text* label = nullptr;
  engine::Transform* parent = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    selector = &s.CreateObject("Selector").AddComponent<TargetSelector>();
    // Without scanning, the selection changes only through the Select calls below.
    selector->scanEveryFrame = false;
    mech = &s.CreateObject("Mech").AddComponent<Trackable>();
    mech->team = &red;
    // The first value must equal the registered template name, since it is what links the mech to
    // its model.
    mech->variables = {{"Hologram", "MechHologram"}, {"Label", "Warden"}};
    crate = &s.CreateObject("Crate").AddComponent<Trackable>();
    auto& hud = s.CreateObject("HologramView");
    hud.SetLayer(5);
    parent = &hud.GetTransform();
    label = &s.CreateObject("Label").AddComponent<engine::Text>("");
    holo = &s.CreateObject("Hud").AddComponent<TargetHologramController>();
    holo->targetSelector = selector;
    holo->hologramParent = parent;
    holo->label = label;
    // Differs from the team's own default red, so the rim colour check tells which of the two was
    // used.
    holo->teamColors = {{&red, {1.0f, 0.5f, 0.5f, 1.0f}}};
  });
  selector->Select(mech);
  Hologram* shown = holo->hologram.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetTransform().Parent(), parent);
  EXPECT_EQ(shown->Owner().Layer(), 5) << "on the layer the HUD camera sees";
  ASSERT_FALSE(shown->materials.empty());
  // Extents are half sizes, so the model is 2 × 2 = 4 high and the scale is 0.3 / 4 = 0.075. The
  // larger z extent of 3 plays no part.
  EXPECT_FLOAT_EQ(shown->materials[0]->GetFloat("_Scale"), 0.3f / (2.0f * 2.0f));
  EXPECT_EQ(shown->materials[0]->GetColor("_RimColor"), (engine::Vector4{1.0f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(label->GetText(), "Warden");

  selector->Select(crate);
  EXPECT_EQ(holo->hologram.Get(), nullptr);
  // The model is hidden and not destroyed, which is why this pointer may still be read and the
  // same object can return below.
  EXPECT_FALSE(shown->Owner().IsActiveSelf()) << "a target without a model clears the hologram";
  selector->Select(mech);
  EXPECT_EQ(holo->hologram.Get(), shown) << "the model made before is used again";
}

TEST(LockBoxes, OneBoxPerLockerClosingInAsTheLockCompletes) {
  testing_support::TestContext ctx;
  HUDTargetBox_LocksController* boxes = nullptr;
  TargetLocker *locked = nullptr, *locking = nullptr;
  std::vector<engine::RectTransform*> marks;
  std::vector<engine::SceneObject*> boxObjects;
  engine::Text* count = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto& box = s.CreateObject("TargetBox");
    boxes = &box.AddComponent<HUDTargetBox_LocksController>();
    for (int i = 0; i < 3; ++i) {
      auto& o = s.CreateObject("Lock" + std::to_string(i), &box.GetTransform());
      marks.push_back(&o.AddComponent<engine::RectTransform>());
      boxObjects.push_back(&o);
      // The two numbers are the mark's offsets at the start and at the end of the closing
      // animation.
      boxes->lockBoxes.push_back({&o, {{marks.back(), 20.0f, 4.0f}}});
    }
    count = &s.CreateObject("Count", &box.GetTransform()).AddComponent<engine::Text>("");
    boxes->numLocksText = count;
    locked = &s.CreateObject("MissileA").AddComponent<TargetLocker>();
    locking = &s.CreateObject("MissileB").AddComponent<TargetLocker>();
  });
  ctx.StepFrames(1);
  EXPECT_EQ(count->GetText(), "0");
  // The state is written straight into the lockers, so no target or locking cone is needed.
  locked->lockState = LockState::Locked;
  locked->lockStateChangeTime = engine::Time::SinceStart() - 0.25;  // half way through the 0.5 s animation
  locking->lockState = LockState::Locking;
  // Boxes are filled in the order of the reports, so this locker gets box 0 and the next one box
  // 1.
  boxes->AddLock(*locked);
  boxes->AddLock(*locking);
  EXPECT_TRUE(boxObjects[0]->IsActiveSelf());
  // Half way from 20 to 4 is 20 - 0.5 × 16 = 12. The tolerance allows for a little drift in time.
  EXPECT_NEAR(marks[0]->OffsetMax().x, 12.0f, 0.2f);
  // A lock still in progress keeps its mark fully open.
  EXPECT_NEAR(marks[1]->OffsetMax().x, 20.0f, 1e-4f);
  EXPECT_FALSE(boxObjects[2]->IsActiveSelf());
  EXPECT_EQ(count->GetText(), "1") << "only a finished lock counts";
  // Reports hold for one frame, so a locker has to be added again each frame to keep its box.
  ctx.StepFrames(1);
  EXPECT_FALSE(boxObjects[0]->IsActiveSelf()) << "a frame without reports clears the boxes";
  EXPECT_EQ(count->GetText(), "0");
}

}  // namespace
