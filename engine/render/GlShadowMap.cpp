/*
 * Draws depth as seen from the sun into two maps of the same size. Update redraws the still
 * casters only when their serial or the batch layout has changed; when something moves, it copies
 * that result into the second map and draws the moving casters over it. It then picks the map that
 * Texture returns and sets the matrix for looking it up. Init has to succeed first, and the still
 * map must be current before it is copied.
 */
#include "engine/render/GlShadowMap.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlShaders.h"
#include "engine/render/GlStaticBatchCache.h"
#include "engine/render/RenderFrame.h"

namespace engine {
namespace {

// Positions sit at location 0 and the model matrix at 3 (a mat4 fills 3 to 6), the same places as
// in the mesh shader.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
#if INSTANCED
layout(location = 3) in mat4 aModel;
#endif
uniform mat4 uViewProjection;
void main() {
#if INSTANCED
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
#else
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
#endif
}
)";

// The map has no colour buffer, so this output is dropped and only the depth is kept.
constexpr const char* kDepthFragment = R"(
out vec4 oColour;
void main() { oColour = vec4(1.0); }
)";

// Hands back both names even when it returns false, so the destructor can still free them.
bool MakeMap(unsigned& texture, unsigned& fbo) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, GlShadowMap::kSize, GlShadowMap::kSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Compared in the lookup, and filtered: four texels' answers blended soften the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The mesh shader's sampler2DShadow needs this mode: a lookup gives 1, lit, where its depth is
  // at most the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  // Without a colour attachment both buffers must be set to none before the completeness check, or
  // desktop GL 3.3 calls the frame buffer incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// Starts drawing casters into a map: all far, then nothing drawn on its outer texels, so a
// lookup beyond the map (clamped to its edge) finds it lit.
void BeginCasters(unsigned fbo, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, GlShadowMap::kSize, GlShadowMap::kSize);
  glDepthMask(GL_TRUE);
  // Clears before the scissor is set, because the scissor limits clears too and the outer texels
  // must also become far.
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, GlShadowMap::kSize - 2, GlShadowMap::kSize - 2);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  // Pushed a little away from the sun, so a surface does not shadow itself in speckles.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
}

void EndCasters() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

// GL ignores the name 0, so members that Init never filled are harmless to delete.
GlShadowMap::~GlShadowMap() {
  glDeleteTextures(1, &staticDepth_);
  glDeleteTextures(1, &frameDepth_);
  glDeleteFramebuffers(1, &staticFbo_);
  glDeleteFramebuffers(1, &frameFbo_);
  glDeleteBuffers(1, &indices_);
  glDeleteProgram(staticProgram_);
  glDeleteProgram(instancedProgram_);
}

bool GlShadowMap::Init(const std::string& header, std::string& error) {
  // The define follows the header because #version has to come first in the source.
  staticProgram_ = GlShaders::Link(header + "#define INSTANCED 0\n", kDepthVertex, kDepthFragment, error);
  instancedProgram_ = GlShaders::Link(header + "#define INSTANCED 1\n", kDepthVertex, kDepthFragment, error);
  if (staticProgram_ == 0 || instancedProgram_ == 0) return false;
  staticViewProjection_ = glGetUniformLocation(staticProgram_, "uViewProjection");
  instancedViewProjection_ = glGetUniformLocation(instancedProgram_, "uViewProjection");
  if (!MakeMap(staticDepth_, staticFbo_) || !MakeMap(frameDepth_, frameFbo_)) {
    error = "the shadow map's frame buffer is incomplete";
    return false;
  }
  glGenBuffers(1, &indices_);
  return true;
}

// Each segment's indices count from its own batch, so the batch's base in the shared buffer is
// added: base 500 turns index 3 into 503. Segments must cover the whole index list, since only
// their ranges are written.
void GlShadowMap::DrawStatic(const RenderFrame& frame, const GlStaticBatchCache& statics) {
  const RenderFrame::ShadowCasters& casters = *frame.shadow;
  upload_.resize(casters.indices.size());
  for (const RenderFrame::StaticSegment& segment : casters.segments) {
    const auto base = static_cast<std::uint32_t>(statics.Base(casters.draws[segment.draw].batch));
    for (std::size_t i = segment.first; i < segment.first + segment.count; ++i) upload_[i] = casters.indices[i] + base;
  }
  BeginCasters(staticFbo_, true);
  glUseProgram(staticProgram_);
  glUniformMatrix4fv(staticViewProjection_, 1, GL_FALSE, glm::value_ptr(casters.viewProjection));
  glBindBuffer(GL_COPY_WRITE_BUFFER, indices_);  // the cache's vertex array binds it for the draw
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(std::uint32_t)),
               upload_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  statics.DrawElements(indices_, upload_.size());
  EndCasters();
  ++staticDraws_;
}

bool GlShadowMap::Update(const RenderFrame& frame, const GlStaticBatchCache& statics, bool anyMoving,
                         const std::function<void()>& drawMoving) {
  if (!frame.shadow || staticProgram_ == 0) return false;
  // The uploaded indices contain the batch bases, so a new layout makes them stale even under the
  // same serial. A changed view-projection must bring a new serial, or the kept map would not
  // match the matrix set below.
  if (frame.shadow->serial != drawnSerial_ || statics.LayoutVersion() != drawnLayout_) {
    DrawStatic(frame, statics);
    drawnSerial_ = frame.shadow->serial;
    drawnLayout_ = statics.LayoutVersion();
  }
  usingFrameMap_ = anyMoving;
  if (anyMoving) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
    // Depth blits need matching formats and GL_NEAREST. The scissor test must be off here, as it
    // would cut the far border from the copy.
    glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    BeginCasters(frameFbo_, false);
    glUseProgram(instancedProgram_);
    glUniformMatrix4fv(instancedViewProjection_, 1, GL_FALSE, glm::value_ptr(frame.shadow->viewProjection));
    drawMoving();
    EndCasters();
  }
  // Clip space to texture space.
  const Matrix4 bias = glm::scale(glm::translate(Matrix4(1.0f), Vector3(0.5f)), Vector3(0.5f));
  // Halving comes first, then the shift: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 1. The mesh
  // shader takes xyz without dividing by w, so this projection has to keep w at 1, as an
  // orthographic one does.
  shadowMatrix_ = bias * frame.shadow->viewProjection;
  return true;
}

}  // namespace engine
