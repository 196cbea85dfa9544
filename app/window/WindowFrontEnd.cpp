/*
 * Opens a window with its renderer, input mapper and, unless a screenshot is wanted, sound output,
 * then loops until something asks it to stop. Each turn feeds the pending events to the input
 * state, steps the runtime, builds a render frame from the resulting world, shows the picture
 * drawn a turn earlier and draws the new one. Window, renderer and mapper live only as long as the
 * run, while the runtime and its audio system outlive it.
 */
#include "app/window/WindowFrontEnd.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/FrontEndFrame.h"
#include "app/window/SdlInputMapper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Runtime.h"

namespace app {
namespace {

void AddDebugBadge(engine::UiDrawList& list) {
  list.AddQuad({{{10.0f, 10.0f}, {250.0f, 38.0f}}, {0.0f, 0.0f, 0.0f, 0.6f}, "", 1.0f, 4.0f});
  list.AddText({{{18.0f, 10.0f}, {250.0f, 38.0f}}, "physics debug view (F1)", 16.0f, {0.4f, 1.0f, 0.4f, 1.0f}});
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(engine::Runtime& runtime, WindowOptions options)
    : runtime_(runtime), options_(std::move(options)) {}

int WindowFrontEnd::Run() {
  bool screenshot = !options_.screenshotPath.empty();
  long frameLimit = options_.frames;
  // A screenshot needs at least one finished frame, so the default of -1 becomes 1, while a limit
  // of 30 stays 30.
  if (screenshot && frameLimit < 1) frameLimit = 1;

  std::string error;
  engine::GlWindow::Settings settings;
  settings.title = options_.title;
  settings.width = options_.width;
  settings.height = options_.height;
  settings.vsync = !screenshot;
  settings.gles = options_.gles;
  if (options_.aa != engine::AntiAliasing::Auto) settings.multisamples = 0;
  std::unique_ptr<engine::GlWindow> window = engine::GlWindow::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "ironfold: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  // Declared after the window so that it is destroyed first, while the window still exists.
  engine::GlRenderer renderer;
  renderer.SetAntiAliasing(options_.aa);
  if (!renderer.Init(error)) {
    std::fprintf(stderr, "ironfold: cannot start the renderer: %s\n", error.c_str());
    return 1;
  }
  engine::Log::Info("anti-aliasing: " + renderer.AntiAliasingInUse());
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no controller support is not an error

  // Sound: a screenshot run stays silent, so it needs no sound device.
  engine::AudioSystem* audio = &runtime_.System<engine::AudioSystem>();
  if (!screenshot) audio->SetOutput(engine::SdlAudioOutput::Open());

  SdlInputMapper mapper;
  engine::InputState& input = engine::InputState::Current();
  // Set once by hand, since later updates come only with size-change events.
  input.SetScreenSize(window->Width(), window->Height());
  input.SetTouchScreen(SDL_GetNumTouchDevices() > 0);  // touch hints only where a finger plays

  int exitCode = 0;
  bool quit = false;
  // A frame is shown once the next one is simulated and built: the rasteriser finishes the
  // drawn frame meanwhile, and the swap then seldom waits for it.
  bool drawnUnshown = false;
  // Counting from 1 makes `frame` the number of frames run, so a limit of 3 draws frames 1, 2 and
  // 3. Setting `quit` inside a turn still lets that turn finish and draw.
  for (long frame = 1; !quit; ++frame) {
    // The same frame step as headless: a new input frame, this frame's window events, the runtime.
    RunFrontEndFrame(runtime_, [&](engine::InputState&) {
      SDL_Event e;
      while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          input.SetScreenSize(window->Width(), window->Height());
        }
        mapper.Handle(e, input, window->Width(), window->Height());
      }
      // Read after the queue is drained, so a press among this turn's events counts in this turn.
      if (input.GetKeyDown("F1")) debugView_ = !debugView_;
    });
    mapper.ApplyOutputs(input);

    std::vector<engine::DebugLine> lines;
    if (debugView_ && options_.debugLines) lines = options_.debugLines();
    const engine::UiDrawList* ui = options_.uiSource ? options_.uiSource() : nullptr;
    engine::UiDrawList withBadge;
    if (debugView_) {
      // The source's list is const, so the badge goes onto a copy, or stands alone when there is
      // no UI.
      if (ui != nullptr) withBadge = *ui;
      AddDebugBadge(withBadge);
      ui = &withBadge;
    }
    int width = window->DrawableWidth(), height = window->DrawableHeight();
    engine::RenderFrame drawing =
        engine::RenderFrameBuilder::Build(engine::RenderWorld::Current(), width, height, debugView_ ? &lines : nullptr);
    // Turn 1 has nothing to show yet; turn 2 shows picture 1 and then draws picture 2.
    if (drawnUnshown) window->Swap();
    renderer.Draw(drawing, ui, width, height);
    drawnUnshown = true;

    if (screenshot && frame >= frameLimit) {
      int w = 0, h = 0;
      // Read before any swap, because a swap leaves the back buffer's contents undefined.
      std::vector<std::uint8_t> pixels = window->ReadPixels(w, h);
      if (engine::Screenshot::SavePng(options_.screenshotPath, w, h, pixels)) {
        engine::Log::Info("screenshot saved (" + std::to_string(w) + "x" + std::to_string(h) + ")");
      } else {
        std::fprintf(stderr, "ironfold: cannot write the screenshot file\n");
        exitCode = 1;
      }
      break;
    }

    // Tested after drawing, so a limit of 0 still runs one frame.
    if (frameLimit >= 0 && frame >= frameLimit) quit = true;
    if (options_.seconds >= 0.0 && runtime_.TimeNow().realTime >= options_.seconds) quit = true;
    if (runtime_.QuitRequested()) quit = true;
  }
  // The last picture drawn is still waiting, also after the screenshot's break.
  if (drawnUnshown) window->Swap();
  // The runtime's audio system lives on, so it must let go of the output before SDL shuts down.
  audio->SetOutput(nullptr);
  return exitCode;
}

int RunWindow(engine::Runtime& runtime, const WindowOptions& options) {
  int code = WindowFrontEnd(runtime, options).Run();
  SDL_Quit();  // after the window, renderer and devices are gone; also frees SDL's system-bus link
  return code;
}

}  // namespace app
