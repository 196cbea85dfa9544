// Runtime core costs: frame dispatch, sequence resumption, template spawn + destroy.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "kits/systems/StandardSystems.h"

using namespace engine;

namespace {

// Measures three engine costs with components that do almost nothing, so the time left is the
// engine's own. Each benchmark builds a fresh runtime, registers the systems and scene 0, starts
// it, and only then enters the timed loop. Items processed are set to callbacks, resumptions or
// copies, which makes the reported rate a cost per unit.
class EmptyFrame : public Component {
 public:
  void OnFrame() override {}
};

class Looper : public Component {
 public:
  Sequence Loop() {
    // Never finishes, so the number of live sequences stays at n and each one has work in every
    // frame.
    for (;;) co_await NextFrame{};
  }
};

void BM_FrameDispatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Runtime runtime;
  kits::RegisterStandardSystems(runtime);
  runtime.Scenes().Register(0, "bench", [n](Scene& s) {
    for (int i = 0; i < n; ++i) s.CreateObject("c").AddComponent<EmptyFrame>();
  });
  runtime.Start(0);
  // Lets first-frame work finish before timing starts.
  runtime.RunFrames(2);
  for (auto _ : state) runtime.RunFrame();
  // items = component callbacks; ns per component = 1e9 / items_per_second (goal < 20 ns)
  state.SetItemsProcessed(state.iterations() * n);
}
// At the goal of 20 ns per callback, 10,000 components make 200 us per iteration.
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResumeSequences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Runtime runtime;
  kits::RegisterStandardSystems(runtime);
  runtime.Scenes().Register(0, "bench", [](Scene& s) { s.CreateObject("owner").AddComponent<Looper>(); });
  runtime.Start(0);
  Looper* looper = FindObject("owner")->GetComponent<Looper>();
  // All n sequences belong to one component, so the figure reflects resumption and not component
  // count.
  for (int i = 0; i < n; ++i) looper->StartSequence(looper->Loop());
  runtime.RunFrames(2);
  for (auto _ : state) runtime.RunFrame();  // every frame resumes all n (goal < 1 ms)
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpawnDestroyTemplate(benchmark::State& state) {
  Runtime runtime;
  kits::RegisterStandardSystems(runtime);
  runtime.Templates().Register("ten", [](SceneObject& root) {
    root.AddComponent<EmptyFrame>();
    Transform* parent = &root.GetTransform();
    for (int i = 0; i < 9; ++i) {
      SceneObject& child = root.GetScene().CreateObject("part", parent);
      child.AddComponent<EmptyFrame>();
      // The parent moves down after every third part: parts 0-2 hang from the root, 3-5 from part
      // 2 and 6-8 from part 5. That makes ten objects on four levels.
      if (i % 3 == 2) parent = &child.GetTransform();
    }
  });
  runtime.Scenes().Register(0, "bench", [](Scene&) {});
  runtime.Start(0);
  const int batch = 100;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) Destroy(&Spawn("ten"));
    // No frame runs in this loop, so pending destroys and starts are flushed by hand once per
    // batch of 100; otherwise they would pile up.
    runtime.FlushDestroyed();
    runtime.FlushStarts();
  }
  // items = copies spawned and destroyed; goal < 20 us each (over 50k/s)
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_SpawnDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
