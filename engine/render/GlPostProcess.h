#pragma once
#include <map>
#include <string>

#include "engine/render/ImageFilters.h"

namespace engine {

// The one full-screen pass from the offscreen scene to the window: the edge filter that
// smooths stair steps where multisampling is missing, and the camera's image filters (water
// fog, focus blur, radial blur) in the same pass, so a frame pays one extra pass whatever is on.
// Each combination is its own small program, built when first needed. Needs a current context
// for its whole life.
class GlPostProcess {
 public:
  GlPostProcess() = default;
  ~GlPostProcess();
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;

  // Builds the plain edge-filter program now, so a broken shader shows at start.
  bool Init(const std::string& header, std::string& error);
  // Draws the scene texture over the bound frame buffer's width x height (depth test off).
  // time: seconds, for the water's waves.
  void Draw(unsigned sceneTexture, int width, int height, bool smoothEdges, const ImageFilters& filters, float time);

 private:
  struct Program {
    unsigned id = 0;
    int scene = -1, texel = -1, time = -1, aspect = -1;
  };
  const Program* ProgramFor(bool smoothEdges, const ImageFilters& filters);

  std::string header_;
  std::string error_;  // why the last program failed to build
  std::map<int, Program> programs_;
  unsigned vao_ = 0;
};

}  // namespace engine
