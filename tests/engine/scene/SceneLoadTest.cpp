/*
 * Tests how one scene replaces another and how frame time is turned into physics steps. The load
 * tests register three small scenes and change between them by index, by name, at once or in the
 * background, using marker objects and the callback log to see which scene is alive. The time
 * tests count physics callbacks while the virtual clock is given chosen frame lengths. Apart from
 * LoadNow, a requested load needs at least one stepped frame before it shows.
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

// Filled in by Loader straight after its load request, since the test itself can only look once
// the frame is over.
bool g_sawOldSceneAfterLoad = false;

// Loads another scene from its frame callback and keeps looking at the old one.
class Loader : public Component {
 public:
  int target = 1;
  // Limits the component to one request, so later frames do not ask for another load.
  bool once = false;
  void OnFrame() override {
    if (once) return;
    once = true;
    Runtime::Current().Scenes().Load(target);
    g_sawOldSceneAfterLoad = FindObject("Marker0") != nullptr && Runtime::Current().Scenes().ActiveIndex() == 0;
    Calls().push_back("after load call");
  }
};

// Stands for game state held in a static: loading a scene must leave it as it was.
int g_staticCarriesOver = 0;

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    g_staticCarriesOver = 0;
    auto& scenes = ctx.runtime().Scenes();
    scenes.Register(0, "zero", [](Scene& s) {
      s.CreateObject("Marker0").AddComponent<Recorder>().recordFrames = false;
      s.CreateObject("L").AddComponent<Loader>();
    });
    scenes.Register(1, "one", [](Scene& s) { s.CreateObject("Marker1").AddComponent<Recorder>().recordFrames = false; });
    scenes.Register(2, "two", [](Scene& s) { s.CreateObject("Marker2"); });
  }
  TestContext ctx;
};

}  // namespace

TEST_F(LoadTest, SynchronousLoadTakesEffectAfterTheCallbackAndUnloadRunsCallbacks) {
  ctx.runtime().Start(0);
  // Created outside a scene builder, so its start is still pending and comes first in the log of
  // the next frame.
  SceneObject& keeper = CreateObject("Keeper");
  keeper.AddComponent<Recorder>().recordFrames = false;
  SurviveLoads(keeper);
  Time::SetTimeScale(0.5f);
  g_staticCarriesOver = 7;
  Calls().clear();
  ctx.StepFrames(1);
  EXPECT_TRUE(g_sawOldSceneAfterLoad);  // code after the load call still sees the old scene
  EXPECT_EQ(ctx.runtime().Scenes().ActiveIndex(), 1);
  // The old scene is fully taken down before the new one is created, and all of it follows the
  // callback that asked. The keeper shows no deactivation, since it was moved out of the scene
  // being unloaded.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Keeper.start", "after load call", "Marker0.deactivate", "Marker0.destroyed",
                                               "Marker1.create", "Marker1.activate", "Marker1.start"}));
  EXPECT_NE(FindObject("Keeper"), nullptr);  // the survive-loads scene is searched too
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);  // a load does not reset the time scale
  EXPECT_EQ(g_staticCarriesOver, 7);
}

TEST_F(LoadTest, ReloadAndByNameAndUnknownScenes) {
  // LoadNow needs no frame; the loads by name or index that follow wait for the step.
  ctx.runtime().Scenes().LoadNow(2);
  ctx.runtime().Scenes().Load("one");
  ctx.StepFrames(1);
  EXPECT_EQ(ctx.runtime().Scenes().ActiveIndex(), 1);
  Calls().clear();
  ctx.runtime().Scenes().ReloadActive();
  ctx.StepFrames(1);
  // A reload builds the scene again from its registered function: the old marker is destroyed and
  // a new one goes through its full lifecycle.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Marker1.deactivate", "Marker1.destroyed", "Marker1.create",
                                               "Marker1.activate", "Marker1.start"}));
  // An unknown index and an unknown name are each logged as one error and leave the current scene
  // active.
  ctx.runtime().Scenes().Load(9);
  ctx.runtime().Scenes().Load("nine");
  ctx.StepFrames(1);
  EXPECT_EQ(ctx.runtime().Scenes().ActiveIndex(), 1);
  EXPECT_EQ(ctx.Errors().size(), 2u);
}

TEST_F(LoadTest, AsynchronousLoadReportsRisingProgressWhileTheOldSceneRuns) {
  ctx.runtime().Scenes().LoadNow(2);
  auto op = ctx.runtime().Scenes().LoadAsync(1);
  std::vector<float> progress{op->Progress()};
  int frames = 0;
  // The limit of 100 frames keeps a load that never completes from hanging the test.
  while (!op->IsDone() && frames < 100) {
    // Checked before each step, so the old scene has to stay up until the very frame that
    // completes the load.
    EXPECT_NE(FindObject("Marker2"), nullptr);
    ctx.StepFrames(1);
    progress.push_back(op->Progress());
    ++frames;
  }
  ASSERT_TRUE(op->IsDone());
  EXPECT_GT(frames, 2);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Progress may reach 1 only in the frame that finishes; the value before it must still be lower.
  EXPECT_LT(progress[progress.size() - 2], 1.0f);
  EXPECT_NE(FindObject("Marker1"), nullptr);
  EXPECT_EQ(FindObject("Marker2"), nullptr);
}

TEST(TimeTest, FixedStepsCatchUpWithACapAndStopAtTimeScaleZero) {
  TestContext ctx(0.1);  // slow frames: five 0.02 s steps each
  int steps = 0;
  struct Counter : Component {
    int* steps;
    void OnPhysicsStep() override {
      ++*steps;
      // Inside a physics step the delta is the fixed step; outside it is the frame's length, as
      // checked after the frames below.
      EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    }
  };
  ctx.LoadScene([&](Scene& s) { s.CreateObject("C").AddComponent<Counter>().steps = &steps; });
  ctx.StepFrames(2);
  // Two frames of 0.1 s make ten steps of 0.02 s.
  EXPECT_EQ(steps, 10);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  // Without a cap this frame would ask for 5.0 / 0.02 = 250 steps.
  static_cast<VirtualClock&>(ctx.runtime().GetClock()).SetFrameSeconds(5.0);  // a stall
  steps = 0;
  ctx.StepFrames(1);
  EXPECT_EQ(steps, TimeState::kMaxStepsPerFrame);  // capped
  Time::SetTimeScale(0.0f);
  steps = 0;
  ctx.StepFrames(3);
  EXPECT_EQ(steps, 0);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  // Unscaled time goes on while the game is paused.
  EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
}

// One stalled frame runs the step cap and drops the rest: the frame's scaled time is what was
// simulated, so game time and physics time stay together, and the drop is said once.
TEST(TimeTest, AStalledFrameRunsAtMostTheStepCapAndKeepsScaledTimeWithPhysics) {
  TestContext ctx(1.0 / 60.0);
  struct Counter : Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  Counter* counter = nullptr;
  ctx.LoadScene([&](Scene& s) { counter = &s.CreateObject("C").AddComponent<Counter>(); });
  auto& clock = static_cast<VirtualClock&>(ctx.runtime().GetClock());
  // The faster scale runs in the same context, on top of the state the first pass left behind.
  for (float scale : {1.0f, 4.0f}) {
    Time::SetTimeScale(scale);
    ctx.StepFrames(3);
    clock.SetFrameSeconds(5.0);
    counter->steps = 0;
    ctx.StepFrames(2);
    EXPECT_EQ(counter->steps, 2 * TimeState::kMaxStepsPerFrame) << "scale " << scale;
    clock.SetFrameSeconds(1.0 / 60.0);
    const TimeState& t = ctx.runtime().TimeNow();
    // The scaled delta is cut to what can be simulated: the capped steps plus a remainder of less
    // than one step.
    EXPECT_LT(t.delta, (TimeState::kMaxStepsPerFrame + 1) * t.fixedStep);
    // Scaled time is the time already simulated plus the part waiting for the next step. Dropped
    // time must appear on neither side.
    EXPECT_NEAR(t.scaledTime, t.fixedTime + t.accumulator, 1e-6);
    EXPECT_LT(t.accumulator, t.fixedStep);
    // Back at a normal pace the next frames take their steps as usual.
    counter->steps = 0;
    ctx.StepFrames(60);
    // Sixty frames of 1/60 s last one second, which makes 50 steps of 0.02 s at scale 1 and 200 at
    // scale 4. The leftover before and after can shift the count by one.
    EXPECT_NEAR(counter->steps, 60.0 / 60.0 * scale / t.fixedStep, 1.0);
  }
  int said = 0;
  for (const std::string& line : ctx.Lines()) said += line.find("physics fell behind") != std::string::npos ? 1 : 0;
  // Four stalled frames, two at each scale, still give a single log line.
  EXPECT_EQ(said, 1);
  Time::SetTimeScale(1.0f);
}

