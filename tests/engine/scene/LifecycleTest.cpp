/*
 * Pins down when objects and components come to life, run, and go away. Components log their
 * callbacks into the shared list that Calls() returns, and the tests build a scene, step frames by
 * hand and compare that list or the state of the objects. Work asked for during a frame is often
 * finished only at its end, so many checks come in pairs, one before StepFrames and one after. The
 * later tests cover lookups, failed checks and the transform hierarchy with the same fixture.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::Calls;
using testing_support::Recorder;
using testing_support::TestContext;

namespace {

// Gives each test a new context. The call log is static and would otherwise carry entries over
// from the test before, so it is emptied first.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  TestContext ctx;
};

// Returns a copy without the entries that contain the fragment anywhere. The order of the rest is
// kept, so the result can still be compared as a sequence.
std::vector<std::string> Without(const std::vector<std::string>& calls, const std::string& fragment) {
  std::vector<std::string> out;
  for (const auto& c : calls) {
    if (c.find(fragment) == std::string::npos) out.push_back(c);
  }
  return out;
}

}  // namespace

TEST_F(LifecycleTest, LoadCreatesAndActivatesEverythingBeforeAnyStartThenRunsTheFrameOrder) {
  ctx.LoadScene([](Scene& s) {
    SceneObject& a = s.CreateObject("A");
    a.AddComponent<Recorder>();
    SceneObject& b = s.CreateObject("B", &a.GetTransform());
    b.AddComponent<Recorder>();
    SceneObject& hidden = s.CreateObject("Hidden");
    hidden.AddComponent<Recorder>();
    // Switched off after its Recorder was added, yet not even "Hidden.create" is logged: the
    // callbacks wait until the builder has returned.
    hidden.SetActive(false);
  });
  // Parent before child; all creation and activation before the first start; inactive ones wait.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.create", "A.activate", "B.create", "B.activate", "A.start",
                                               "B.start"}));
  Calls().clear();
  ctx.StepFrames(1);  // 1/60 s: no physics step is due yet (0.02 s)
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.frame", "B.frame", "A.late", "B.late"}));
  Calls().clear();
  ctx.StepFrames(1);  // accumulated 2/60 s >= 0.02: one step, before the frame callbacks
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"A.physics", "B.physics", "A.frame", "B.frame", "A.late", "B.late"}));
}

TEST_F(LifecycleTest, ReactivationReplaysActivationButNotCreationOrStart) {
  SceneObject* hidden = nullptr;
  ctx.LoadScene([&](Scene& s) {
    hidden = &s.CreateObject("H");
    // Turning frame recording off keeps the log down to the lifecycle entries this test compares.
    hidden->AddComponent<Recorder>().recordFrames = false;
    s.CreateObject("Child", &hidden->GetTransform()).AddComponent<Recorder>().recordFrames = false;
    hidden->SetActive(false);
  });
  EXPECT_TRUE(Calls().empty());
  hidden->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"H.create", "H.activate", "Child.create", "Child.activate"}));
  // The frame gives the pending starts a chance to run before the object is switched off again.
  ctx.StepFrames(1);
  hidden->SetActive(false);
  hidden->SetActive(true);
  // Start entries are taken out here and counted on their own below, so this list shows only that
  // creation happens once while activation happens twice, parent before child.
  EXPECT_EQ(Without(Calls(), "start"),
            (std::vector<std::string>{"H.create", "H.activate", "Child.create", "Child.activate", "H.deactivate",
                                      "Child.deactivate", "H.activate", "Child.activate"}));
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "H.start"), 1);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallbacksAndTogglingFiresActivation) {
  SceneObject* a = nullptr;
  ctx.LoadScene([&](Scene& s) {
    a = &s.CreateObject("A");
    a->AddComponent<Recorder>().SetEnabled(false);
  });
  // Creation runs for a disabled component; activation and start wait for the enable.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.create"}));
  // Three frames add nothing, so the log still has its single creation entry.
  ctx.StepFrames(3);
  EXPECT_EQ(Calls().size(), 1u);
  a->GetComponent<Recorder>()->SetEnabled(true);
  ctx.StepFrames(1);
  EXPECT_EQ(Calls()[1], "A.activate");
  EXPECT_EQ(Calls()[2], "A.start");
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "A.frame"), Calls().end());
}

namespace {
// Spawns a copy in its frame callback and reconfigures it right after.
class Spawner : public Component {
 public:
  bool spawned = false;
  void OnFrame() override {
    if (spawned) return;
    spawned = true;
    // The options give a position, no rotation, no parent, and false for starting inactive.
    SceneObject& copy = Spawn("Thing", {Vector3(1, 2, 3), std::nullopt, nullptr, false});
    Calls().push_back("spawn returned " + copy.Name());
    // Creation and activation have already run inside Spawn, but start has not. Changes made here
    // are in place before the copy's start and its first recorded late pass.
    copy.GetComponent<Recorder>()->recordFrames = true;
  }
};
}  // namespace

TEST_F(LifecycleTest, SpawnedCopyIsCreatedInsideTheCallAndStartedAfterTheCallbackReturns) {
  ctx.runtime().Templates().Register("Thing", [](SceneObject& root) {
    // Frame recording starts off in the template, so "frame" entries can appear only because the
    // spawner turned it on for the copy.
    root.AddComponent<Recorder>().recordFrames = false;
    root.GetTransform().SetLocalPosition({9, 9, 9});
  });
  // The spawning object has no Recorder, so the log holds only the copy's entries and the
  // spawner's own line.
  ctx.LoadScene([](Scene& s) { s.CreateObject("S").AddComponent<Spawner>(); });
  ctx.StepFrames(1);
  ASSERT_GE(Calls().size(), 4u);
  EXPECT_EQ(Calls()[0], "Thing(Clone).create");
  EXPECT_EQ(Calls()[1], "Thing(Clone).activate");
  EXPECT_EQ(Calls()[2], "spawn returned Thing(Clone)");
  EXPECT_EQ(Calls()[3], "Thing(Clone).start");
  // Not in this frame's frame pass; it did get the late pass after its start.
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Thing(Clone).frame"), 0);
  SceneObject* copy = FindObject("Thing(Clone)");
  ASSERT_NE(copy, nullptr);
  // The position passed to Spawn replaces the template's (9, 9, 9).
  EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
  Calls().clear();
  // From the second frame on the copy is part of the normal frame pass.
  ctx.StepFrames(1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Thing(Clone).frame"), 1);
}

TEST_F(LifecycleTest, SpawnUnderParentAndInactive) {
  ctx.runtime().Templates().Register("Thing", [](SceneObject& root) {
    root.AddComponent<Recorder>().recordFrames = false;
    root.GetTransform().SetLocalPosition({0, 1, 0});
  });
  SceneObject* parent = nullptr;
  ctx.LoadScene([&](Scene& s) {
    parent = &s.CreateObject("P");
    parent->GetTransform().SetPosition({10, 0, 0});
  });
  SceneObject& child = Spawn(TemplateRef{"Thing"}, parent->GetTransform());
  EXPECT_EQ(child.GetTransform().Parent(), &parent->GetTransform());
  // No position is passed, so the template's local (0, 1, 0) is kept and added to the parent's
  // (10, 0, 0).
  EXPECT_EQ(child.GetTransform().Position(), Vector3(10, 1, 0));
  // The last option makes the copy start inactive. Its creation callback then waits for the first
  // SetActive(true), which is why the count goes from 1 to 2 only afterwards.
  SceneObject& dormant = Spawn("Thing", {std::nullopt, std::nullopt, nullptr, true});
  EXPECT_FALSE(dormant.IsActiveSelf());
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Thing(Clone).create"), 1);
  dormant.SetActive(true);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Thing(Clone).create"), 2);
  EXPECT_THROW(Spawn("Missing"), CheckFailure);
}

TEST_F(LifecycleTest, DestroyReadsMissingAtOnceFreesAtEndOfFrameAndTwiceIsHarmless) {
  SceneObject* a = nullptr;
  ctx.LoadScene([&](Scene& s) {
    a = &s.CreateObject("A");
    a->AddComponent<Recorder>();
    s.CreateObject("Kid", &a->GetTransform()).AddComponent<Recorder>();
  });
  // Both handles are taken while the objects are alive; the child's shows that destroying a parent
  // empties handles into its whole subtree at once.
  Handle<SceneObject> h(a);
  Handle<Recorder> kid(FindObject("Kid")->GetComponent<Recorder>());
  Calls().clear();
  Destroy(a);
  Destroy(a);
  EXPECT_FALSE(h);
  EXPECT_FALSE(kid);
  EXPECT_EQ(FindObject("A"), nullptr);
  EXPECT_TRUE(Calls().empty());  // callbacks run at the flush
  EXPECT_EQ(a->Name(), "A");     // memory still valid inside this frame
  ctx.StepFrames(1);
  // The whole subtree is deactivated before anything in it is destroyed, and the second Destroy
  // adds no entries. The Recorder has frame recording on, so the lack of "A.frame" shows that a
  // destroyed object is skipped for the rest of its last frame.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.deactivate", "Kid.deactivate", "A.destroyed", "Kid.destroyed"}));
  EXPECT_EQ(ctx.runtime().Scenes().Active().ObjectCount(), 0u);
  // Going through an empty handle fails a check instead of reading freed memory.
  EXPECT_THROW(h->Name(), CheckFailure);
}

TEST_F(LifecycleTest, HandleStaysEmptyAfterItsSlotIsReused) {
  ctx.LoadScene([](Scene&) {});
  SceneObject& first = CreateObject("first");
  Handle<SceneObject> old(&first);
  // An id is a slot index plus a generation. The index may be given out again, so only the
  // generation tells the old object from the new one.
  ObjectId oldId = first.Id();
  Destroy(&first);
  ctx.StepFrames(1);
  // Make objects until one lands in the freed slot.
  SceneObject* reused = nullptr;
  // The freed slot need not be the next one used, so the loop tries up to 64 new objects before
  // the test gives up.
  for (int i = 0; i < 64 && reused == nullptr; ++i) {
    SceneObject& o = CreateObject("o");
    if (o.Id().index == oldId.index) reused = &o;
    for (auto& c : o.Components()) (void)c;
  }
  ASSERT_NE(reused, nullptr);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
  // A different generation in the same slot is what keeps the old handle from finding the new
  // object.
  EXPECT_NE(reused->Id().generation, oldId.generation);
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
  ctx.LoadScene([](Scene& s) { s.CreateObject("A"); });
  Destroy(FindObject("A"), 1.0);
  // At scale zero the five seconds simulated below add nothing to the delay.
  Time::SetTimeScale(0.0f);
  ctx.Simulate(5.0);
  EXPECT_NE(FindObject("A"), nullptr);
  Time::SetTimeScale(1.0f);
  // The delay counts 0.9 s here, still short of 1.0. The further 0.2 s makes 1.1 and the object
  // goes.
  ctx.Simulate(0.9);
  EXPECT_NE(FindObject("A"), nullptr);
  ctx.Simulate(0.2);
  EXPECT_EQ(FindObject("A"), nullptr);
}

TEST_F(LifecycleTest, FindsCoverInactiveOnlyWhenAskedAndHierarchyOrder) {
  ctx.LoadScene([](Scene& s) {
    SceneObject& root = s.CreateObject("Root");
    // The inactive child is created first on purpose. A search that forgot to skip it would return
    // "Off", while one that includes inactive objects must return it before "On".
    SceneObject& off = s.CreateObject("Off", &root.GetTransform());
    off.AddComponent<Recorder>();
    off.SetTag("Enemy");
    off.SetActive(false);
    SceneObject& on = s.CreateObject("On", &root.GetTransform());
    on.AddComponent<Recorder>();
    on.SetTag("Enemy");
  });
  EXPECT_EQ(FindObjectOfType<Recorder>()->Name(), "On");
  EXPECT_EQ(FindObjectOfType<Recorder>(true)->Name(), "Off");
  EXPECT_EQ(FindWithTag("Enemy")->Name(), "On");
  EXPECT_EQ(FindObject("Off"), nullptr);
  SceneObject* root = FindObject("Root");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // Child indices count inactive children too: 0 is "Off", 1 is "On", and 2 is out of range.
  EXPECT_EQ(root->GetTransform().GetChild(0).Owner().Name(), "Off");
  EXPECT_THROW(root->GetTransform().GetChild(2), CheckFailure);
  // Lookup by base class finds the derived component; ancestors are searched upward.
  EXPECT_NE(root->GetComponentInChildren<Component>(), nullptr);
  // The upward search begins at the object itself, so "On" finds its own component.
  EXPECT_EQ(FindObject("On")->GetComponentInParent<Recorder>()->Name(), "On");
}

namespace {
// Stops in the middle of its callback every frame. The index 5 is beyond the two items, so the
// last assignment is not reached and the field stays at 1.
class Fragile : public Component {
 public:
  int reached = 0;
  std::vector<int> items{1, 2};
  void OnFrame() override {
    reached = 1;
    int v = At(items, 5);  // fails: ends this callback only
    reached = v;
  }
};
// Created after the failing component, so its count shows that a failure does not stop the
// callbacks that follow in the same frame.
class Sturdy : public Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};
}  // namespace

TEST_F(LifecycleTest, FailedCheckEndsOnlyThatCallbackWithOneLogLine) {
  ctx.LoadScene([](Scene& s) {
    s.CreateObject("F").AddComponent<Fragile>();
    s.CreateObject("S").AddComponent<Sturdy>();
  });
  ctx.StepFrames(2);
  EXPECT_EQ(FindObject("F")->GetComponent<Fragile>()->reached, 1);
  EXPECT_EQ(FindObject("S")->GetComponent<Sturdy>()->frames, 2);
  // Two frames give two errors: the failing component is not disabled and is called again in the
  // next frame. The message has to name both the reason and the object.
  EXPECT_EQ(ctx.Errors().size(), 2u);
  EXPECT_NE(ctx.Errors()[0].find("out of range"), std::string::npos);
  EXPECT_NE(ctx.Errors()[0].find("\"F\""), std::string::npos);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPoseOrLocalPose) {
  ctx.LoadScene([](Scene&) {});
  SceneObject& p = CreateObject("P");
  p.GetTransform().SetPosition({5, 0, 0});
  p.GetTransform().SetEulerAngles({0, 90, 0});
  SceneObject& c = CreateObject("C");
  c.GetTransform().SetPosition({5, 0, 1});
  // With true the world pose is kept and the local pose is worked out anew.
  c.GetTransform().SetParent(&p.GetTransform(), true);
  EXPECT_NEAR(glm::distance(c.GetTransform().Position(), Vector3(5, 0, 1)), 0.0f, 1e-5f);
  // +90 about Y turns forward (+Z) to +X: the child sits at local -X of the parent.
  EXPECT_NEAR(glm::distance(c.GetTransform().LocalPosition(), Vector3(-1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(p.GetTransform().Forward(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
  // Detaching keeps the world pose, so the local position becomes (5, 0, 1) again, which is the
  // value the next call carries over unchanged.
  c.GetTransform().SetParent(nullptr);
  c.GetTransform().SetParent(&p.GetTransform(), false);
  // Local (5,0,1) kept: turned by the parent's 90 degrees and offset by its position.
  EXPECT_NEAR(glm::distance(c.GetTransform().Position(), Vector3(6, 0, -5)), 0.0f, 1e-4f);
  EXPECT_NEAR(QuaternionToEuler(EulerToQuaternion({10, 20, 30})).y, 20.0f, 1e-3f);
  // Angles read back from a quaternion are not negative: -10 comes back as 350.
  EXPECT_NEAR(QuaternionToEuler(EulerToQuaternion({-10, 0, 0})).x, 350.0f, 1e-3f);
}

TEST_F(LifecycleTest, LookAtFacesTheTargetEvenWithAZeroUpVector) {
  ctx.LoadScene([](Scene&) {});
  Transform& t = CreateObject("Looker").GetTransform();
  // A zero up vector gives no sideways direction to build a rotation from, so LookAt has to find
  // another and still face the target.
  t.LookAt({5, 0, 0}, Vector3(0.0f));
  EXPECT_NEAR(glm::distance(t.Forward(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
  t.LookAt({0, 10, 0});  // straight up: the world's up is parallel, another up is chosen
  EXPECT_NEAR(glm::distance(t.Forward(), Vector3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(LifecycleTest, ChangeCountRisesForEveryPoseChangeIncludingAnAncestors) {
  ctx.LoadScene([](Scene&) {});
  Transform& parent = CreateObject("P").GetTransform();
  Transform& child = CreateObject("C", &parent).GetTransform();
  Transform& grandchild = CreateObject("G", &child).GetTransform();
  // Only the difference between counts matters, so the starting value is remembered and not
  // assumed.
  auto before = grandchild.ChangeCount();
  (void)grandchild.Position();  // reading changes nothing
  EXPECT_EQ(grandchild.ChangeCount(), before);
  parent.SetPosition({1, 0, 0});
  EXPECT_GT(grandchild.ChangeCount(), before);
  before = grandchild.ChangeCount();
  (void)grandchild.Position();
  parent.SetPosition({2, 0, 0});  // again, after the cached pose was read and before
  parent.SetPosition({3, 0, 0});  // (no read in between)
  // Both moves must count even though nobody read the pose between them. A shortcut that skipped
  // descendants already marked as out of date would raise the count only once.
  EXPECT_EQ(grandchild.ChangeCount(), before + 2);
  EXPECT_FLOAT_EQ(grandchild.Position().x, 3.0f);
}
