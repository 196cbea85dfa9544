// The frame order and the system order, recorded: a change to either must show up here (and be
// written into the golden lists below on purpose).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "kits/tween/Tweener.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// One log shared by the probes, the sequences and the posted lambdas, so their relative order can
// be compared. It outlives a single test and has to be cleared before each stretch that is
// checked.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
void Note(std::string what) { Trace().push_back(std::move(what)); }

// Sees each system phase from the front of it (front-end systems run first).
struct PhaseProbe : RuntimeSystem {
  void OnInput() override { Note("input"); }
  void OnWorldStep(double) override { Note("world step"); }
  void OnAnimate(double) override { Note("animation"); }
  void OnPresent() override { Note("present"); }
  void OnSceneLoaded(Scene& s) override { Note("scene loaded " + s.Name()); }
  void OnSceneUnloading(Scene& s) override { Note("scene unloading " + s.Name()); }
};

// Destroyed by the probe in the first frame. Its two entries mark the point where pending
// destruction is carried out.
struct Doomed : Component {
  void OnDeactivate() override { Note("destroy flush: deactivate"); }
  void OnDestroyed() override { Note("destroy flush: destroyed"); }
};

// Takes part in every phase a component can.
struct Probe : Component {
  // Set by the scene builders after the component is added. The expected traces show the name
  // already in "one create", so the callbacks run only once the builder has set it.
  std::string name;
  // Used in the first frame only; the object is gone after that frame's flush.
  SceneObject* doomed = nullptr;
  int frames = 0;

  void OnCreate() override { Note(name + " create"); }
  void OnActivate() override { Note(name + " activate"); }
  void OnDeactivate() override { Note(name + " deactivate"); }
  void OnSceneStart() override {
    Note(name + " scene start");
    // Only the probe of the first scene starts sequences, the delayed method and the tween. The
    // second scene's trace therefore shows what is left over from the first.
    if (name != "one") return;
    StartSequence(AfterSteps());
    StartSequence(EachFrame());
    StartSequence(EndsOfFrames());
    ExposeMethod("Delayed", [] { Note("delayed call"); });
    // The tween has to be still running in the third frame, after the scene that started it is
    // gone.
    kits::Tweener::Float([] { return 0.0f; }, [](float) { Note("tween"); }, 1.0f, 10.0f);
  }
  void OnPhysicsStep() override { Note("physics callback"); }
  void OnTriggerEnter(Collider& other) override { Note("contact: trigger enter " + other.Name()); }
  void OnFrame() override {
    Note(name + " frame");
    if (name != "one") return;
    ++frames;
    // A delay of zero still does not call at once: the entry appears after the end of the frame,
    // not inside this callback.
    Invoke("Delayed", 0.0);
    // Posting from the main thread itself also queues the job, so it runs after the delayed call
    // and not here.
    Runtime::Current().MainThread().Post([] { Note("job"); });
    if (frames == 1) Destroy(doomed);
    // The switch is only requested here. The rest of this frame still runs on the old scene, and
    // unloading comes after the job.
    if (frames == 2) Runtime::Current().Scenes().Load(1);
  }
  void OnLateFrame() override { Note(name + " late"); }

  // The three sequences wait first and note afterwards, so starting them logs nothing. They loop
  // for ever and have no exit of their own; they fall silent once their object's scene is
  // unloaded.
  Sequence AfterSteps() {
    for (;;) {
      co_await AfterPhysicsStep{};
      Note("after physics step");
    }
  }
  Sequence EachFrame() {
    for (;;) {
      co_await NextFrame{};
      Note("sequence");
    }
  }
  Sequence EndsOfFrames() {
    for (;;) {
      co_await EndOfFrame{};
      Note("end of frame");
    }
  }
};

// The sphere and the trigger box are both created without a position, so they overlap from the
// start and the first physics step reports the contact. The body is kinematic so that gravity does
// not carry it out of the zone. The contact is an entry, so it is not reported again in the second
// frame.
void BuildOne(Scene& s) {
  SceneObject& probe = s.CreateObject("Probe");
  probe.AddComponent<SphereCollider>().SetRadius(0.5f);
  probe.AddComponent<Rigidbody>().SetKinematic(true);
  Probe& p = probe.AddComponent<Probe>();
  p.name = "one";
  SceneObject& zone = s.CreateObject("Zone");
  zone.AddComponent<BoxCollider>().SetTrigger(true);
  p.doomed = &s.CreateObject("Doomed");
  p.doomed->AddComponent<Doomed>();
}

void BuildTwo(Scene& s) { s.CreateObject("Probe").AddComponent<Probe>().name = "two"; }

}  // namespace

TEST(FrameOrder, TheSystemsRunInTheirWrittenOrder) {
  TestContext ctx;
  // Compares the whole list, so adding, removing or moving a system fails here.
  EXPECT_EQ(ctx.runtime().SystemNames(),
            (std::vector<std::string>{"engine::UiSystem", "kits::TouchInputSystem", "engine::PhysicsWorld",
                                      "engine::AnimationSystem", "engine::NavMesh", "kits::Tweener",
                                      "engine::AudioSystem"}));
}

// 0.03 s frames on 0.02 s steps: the first frame takes one step, the second two.
TEST(FrameOrder, EveryPhaseOfTwoFramesAndASceneSwitch) {
  TestContext ctx(0.03);
  // Must be added before the load below, or the unloading and loading entries of the first scene
  // would be missing.
  ctx.runtime().AddSystem(std::make_unique<PhaseProbe>());
  ctx.runtime().Scenes().Register(1, "two", BuildTwo);
  Trace().clear();
  ctx.LoadScene(BuildOne, 0, "one");
  EXPECT_EQ(Trace(), (std::vector<std::string>{"scene unloading (empty)", "one create", "one activate",
                                               "scene loaded one", "one scene start"}));
  Trace().clear();
  // The time left over decides the steps: 0.03 gives one step of 0.02 and leaves 0.01.
  ctx.StepFrames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "input",
                         "physics callback", "world step", "contact: trigger enter Zone", "after physics step",
                         "one frame",
                         "sequence",
                         "animation", "tween",
                         "one late",
                         "present",
                         "end of frame",
                         "delayed call",
                         "job",
                         "destroy flush: deactivate", "destroy flush: destroyed",
                     }));
  Trace().clear();
  // The 0.01 left over plus 0.03 makes 0.04, so the physics block appears twice, with the sequence
  // waiting on physics resumed after each step and not once per frame. The second scene is created
  // and started at the end of this frame but gets its first frame callback in the next.
  ctx.StepFrames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "input",
                         "physics callback", "world step", "after physics step",
                         "physics callback", "world step", "after physics step",
                         "one frame",
                         "sequence",
                         "animation", "tween",
                         "one late",
                         "present",
                         "end of frame",
                         "delayed call",
                         "job",
                         "scene unloading one", "one deactivate",
                         "two create", "two activate", "scene loaded two", "two scene start",
                     }));
  Trace().clear();
  // The two steps used up the accumulated time, so 0.03 gives one step again.
  ctx.StepFrames(1);
  // The new scene runs alone; a getter/setter tween belongs to no object and runs on.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"input", "physics callback", "world step", "two frame",
                                               "animation", "tween", "two late", "present"}));
}
