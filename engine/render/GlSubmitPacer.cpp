/*
 * Counts the indices sent since the last flush, to decide when to flush and how large the next
 * piece may be.
 */
#include "engine/render/GlSubmitPacer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

namespace engine {

void GlSubmitPacer::Sent(std::size_t indices) {
  sinceFlush_ += indices;
  if (sinceFlush_ < kIndicesPerPart) return;
  glFlush();
  sinceFlush_ = 0;
}

std::size_t GlSubmitPacer::Room() const {
  // Rounds down to whole triangles: with 29990 sent, 10 are left and 9 fit.
  return sinceFlush_ + 3 < kIndicesPerPart ? (kIndicesPerPart - sinceFlush_) / 3 * 3 : 3;
}

}  // namespace engine
