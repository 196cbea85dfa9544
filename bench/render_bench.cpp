// Window renderer cost: 2,000 greybox primitives and 200 UI elements per frame at 1280x720, on
// whatever GL the machine has (Mesa's software renderer in CI). Goal: 60 frames a second.
// Without a display it renders through SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void BuildCity(Scene& s, int primitives) {
  SceneObject& cam = s.CreateObject("Cam");
  cam.GetTransform().SetPosition(Vector3(0, 28, -40));
  cam.GetTransform().LookAt(Vector3(0, 0, 25));
  cam.AddComponent<Camera>();
  s.CreateObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles(Vector3(50, -30, 0));
  auto& lamp = s.CreateObject("Lamp").AddComponent<Light>(Light::Type::Point);
  lamp.range = 20.0f;
  lamp.GetTransform().SetPosition(Vector3(0, 5, 10));
  const int columns = 50;
  for (int i = 0; i < primitives; ++i) {
    auto mesh = static_cast<PrimitiveMesh>(i % 4);  // box, sphere, capsule, cylinder
    SceneObject& o = s.CreateObject("p");
    o.GetTransform().SetPosition(Vector3((i % columns - columns / 2) * 1.6f, 0.5f, (i / columns) * 1.6f));
    o.GetTransform().SetEulerAngles(Vector3(0, static_cast<float>(i * 37 % 360), 0));
    auto& r = o.AddComponent<MeshRenderer>(mesh);
    r.GetMaterial().SetColor(Vector4(0.3f + 0.7f * static_cast<float>(i % 7) / 7.0f, 0.5f,
                                     0.3f + 0.7f * static_cast<float>(i % 5) / 5.0f, 1.0f));
  }
  SceneObject& ground = s.CreateObject("Ground");
  ground.GetTransform().SetPosition(Vector3(0, 0, 30));
  ground.GetTransform().SetLocalScale(Vector3(10, 1, 8));
  ground.AddComponent<MeshRenderer>(PrimitiveMesh::Plane);
}

UiDrawList BuildUi(int elements) {
  UiDrawList ui;
  for (int i = 0; i < elements / 2; ++i) {
    float x = static_cast<float>(20 + (i % 10) * 125), y = static_cast<float>(20 + (i / 10) * 60);
    ui.AddQuad({{{x, y}, {x + 115, y + 50}}, {0.1f, 0.1f, 0.2f, 0.7f}, "", 0.8f, 6.0f});
    ui.AddText({{{x, y}, {x + 115, y + 50}}, "Score " + std::to_string(i * 10), 18.0f, Vector4(1.0f),
                UiDrawList::Align::Center});
  }
  return ui;
}

void BM_RenderFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::SetMinimumLevel(LogLevel::Warning);
  std::string error;
  GlWindow::Settings settings;
  settings.vsync = false;
  settings.resizable = false;
  auto window = GlWindow::Open(settings, error);
  if (!window) {
    state.SkipWithError(("no GL window: " + error).c_str());
    return;
  }
  GlRenderer renderer;
  if (!renderer.Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int primitives = static_cast<int>(state.range(0));
  Runtime runtime;
  InputState::Current().SetScreenSize(kWidth, kHeight);
  runtime.Scenes().Register(0, "city", [primitives](Scene& s) { BuildCity(s, primitives); });
  runtime.Start(0);
  UiDrawList ui = BuildUi(static_cast<int>(state.range(1)));

  // Where a frame's time goes, in milliseconds: the runtime's frame, building the draw list, the
  // GL calls (the software rasteriser sets triangles up here), the swap, and waiting for the
  // rasteriser's threads to fill the pixels.
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  double run = 0, build = 0, draw = 0, swap = 0, finish = 0;
  std::size_t drawn = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    runtime.RunFrame();
    auto t1 = Clock::now();
    RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), kWidth, kHeight);
    drawn = frame.InstanceCount();
    auto t2 = Clock::now();
    renderer.Draw(frame, &ui, kWidth, kHeight);
    auto t3 = Clock::now();
    window->Swap();
    auto t4 = Clock::now();
    renderer.Finish();
    auto t5 = Clock::now();
    run += ms(t0, t1);
    build += ms(t1, t2);
    draw += ms(t2, t3);
    swap += ms(t3, t4);
    finish += ms(t4, t5);
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["run_ms"] = run / frames;
  state.counters["build_ms"] = build / frames;
  state.counters["draw_ms"] = draw / frames;
  state.counters["swap_ms"] = swap / frames;
  state.counters["finish_ms"] = finish / frames;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["drawn"] = static_cast<double>(drawn);
}
// The full frame first; then the scene alone, the UI alone and an empty frame, to see where the
// time goes.
BENCHMARK(BM_RenderFrame)
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
