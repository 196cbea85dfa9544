#pragma once
#include <memory>
#include <string>

namespace engine {

// The UI's two programs over one vertex layout (screen position, texture or corner
// coordinates, colour): flat shapes (panels, bars, icons) in their vertex colour, their
// rounded corners cut by the coordinates (see UiOverlay); and glyphs, the vertex colour
// masked by the font atlas's coverage. The flat one samples nothing: on a software
// rasteriser a texture lookup per pixel is a good part of a panel's cost. Needs a current
// context for its whole life.
class UiShader {
 public:
  enum class Kind { Flat, Glyphs };
  // Vertex attribute locations, for the vertex array.
  static constexpr unsigned kPosition = 0, kCoordinates = 1, kColour = 2;
  // Added to a rounded corner's coordinates (see UiOverlay), so they never meet the library's
  // white texel (somewhere in 0..1), which marks shapes drawn solid.
  static constexpr float kCornerOffset = 4.0f;

  // nullptr with the reason in error when it does not build.
  static std::unique_ptr<UiShader> Build(const std::string& glslVersion, Kind kind, std::string& error);
  ~UiShader();
  UiShader(const UiShader&) = delete;
  UiShader& operator=(const UiShader&) = delete;

  // Puts the program in use, mapping the screen's pixels (y down) onto the viewport; glyphs
  // sample texture unit 0.
  void Use(int width, int height) const;

 private:
  UiShader() = default;

  unsigned program_ = 0;
  int projection_ = -1;
};

}  // namespace engine
