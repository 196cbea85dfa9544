// Window renderer cost: a city of greybox primitives and 200 UI elements per frame at 1280x720,
// then the game's own city (lit, fogged, under its sky) at 1280x720 and 1920x1080,
// on whatever GL the machine has (Mesa's software renderer in CI). Without a display it renders
// through SDL's offscreen driver.
//
//   bench_render_bench              500, 2,000 and 8,000 primitives, then the city
//   bench_render_bench 3000 12000   the given primitive counts
//   --ui N                          N UI elements instead of 200
//   --screenshot PREFIX             save each case's last frame as PREFIX-NAME-HEIGHT.png
//   --no-city, --city-only          leave out the game's city (at 1280x720 and 1920x1080), or
//                                   run only it
//   --moving PERCENT                that share of the primitives turns every frame (default 0)
//   --seconds S                     time each case for S seconds (default 3)
//   --gles                          open an OpenGL ES 3.0 context
//   --msaa                          multisample even on a software rasteriser
//   --no-msaa                       do not ask for a multisampled frame buffer
//   --aa auto|post|off              anti-aliasing as the game's flag (default auto: multisampling
//                                   where offered, else the post-process edge filter)
//
// One line per case: render primitives=N ui=200 size=1280x720 aa=MODE fps=F, what was drawn (objects,
// static batches, instances), then where a frame's time goes in milliseconds: the runtime's
// frame, building the draw list, the GL calls (the software rasteriser sets triangles up here;
// also as this thread's processor time), the swap of the frame before (with the rasteriser's
// wait for what it had left of it: frames are shown once the next is built, as in the game); last the
// processor time of all the program's threads (the rasteriser's included) per frame, which
// tells the work apart from a busy machine's waiting.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/BuildList.h"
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
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Clock.h"
#include "game/shell/MainMenuManager.h"
#include "engine/ui/UiDrawList.h"
#include "kits/systems/StandardSystems.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Turns its object a little every frame, as traffic and characters keep moving.
class Spinner : public Component {
 public:
  void OnFrame() override { GetTransform().Rotate(Vector3(0.0f, 1.0f, 0.0f)); }
};

void BuildCity(Scene& s, int primitives, int movingPercent) {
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
    if ((i * 37) % 100 < movingPercent) o.AddComponent<Spinner>();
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

struct Options {
  std::vector<int> counts;
  int movingPercent = 0;
  double seconds = 3.0;
  bool gles = false;
  bool msaa = true;
  bool msaaInSoftware = false;
  AntiAliasing aa = AntiAliasing::Auto;
  int uiElements = 200;
  std::string screenshot;  // the last frame of each case, as PREFIX-NAME-HEIGHT.png
  bool city = true;
  bool onlyCity = false;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--moving" && i + 1 < argc) {
      o.movingPercent = std::atoi(argv[++i]);
    } else if (a == "--seconds" && i + 1 < argc) {
      o.seconds = std::atof(argv[++i]);
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (a == "--ui" && i + 1 < argc) {
      o.uiElements = std::atoi(argv[++i]);
    } else if (a == "--no-city") {
      o.city = false;
    } else if (a == "--city-only") {
      o.counts.clear();
      o.onlyCity = true;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--msaa") {
      o.msaaInSoftware = true;
    } else if (a == "--no-msaa") {
      o.msaa = false;
    } else if (a == "--aa" && i + 1 < argc && ParseAntiAliasing(argv[i + 1], o.aa)) {
      ++i;
    } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
      o.counts.push_back(std::atoi(a.c_str()));
    } else {
      std::fprintf(stderr,
                   "usage: bench_render_bench [PRIMITIVES...] [--moving PERCENT] [--ui N] [--seconds S] [--screenshot PREFIX] [--no-city|--city-only] [--gles] "
                   "[--msaa|--no-msaa] [--aa auto|post|off]\n");
      return false;
    }
  }
  if (o.counts.empty() && !o.onlyCity) o.counts = {500, 2000, 8000};
  return true;
}

// This thread's processor time: unlike the wall clock it holds up on a busy machine, and the
// software rasteriser sets triangles up on the calling thread.
double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }

// One case: what it is called on its line, the window size, the UI elements drawn over it and
// the runtime it times (a grid of primitives, or the game's city).
struct Case {
  std::string label;  // "primitives=N" or "scene=city"
  int width = kWidth, height = kHeight;
  int uiElements = 0;
  int moving = 0;
};

// Times frames of the runtime's scene.
void TimeFrames(GlWindow& window, GlRenderer& renderer, Runtime& runtime, const Case& c, const Options& options) {
  const int kWidth = c.width, kHeight = c.height;
  const std::string name = c.label.substr(c.label.find('=') + 1);
  UiDrawList ui = BuildUi(c.uiElements);

  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  double run = 0, build = 0, draw = 0, drawCpu = 0, swap = 0;
  std::size_t drawn = 0, batches = 0, instances = 0, triangles = 0;
  long frames = 0;
  // The first frames settle what the renderer keeps between frames; they are not timed.
  const long warmUp = 60;
  Clock::time_point start{};
  double processStart = 0.0;
  for (long i = 0;; ++i) {
    if (i == warmUp) {
      start = Clock::now();
      processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    }
    auto t0 = Clock::now();
    if (i > warmUp && ms(start, t0) >= options.seconds * 1000.0) {
      if (!options.screenshot.empty()) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels = window.ReadPixels(w, h);
        Screenshot::SavePng(options.screenshot + "-" + name + "-" + std::to_string(kHeight) + ".png", w, h, pixels);
      }
      break;
    }
    runtime.RunFrame();
    auto t1 = Clock::now();
    RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), kWidth, kHeight);
    auto t2 = Clock::now();
    // As the game's window does: the last frame is shown once this one is built.
    if (i > 0) window.Swap();
    auto t3 = Clock::now();
    const double cpu0 = ThreadCpuMs();
    renderer.Draw(frame, &ui, kWidth, kHeight);
    const double cpu1 = ThreadCpuMs();
    auto t4 = Clock::now();
    if (i < warmUp) continue;
    drawn = frame.InstanceCount();
    batches = frame.staticDraws.size();
    instances = 0;
    triangles = frame.staticIndices.size() / 3;  // dynamic ones counted before their far sides go
    for (const RenderFrame::MeshInstances& group : frame.instances) {
      instances += group.items.size();
      triangles += group.items.size() * group.mesh->TriangleCount();
    }
    ++frames;
    run += ms(t0, t1);
    build += ms(t1, t2);
    swap += ms(t2, t3);
    draw += ms(t3, t4);
    drawCpu += cpu1 - cpu0;
  }
  const double elapsed = ms(start, Clock::now());
  const double processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart;
  const auto n = static_cast<double>(frames);
  std::printf(
      "render %s ui=%d size=%dx%d aa=%s fps=%.1f moving=%d%% drawn=%zu batches=%zu instances=%zu "
      "triangles=%zu run_ms=%.2f build_ms=%.2f draw_ms=%.2f draw_cpu_ms=%.2f swap_ms=%.2f "
      "all_threads_cpu_ms=%.2f\n",
      c.label.c_str(), c.uiElements, kWidth, kHeight, renderer.AntiAliasingInUse().c_str(), n * 1000.0 / elapsed, c.moving, drawn, batches, instances,
      triangles, run / n, build / n, draw / n, drawCpu / n, swap / n, processCpu / n);
  std::fflush(stdout);
}

void RunPrimitives(GlWindow& window, GlRenderer& renderer, int primitives, const Options& options) {
  Runtime runtime;
  kits::RegisterStandardSystems(runtime);
  InputState::Current().SetScreenSize(kWidth, kHeight);
  const int moving = options.movingPercent;
  runtime.Scenes().Register(0, "city", [primitives, moving](Scene& s) { BuildCity(s, primitives, moving); });
  runtime.Start(0);
  TimeFrames(window, renderer, runtime,
             {"primitives=" + std::to_string(primitives), kWidth, kHeight, options.uiElements, moving}, options);
}

// The game's city as the menu loads it, past its intro, seen from the player's camera.
void RunCity(GlWindow& window, GlRenderer& renderer, const Options& options) {
  Runtime runtime{std::make_unique<VirtualClock>()};
  kits::RegisterStandardSystems(runtime);
  runtime.GetServices().Set<PersistentStore>(std::shared_ptr<PersistentStore>(PersistentStore::InMemory()));
  InputState::Current().SetScreenSize(window.Width(), window.Height());
  game::MainMenuManager::modeIndex = 0;
  game::MainMenuManager::LevelNum = 1;
  content::RegisterBuildList(runtime.Scenes());
  runtime.Start(2);
  runtime.RunSeconds(5.0);
  TimeFrames(window, renderer, runtime, {"scene=city", window.Width(), window.Height(), 0, 0}, options);
  runtime.Scenes().UnloadAll();
}

// A window of the given size with a renderer in it; false when either could not start.
struct Screen {
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<GlRenderer> renderer;

  bool Open(int width, int height, const Options& options) {
    renderer.reset();
    window.reset();
    std::string error;
    GlWindow::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.resizable = false;
    settings.gles = options.gles;
    settings.multisamples = options.msaa && options.aa == AntiAliasing::Auto ? settings.multisamples : 0;
    settings.multisampleInSoftware = options.msaaInSoftware;
    window = GlWindow::Open(settings, error);
    if (!window) {
      std::fprintf(stderr, "bench_render_bench: no GL window: %s\n", error.c_str());
      return false;
    }
    renderer = std::make_unique<GlRenderer>();
    renderer->SetAntiAliasing(options.aa);
    if (!renderer->Init(error)) {
      std::fprintf(stderr, "bench_render_bench: the renderer did not start: %s\n", error.c_str());
      return false;
    }
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::SetMinimumLevel(LogLevel::Warning);
  Screen screen;
  if (!options.counts.empty() || options.city) {
    if (!screen.Open(kWidth, kHeight, options)) return 1;
    std::fprintf(stderr, "context: %s, %d samples per pixel, anti-aliasing %s\n",
                 screen.window->IsEs() ? "OpenGL ES" : "OpenGL core", screen.window->Multisamples(),
                 screen.renderer->AntiAliasingInUse().c_str());
  }
  for (int count : options.counts) RunPrimitives(*screen.window, *screen.renderer, count, options);
  if (options.city) {
    RunCity(*screen.window, *screen.renderer, options);
    if (!screen.Open(1920, 1080, options)) return 1;
    RunCity(*screen.window, *screen.renderer, options);
  }
  return 0;
}
