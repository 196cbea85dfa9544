/*
 * Keeps one colour texture and one depth buffer at the size last asked for. Bind rebuilds them
 * when the size changes and binds the frame buffer if GL found it complete; Release returns the
 * object to its empty state. A rebuild makes a new texture, so ColourTexture is to be read after
 * Bind, not kept across sizes.
 */
#include "engine/render/GlRenderTarget.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
  glDeleteFramebuffers(1, &frameBuffer_);
  glDeleteTextures(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  frameBuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
  complete_ = false;
}

bool GlRenderTarget::Bind(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // A size that failed is remembered too: asking for it again returns false below without another
  // build, until the size changes.
  if (width != width_ || height != height_) {
    Release();
    width_ = width;
    height_ = height;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // Allocates level 0 only, with undefined contents until the scene is cleared. GL's default
    // minifying filter expects mip levels, so without the filter set below the texture would be
    // incomplete for sampling.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the edge filter reads between pixels; clamped: the wavy water reads past the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (!complete_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  return true;
}

}  // namespace engine
