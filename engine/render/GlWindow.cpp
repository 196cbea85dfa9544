/*
 * Opens an SDL window with a GL context, falling back from a multisampled frame buffer to a plain
 * one, and reads the finished frame back. Open makes the window and context as a pair and hands
 * them to the object only once both exist, so the destructor can assume they do. What the driver
 * really granted, samples and API, is asked of the context afterwards rather than taken from the
 * settings. Each successful start of SDL's video subsystem is matched by one quit, in Open on
 * failure or in the destructor.
 */
#include "engine/render/GlWindow.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <SDL.h>

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The class stores plain void pointers, which keeps SDL's types out of its header.
SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void AskForContext(const GlWindow::Settings& settings, int multisamples) {
  if (settings.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 0 ? multisamples : 0);
}

// Needs a current context, since the renderer's name can only be asked of one.
bool SoftwareRasteriser() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string_view name = renderer != nullptr ? renderer : "";
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(software) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const Settings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Multisampling first; a driver without multisampled frame buffers fails the window or the
  // context, and then a plain one is made instead.
  std::vector<int> tries{std::max(settings.multisamples, 0)};
  // A request for 4 samples gives the tries 4 and 0; a request for 0 or less gives a single plain
  // try.
  if (tries.front() > 0) tries.push_back(0);
  for (int samples : tries) {
    // Set again for each try, because the attributes stay in force and would otherwise still ask
    // for samples.
    AskForContext(settings, samples);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (window == nullptr) {
      error = SDL_GetError();
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
      error = SDL_GetError();
      SDL_DestroyWindow(window);
      continue;
    }
    SDL_GL_MakeCurrent(window, context);
    // Whether the rasteriser is software shows only once a context is current, so this pair is
    // thrown away and the next try made. The plain try has 0 samples and cannot be turned down
    // here.
    if (samples > 0 && !settings.multisampleInSoftware && SoftwareRasteriser()) {
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      continue;
    }
    // An earlier try may have left its reason in error although this one worked.
    error.clear();
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // The driver may grant another number of samples than was asked for, so the real one is read
    // back. A value of 1 is reported as 0, not multisampled.
    GLint got = 0;
    glGetIntegerv(GL_SAMPLES, &got);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version != nullptr && std::string_view(version).find("OpenGL ES") != std::string_view::npos;
    Log::Info(std::string("window: ") + (version != nullptr ? version : "unknown GL") + ", " +
              std::to_string(got > 1 ? got : 0) + " samples per pixel");
    return std::unique_ptr<GlWindow>(new GlWindow(window, context, got > 1 ? got : 0, es));
  }
  // Reached when every try failed; error keeps the reason from the last failure.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

GlWindow::~GlWindow() {
  // The context goes before the window it was made for, and the video subsystem last.
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(AsWindow(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::Swap() { SDL_GL_SwapWindow(AsWindow(window_)); }

int GlWindow::Width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(AsWindow(window_), &w, &h);
  return w;
}

int GlWindow::Height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(AsWindow(window_), &w, &h);
  return h;
}

int GlWindow::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
  return w;
}

int GlWindow::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
  return h;
}

std::uint32_t GlWindow::WindowId() const { return SDL_GetWindowID(AsWindow(window_)); }

std::vector<std::uint8_t> GlWindow::ReadPixels(int& width, int& height) const {
  width = DrawableWidth();
  height = DrawableHeight();
  std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Swapping leaves the back buffer's contents undefined, so pixels have to be read after drawing
  // and before Swap.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom; images count from the top.
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    // With a height of 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row) * (height - 1 - y), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(row) * y);
  }
  return topDown;
}

}  // namespace engine
