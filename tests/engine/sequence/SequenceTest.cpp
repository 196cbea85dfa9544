/*
 * Runs coroutine sequences, delayed calls, named messages and events, and checks when each one
 * resumes, fires or stops. Starting a sequence runs it at once up to its first wait, and the
 * frames stepped through ctx carry it on from there. Stepper supplies the sequences and exposed
 * methods and appends to log, which the tests compare, often by prefix because the rest is a frame
 * number or a formatted float.
 */
#include <gtest/gtest.h>

#include "engine/messaging/Event.h"
#include "engine/messaging/Messages.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// Records when each step of its sequences ran (scaled time of the frame).
class Stepper : public Component {
 public:
  std::vector<std::string> log;
  int repeats = 0;

  // The strings given here are how Invoke, InvokeRepeating and SendMessage reach these lambdas, so
  // they must match the names used in the tests. The typed form also fixes the payload a message
  // has to carry.
  Stepper() {
    ExposeMethod("Ping", [this] { log.push_back("ping@" + std::to_string(Frame())); });
    ExposeMethod("Tick", [this] { ++repeats; });
    ExposeMethod<Vector3>("ApplyForce", [this](const Vector3& v) { log.push_back("force " + std::to_string(v.x)); });
  }

  // The tag is taken by value because it is read again after the wait. The coroutine keeps its own
  // copy, whereas a reference to the caller's temporary would dangle by then.
  Sequence Waits(double seconds, std::string tag) {
    log.push_back(tag + ":begin@" + std::to_string(Frame()));
    co_await WaitSeconds{seconds};
    log.push_back(tag + ":end@" + std::to_string(Frame()));
  }
  Sequence RealWait(double seconds) {
    co_await WaitRealSeconds{seconds};
    log.push_back("real@" + std::to_string(Frame()));
  }
  Sequence Forever() {
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }
  Sequence Phases() {
    co_await AfterPhysicsStep{};
    // Inside a physics step the delta time reads as the fixed one, so the logged text tells
    // whether the sequence resumed within the step.
    log.push_back(Time::DeltaTime() == Time::FixedDeltaTime() ? "after-physics(step dt)" : "after-physics");
    co_await EndOfFrame{};
    log.push_back("end-of-frame");
  }
  Sequence StopsItself() {
    co_await NextFrame{};
    StopAllSequences();
    log.push_back("after stop");  // still finishes the step it is in
    co_await NextFrame{};
    log.push_back("never");
  }
  static std::uint64_t Frame() { return Time::FrameCount(); }
};

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.LoadScene([](Scene& s) { s.CreateObject("S").AddComponent<Stepper>(); });
    stepper = FindObject("S")->GetComponent<Stepper>();
  }
  TestContext ctx;
  Stepper* stepper = nullptr;
};

}  // namespace

TEST_F(SequenceTest, RunsToFirstWaitAtOnceAndZeroWaitStillYieldsAFrame) {
  stepper->StartSequence(stepper->Waits(0.0, "zero"));
  EXPECT_EQ(stepper->log, (std::vector<std::string>{"zero:begin@0"}));
  ctx.StepFrames(1);
  EXPECT_EQ(stepper->log.back(), "zero:end@1");
}

TEST_F(SequenceTest, ScaledWaitsFollowTheTimeScale) {
  struct Case {
    float scale;
    double simulate;
    bool done;
  };
  // The last case covers a scale that is tiny but not zero: 100 s of simulation give only 0.001 s
  // of scaled time, far short of the 1 s wait.
  for (Case c : {Case{1.0f, 1.05, true}, Case{0.0f, 100.0, false}, Case{0.00001f, 100.0, false}}) {
    SCOPED_TRACE(c.scale);
    stepper->log.clear();
    Time::SetTimeScale(c.scale);
    stepper->StartSequence(stepper->Waits(1.0, "w"));
    ctx.Simulate(c.simulate);
    // The begin line is logged at once, so two lines mean that the wait ended and one means that
    // it is still pending.
    EXPECT_EQ(stepper->log.size() == 2, c.done);
    // Ends the waits that did not finish, which could otherwise log into the next case.
    stepper->StopAllSequences();
  }
  // Real-time waits run while paused.
  Time::SetTimeScale(0.0f);
  stepper->log.clear();
  stepper->StartSequence(stepper->RealWait(0.5));
  ctx.Simulate(0.55);
  ASSERT_EQ(stepper->log.size(), 1u);
  EXPECT_EQ(stepper->log[0].rfind("real@", 0), 0u);
}

TEST_F(SequenceTest, ManyAtOnceStopOneAndDeactivationStopsForGood) {
  SequenceId a = stepper->StartSequence(stepper->Waits(0.5, "a"));
  stepper->StartSequence(stepper->Waits(0.5, "b"));
  stepper->StartSequence(stepper->Forever());
  EXPECT_EQ(stepper->RunningSequenceCount(), 3u);
  stepper->StopSequence(a);
  // Long enough for both 0.5 s waits, so the missing end of "a" can only come from stopping it.
  ctx.Simulate(0.6);
  auto ended = [&](const char* prefix) {
    return std::count_if(stepper->log.begin(), stepper->log.end(),
                         [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(ended("b:end"), 1);
  EXPECT_EQ(ended("a:end"), 0);
  stepper->Owner().SetActive(false);
  EXPECT_EQ(stepper->RunningSequenceCount(), 0u);
  auto ticks = std::count(stepper->log.begin(), stepper->log.end(), "tick");
  stepper->Owner().SetActive(true);
  ctx.StepFrames(5);
  EXPECT_EQ(std::count(stepper->log.begin(), stepper->log.end(), "tick"), ticks);  // not restarted
  // Starting on an inactive object is refused.
  stepper->Owner().SetActive(false);
  // A refused start returns an id that tests as false.
  EXPECT_FALSE(stepper->StartSequence(stepper->Forever()));
  EXPECT_TRUE(ctx.Logged("inactive"));
}

TEST_F(SequenceTest, AfterPhysicsStepAndEndOfFrameResumptionPoints) {
  stepper->StartSequence(stepper->Phases());
  ctx.StepFrames(3);  // the first step is due in frame 2
  EXPECT_EQ(stepper->log, (std::vector<std::string>{"after-physics(step dt)", "end-of-frame"}));
}

TEST_F(SequenceTest, SequenceThatStopsItselfFinishesItsStepOnly) {
  stepper->StartSequence(stepper->StopsItself());
  // Enough frames for the second wait to come due, so the absence of "never" shows that the
  // sequence was dropped there.
  ctx.StepFrames(3);
  EXPECT_EQ(stepper->log, (std::vector<std::string>{"after stop"}));
  EXPECT_EQ(stepper->RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsStackFireWhileInactiveRepeatAndCancel) {
  stepper->Invoke("Ping", 1.0);
  // A second call under the same name adds to the first and does not replace it, so two pings are
  // expected.
  stepper->Invoke("Ping", 1.0);
  // Unlike sequences, delayed calls outlast deactivation: both still fire while the object is off.
  stepper->Owner().SetActive(false);
  ctx.Simulate(1.1);
  EXPECT_EQ(std::count_if(stepper->log.begin(), stepper->log.end(),
                          [](const std::string& s) { return s.rfind("ping", 0) == 0; }),
            2);
  stepper->Owner().SetActive(true);
  stepper->InvokeRepeating("Tick", 0.0, 0.5);
  ctx.StepFrames(1);
  EXPECT_EQ(stepper->repeats, 1);  // first call at once (this frame)
  ctx.Simulate(1.0);
  // The first call plus two more, 0.5 s and 1.0 s later.
  EXPECT_EQ(stepper->repeats, 3);
  EXPECT_TRUE(stepper->IsInvoking("Tick"));
  stepper->CancelInvoke("Tick");
  ctx.Simulate(2.0);
  EXPECT_EQ(stepper->repeats, 3);
  // Paused time stalls them; destroying the component kills them.
  Time::SetTimeScale(0.0f);
  stepper->Invoke("Tick", 0.1);
  ctx.Simulate(1.0);
  EXPECT_EQ(stepper->repeats, 3);
  // The scale returns to 1 so that the stalled call would come due in the next second. Destroying
  // its component must have dropped it first.
  Time::SetTimeScale(1.0f);
  Destroy(&stepper->Owner());
  ctx.Simulate(1.0);
  // Asked of the runtime, since stepper must not be touched once its object is destroyed.
  EXPECT_EQ(ctx.runtime().Delayed().PendingCount(), 0u);
}

TEST_F(SequenceTest, NamedMessagesNeedNoReceiverAndGoUpThroughAncestors) {
  SceneObject& child = CreateObject("Child", &stepper->GetTransform());
  // The parent does expose ApplyForce, so the empty log shows that plain SendMessage stays on the
  // object it is given.
  SendMessage(child, "ApplyForce", std::any(Vector3(2, 0, 0)));  // nobody on the child: nothing
  EXPECT_TRUE(stepper->log.empty());
  SendMessageUpwards(child, MessageName<Vector3>{"ApplyForce"}, Vector3(3, 0, 0));
  ASSERT_EQ(stepper->log.size(), 1u);
  EXPECT_EQ(stepper->log[0].substr(0, 7), "force 3");
  SendMessage(stepper->Owner(), "ApplyForce", std::any(42));  // wrong payload type: logged, contained
  EXPECT_TRUE(ctx.Logged("wrong type"));
}

TEST_F(SequenceTest, EventsRunOverASnapshotAndDropDeadOwners) {
  Event<int> event;
  std::vector<std::string> seen;
  // Declared before the first handler, which captures it by reference and reads it only when the
  // event is invoked, after the token has been assigned below.
  Event<int>::Token second = 0;
  event.Subscribe([&](int v) {
    seen.push_back("first " + std::to_string(v));
    event.Unsubscribe(second);                                       // removed: skipped this time
    event.Subscribe([&](int w) { seen.push_back("late " + std::to_string(w)); });  // next time
  });
  second = event.Subscribe([&](int) { seen.push_back("second"); });
  SceneObject& owner = CreateObject("Owner");
  event.Subscribe([&](int) { seen.push_back("owned"); }, &owner);
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "owned"}));
  // No frame runs before the next Invoke, so the owned handler has to drop out as soon as its
  // owner is destroyed.
  Destroy(&owner);
  seen.clear();
  event.Invoke(2);
  // The first handler subscribes another "late" on this round too, but only the one from the
  // previous round runs, hence a single "late 2".
  EXPECT_EQ(seen, (std::vector<std::string>{"first 2", "late 2"}));
}
