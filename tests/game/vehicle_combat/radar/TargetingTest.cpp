/*
 * Checks how a radar lists targets and how a selector chooses among them. Trackables register with
 * a scene-wide manager, the tracker filters them by range, team and line of sight, and the
 * selector picks from what the tracker holds. Moves and switches in the scene reach the tracker
 * when a frame runs, so the tests change something, step a frame and then read the list or the
 * event log. Both components write to one log, which makes the order of their events testable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/radar/TrackableSceneManager.h"
#include "game/vehicle_combat/radar/Tracker.h"
#include "game/vehicle_combat/radar/TrackerTargetSelector.h"
#include "tests/support/TestContext.h"

namespace {

using engine::Vector3;
using tarsk::kestrel::radar::Team;
using tarsk::kestrel::radar::Trackable;
using tarsk::kestrel::radar::TrackableSceneManager;
using tarsk::kestrel::radar::Tracker;
using tarsk::kestrel::radar::TrackerTargetSelector;
using Log = std::vector<std::string>;
using State = Tracker::TrackingState;

// Our mech at the origin looking down +z with its radar, and red targets ahead: "ahead" dead
// on at 100 m, "left" 12 degrees off at 100 m, "near" 40 degrees off at 30 m, and "far" beyond
// the radar's 5,000 m.
struct RadarArena {
  testing_support::TestContext ctx;
  Team blue, red;
  engine::SceneObject* mech = nullptr;
  Tracker* tracker = nullptr;
  TrackerTargetSelector* selector = nullptr;
  Trackable *own = nullptr, *ahead = nullptr, *left = nullptr, *near = nullptr, *far = nullptr;
  Log log;

  // The log subscribes after the scene is loaded, so it hears the tracker later than the selector
  // does. That is why a lost target shows up as a changed selection before the tracker's own
  // "stopped" entry.
  RadarArena() {
    blue.hostileTeams = {&red};
    ctx.LoadScene([&](engine::Scene& s) {
      mech = &s.CreateObject("Mech");
      mech->AddComponent<engine::Rigidbody>().SetKinematic(true);
      own = &mech->AddComponent<Trackable>();
      own->team = &blue;
      tracker = &mech->AddComponent<Tracker>();
      selector = &mech->AddComponent<TrackerTargetSelector>();
      // Keeps the selector from choosing by itself, so a selection changes just where a test asks
      // for it or the target is lost.
      selector->scanEveryFrame = false;
      ahead = &Target(s, "ahead", Vector3(0.0f, 0.0f, 100.0f));
      const float rad12 = glm::radians(12.0f);
      // Sine gives the sideways part and cosine the forward part: 12 degrees at 100 m is about
      // (-20.8, 0, 97.8), and "near" below comes out at about (19.3, 0, 23.0).
      left = &Target(s, "left", Vector3(-100.0f * std::sin(rad12), 0.0f, 100.0f * std::cos(rad12)));
      near = &Target(s, "near", Vector3(30.0f * std::sin(glm::radians(40.0f)), 0.0f, 30.0f * std::cos(glm::radians(40.0f))));
      far = &Target(s, "far", Vector3(0.0f, 0.0f, 6000.0f));
    });
    tracker->onStartedTracking.Subscribe([this](Trackable& t) { log.push_back("started " + t.Name()); });
    tracker->onStoppedTracking.Subscribe([this](Trackable& t) { log.push_back("stopped " + t.Name()); });
    selector->onSelectedTargetChanged.Subscribe(
        [this](Trackable* t) { log.push_back(std::string("selected ") + (t != nullptr ? t->Name() : "none")); });
  }
  Trackable& Target(engine::Scene& s, const char* name, const Vector3& at) {
    auto& o = s.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& t = o.AddComponent<Trackable>();
    t.team = &red;
    return t;
  }
  Log Names() const {
    Log out;
    for (const auto& h : tracker->Targets()) out.push_back(h->Name());
    return out;
  }
  // Hands over the entries so far and leaves the log empty, so each check sees just the events
  // since the last one.
  Log Take() { return std::exchange(log, {}); }
};

TEST(Tracker, StartsAndStopsTrackingOnceAndNeverTracksItsOwnVehicle) {
  RadarArena arena;
  arena.ctx.StepFrames(1);
  // Equal registration orders list the newest first; our own mech and the far one are left out.
  EXPECT_EQ(arena.Names(), (Log{"near", "left", "ahead"}));
  EXPECT_EQ(arena.Take(), (Log{"started near", "started left", "started ahead"}));
  arena.ctx.StepFrames(3);
  EXPECT_EQ(arena.Take(), Log{}) << "still tracked: no new events";
  // After an update a target that is still held reads as WasTracked.
  EXPECT_EQ(arena.tracker->StateOf(arena.ahead->TrackableID()), State::WasTracked);
  EXPECT_EQ(arena.tracker->StateOf(arena.far->TrackableID()), State::NotTracked);

  arena.selector->Select(arena.ahead);
  arena.Take();
  // One metre past the 5,000 m range loses "ahead", while "far" at 6,000 m comes in because it
  // ignores the distance. Both happen in one frame, and the start is reported before the stop.
  arena.ahead->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 5001.0f));
  arena.far->ignoreTrackingDistance = true;
  arena.ctx.StepFrames(1);
  // The selector heard first: it subscribed when it was made.
  EXPECT_EQ(arena.Take(), (Log{"started far", "selected none", "stopped ahead"}))
      << "a target leaving range is dropped from the selection";
  EXPECT_EQ(arena.tracker->StateOf(arena.ahead->TrackableID()), State::NotTracked);

  arena.near->SetActivation(false);
  arena.ctx.StepFrames(1);
  EXPECT_EQ(arena.Take(), Log{"stopped near"}) << "a deactivated trackable is no target";
}

TEST(Tracker, FiltersByTeamAndLineOfSight) {
  RadarArena arena;
  arena.tracker->trackableTeams = {&arena.blue};
  arena.ctx.StepFrames(1);
  EXPECT_EQ(arena.Names(), Log{}) << "only blue wanted, and the only blue one is our own";

  arena.tracker->trackableTeams.clear();
  arena.tracker->lineOfSight = true;
  auto& wall = arena.ctx.runtime().Scenes().Active().CreateObject("Wall");
  wall.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 50.0f));
  // The wall spans x from -2 to 2 at z = 50. The line to "left" passes that depth at about x =
  // -10.6 and so misses it, and "near" stands in front of the wall at z = 23. The line to "ahead"
  // runs straight through.
  wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(4.0f, 4.0f, 0.1f));
  arena.ctx.StepFrames(1);
  EXPECT_EQ(arena.Names(), (Log{"near", "left"})) << "the wall hides the one dead ahead";
  arena.ahead->variables.push_back({"Label", "Ahead"});
  EXPECT_EQ(*arena.ahead->FindVariable("Label"), "Ahead");
}

TEST(TargetSelector, CyclesNearestAndFront) {
  RadarArena arena;
  arena.ctx.StepFrames(1);
  arena.Take();
  TrackerTargetSelector& s = *arena.selector;
  s.Cycle(true);  // the list: near, left, ahead
  EXPECT_EQ(s.SelectedTarget(), arena.near) << "nothing selected: the first selectable";
  s.Cycle(true);
  s.Cycle(true);
  EXPECT_EQ(s.SelectedTarget(), arena.ahead);
  s.Cycle(true);
  EXPECT_EQ(s.SelectedTarget(), arena.near) << "forward from the last wraps to the first";
  s.Cycle(false);
  EXPECT_EQ(s.SelectedTarget(), arena.ahead) << "backward from the first wraps to the last";

  s.SelectNearest();
  EXPECT_EQ(s.SelectedTarget(), arena.near);
  // The selector works from the tracker's list, so a frame has to run before the switched-off
  // target is gone from it.
  arena.ahead->Owner().SetActive(false);  // off the radar: "left" is now the front-most
  arena.ctx.StepFrames(1);
  arena.Take();
  s.SelectFront();
  EXPECT_EQ(s.SelectedTarget(), arena.near) << "the front-most is 12 degrees off, past the 10 allowed";
  // Widening the limit to 15 degrees takes in "left" at 12. The failed attempt before it left the
  // earlier selection in place instead of clearing it.
  s.frontTargetAngle = 15.0f;
  s.SelectFront();
  EXPECT_EQ(s.SelectedTarget(), arena.left);

  s.selectableTeams = {&arena.blue};
  s.Cycle(true);
  EXPECT_EQ(s.SelectedTarget(), nullptr) << "nothing selectable: the selection is cleared";
}

TEST(TargetSelector, PicksTheFrontMostByItselfWhenNothingIsSelected) {
  RadarArena arena;
  arena.selector->scanEveryFrame = true;
  // Two frames let the tracker list its targets before the selector scans, whichever of them
  // updates first. "ahead" at 0 degrees wins over "near", which is closer but 40 degrees off.
  arena.ctx.StepFrames(2);
  EXPECT_EQ(arena.selector->SelectedTarget(), arena.ahead);
  arena.selector->Select(arena.near);
  arena.ctx.StepFrames(2);
  EXPECT_EQ(arena.selector->SelectedTarget(), arena.near) << "a selection stays until replaced";
}

TEST(TrackableSceneManager, ListsByRegistrationOrderNewestFirstAmongEquals) {
  testing_support::TestContext ctx;
  std::vector<Trackable*> made;
  ctx.LoadScene([&](engine::Scene& s) {
    // The names join the order and the creation index. Lower orders come first, and of the two
    // with order 5 the later one, index 2, goes ahead of index 0. IDs follow creation instead, so
    // the last one made has ID 3 although it is listed second.
    for (int order : {5, 1, 5, 3}) {
      auto& t = s.CreateObject("order" + std::to_string(order) + "_" + std::to_string(made.size())).AddComponent<Trackable>();
      t.registrationOrder = order;
      made.push_back(&t);
    }
  });
  ctx.StepFrames(1);
  Log names;
  for (const auto& h : TrackableSceneManager::Instance().Trackables()) names.push_back(h->Name());
  EXPECT_EQ(names, (Log{"order1_1", "order3_3", "order5_2", "order5_0"}));
  EXPECT_EQ(made[3]->TrackableID(), 3);

  // A radar added later still knows every ID handed out before it.
  auto& late = ctx.runtime().Scenes().Active().CreateObject("LateRadar").AddComponent<Tracker>();
  // The states are looked up by ID, so IDs 0 to 3 need at least four entries even though this
  // tracker was not there when they were given out.
  EXPECT_GE(late.trackingStatesByID.size(), 4u);
  // Called directly, so the new radar has its targets without waiting for a frame.
  late.UpdateTargets();
  EXPECT_EQ(late.StateOf(3), State::WasTracked);
}

}  // namespace
