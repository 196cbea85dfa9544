#pragma once
#include <string>

struct ImDrawList;
struct ImDrawCmd;

namespace engine {

// A shader for the UI's untextured shapes (panels, bars, icons): vertex colour only. The UI
// library's own shader samples the font texture for every pixel, white ones included, and
// on a software rasteriser that lookup is a good part of a panel's cost. Switched to inside
// the library's draw list with a callback, so the shapes stay in its one vertex buffer.
class UiFlatShader {
 public:
  explicit UiFlatShader(std::string glslVersion) : glslVersion_(std::move(glslVersion)) {}
  ~UiFlatShader();
  UiFlatShader(const UiFlatShader&) = delete;
  UiFlatShader& operator=(const UiFlatShader&) = delete;

  // Draw list callback: use this shader for the commands that follow (until the library's
  // reset callback). Built on first use, with the library's attribute locations.
  static void Use(const ImDrawList* list, const ImDrawCmd* command);

 private:
  bool Build(unsigned libraryProgram);

  std::string glslVersion_;
  unsigned program_ = 0;
  int projection_ = -1;
  bool failed_ = false;
};

}  // namespace engine
