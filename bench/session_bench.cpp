// The city scene on the virtual clock: the robot walks and transforms through its forms while
// the traffic fills the streets. Reports the mean and 99th-percentile cost of one frame
// (goal: p99 under 1 ms on one core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/BuildList.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Clock.h"
#include "game/session/MainManager.h"
#include "game/shell/MainMenuManager.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/systems/StandardSystems.h"

namespace {

void BM_CityFrame(benchmark::State& state) {
  constexpr int kFrames = 10000;
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  std::vector<double> costs;
  costs.reserve(kFrames);
  for (auto _ : state) {
    state.PauseTiming();
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>());
    kits::RegisterStandardSystems(runtime);
    runtime.GetServices().Set<engine::PersistentStore>(
        std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
    game::MainMenuManager::modeIndex = 0;
    game::MainMenuManager::LevelNum = 3;
    content::RegisterBuildList(runtime.Scenes());
    runtime.Start(2);
    runtime.RunSeconds(5.0);  // intro over, objective closed, traffic coming
    game::MainManager& main = *game::MainManager::instance;
    costs.clear();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) {
      // Every 4 s: a few seconds of walking in a circle, then a truck round trip.
      const int phase = frame % 240;
      if (phase == 0 && main.currentState == game::playerstate::robot) {
        if (auto* walker = main.CurrentRobot()->GetComponent<kits::ThirdPersonController>()) {
          walker->SetMoveOverride({0.4f, 1.0f}, frame % 480 == 0);
        }
      }
      if (phase == 150 && main.currentState == game::playerstate::robot) main.TransformToCar();
      if (phase == 210 && main.currentState == game::playerstate::monsterTruck) main.TransformToRobot();
      const auto start = std::chrono::steady_clock::now();
      runtime.RunFrame();
      costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.PauseTiming();
    runtime.Scenes().UnloadAll();
    state.ResumeTiming();
  }
  std::vector<double> sorted = costs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0.0;
  for (double c : costs) sum += c;
  state.counters["mean_ms"] = sum / static_cast<double>(costs.size());
  state.counters["p99_ms"] = sorted[static_cast<std::size_t>(static_cast<double>(sorted.size()) * 0.99)];
  state.counters["max_ms"] = sorted.back();
}
BENCHMARK(BM_CityFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
