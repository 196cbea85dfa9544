#pragma once
#include <cstddef>
#include <vector>

struct ImDrawData;
struct ImDrawList;
struct ImDrawCmd;

namespace engine {

class UiShader;

// The UI's geometry on the GPU: the vertices and indices of a frame's UI library draw data in
// one buffer each, uploaded once and drawn again every frame until the next upload, as runs
// of flat shapes and of glyphs (the overlay marks where the flat ones start and end with a
// Switch callback, see UiOverlay). Needs a current context for its whole life.
class GlUiGeometry {
 public:
  // A callback the overlay puts in its draw list with kFlat or kGlyphs as its data: the
  // commands after it are drawn with that program. Never called.
  static void Switch(const ImDrawList*, const ImDrawCmd*) {}
  static inline const char kFlat = 'f', kGlyphs = 'g';

  GlUiGeometry() = default;
  ~GlUiGeometry();
  GlUiGeometry(const GlUiGeometry&) = delete;
  GlUiGeometry& operator=(const GlUiGeometry&) = delete;

  void Upload(const ImDrawData& data);
  // Alpha-blended over the frame, no depth test; the atlas on texture unit 0.
  void Draw(const UiShader& flat, const UiShader& glyphs, unsigned atlas, int width, int height) const;

  std::size_t Uploads() const { return uploads_; }  ///< how often the geometry changed
  std::size_t Triangles() const { return indexCount_ / 3; }

 private:
  struct Run {
    std::size_t first = 0, count = 0;  // indices
    bool flat = false;
  };

  unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
  std::vector<Run> runs_;
  std::vector<unsigned> upload_;  // scratch: the indices widened and counted from the buffer's start
  std::size_t indexCount_ = 0;
  std::size_t uploads_ = 0;
};

}  // namespace engine
