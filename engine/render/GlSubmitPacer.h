#pragma once
#include <cstddef>

namespace engine {

// Hands the driver the frame in parts. A software rasteriser only starts shading what it has
// been asked to flush, so a frame sent in one piece is shaded only after all of it is sent;
// flushed every few thousand triangles, the threads shade one part while the next is sent.
// A flush on a hardware driver costs next to nothing.
class GlSubmitPacer {
 public:
  // Indices (three a triangle) sent between flushes.
  static constexpr std::size_t kIndicesPerPart = 30000;

  // Counts indices just sent; flushes once a part's worth has gone since the last flush.
  void Sent(std::size_t indices);
  // The largest piece of one draw that fits the part in progress (at least one triangle).
  std::size_t Room() const;
  void Reset() { sinceFlush_ = 0; }

 private:
  std::size_t sinceFlush_ = 0;
};

}  // namespace engine
