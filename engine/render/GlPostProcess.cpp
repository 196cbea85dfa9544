/*
 * Turns the drawn scene into the final picture with one triangle and a program chosen by the
 * filters in use. Init stores the shader header, so it must come before Draw, which gets its
 * program from ProgramFor. Draw writes to whatever frame buffer is bound: the caller binds the
 * destination first, and it must not be the one sceneTexture is attached to.
 */
#include "engine/render/GlPostProcess.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/render/GlPostProcessShaders.h"
#include "engine/render/GlShaders.h"

namespace engine {

GlPostProcess::~GlPostProcess() {
  for (auto& [key, p] : programs_) glDeleteProgram(p.id);
  glDeleteVertexArrays(1, &vao_);
}

bool GlPostProcess::Init(const std::string& header, std::string& error) {
  header_ = header;
  glGenVertexArrays(1, &vao_);  // the triangle's corners come from the vertex index
  if (ProgramFor(true, ImageFilters{}) == nullptr) {
    error = error_;
    return false;
  }
  return true;
}

const GlPostProcess::Program* GlPostProcess::ProgramFor(bool smoothEdges, const ImageFilters& filters) {
  // One bit per switch gives each combination its own key: smooth edges with focus blur make 1 | 4
  // = 5.
  const int key = (smoothEdges ? 1 : 0) | (filters.waterFog ? 2 : 0) | (filters.focusBlur ? 4 : 0) |
                  (filters.radialBlur ? 8 : 0);
  auto found = programs_.find(key);
  if (found != programs_.end()) return found->second.id != 0 ? &found->second : nullptr;
  auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
  const std::string defines = flag("SMOOTH_EDGES", smoothEdges) + flag("WATER_FOG", filters.waterFog) +
                              flag("FOCUS_BLUR", filters.focusBlur) + flag("RADIAL_BLUR", filters.radialBlur);
  Program p;
  p.id = GlShaders::Link(header_ + defines, GlPostProcessShaders::Vertex(), GlPostProcessShaders::Fragment(), error_);
  if (p.id != 0) {
    // A uniform that is inactive in this combination, such as uTime without water fog, gets
    // location -1, which glUniform calls ignore.
    p.scene = glGetUniformLocation(p.id, "uScene");
    p.texel = glGetUniformLocation(p.id, "uTexel");
    p.time = glGetUniformLocation(p.id, "uTime");
    p.aspect = glGetUniformLocation(p.id, "uAspect");
  }
  auto& stored = programs_[key] = p;  // a failed build is remembered, not retried every frame
  return stored.id != 0 ? &stored : nullptr;
}

void GlPostProcess::Draw(unsigned sceneTexture, int width, int height, bool smoothEdges, const ImageFilters& filters,
                         float time) {
  const Program* p = ProgramFor(smoothEdges, filters);
  if (p == nullptr) p = ProgramFor(false, ImageFilters{});  // the scene still reaches the window
  if (p == nullptr) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(p->id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glUniform1i(p->scene, 0);
  glUniform2f(p->texel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  glUniform1f(p->time, time);
  glUniform1f(p->aspect, static_cast<float>(width) / static_cast<float>(height));
  glBindVertexArray(vao_);
  // The corners land at (-1, -1), (3, -1) and (-1, 3), so the part inside the viewport is the
  // whole picture, with no diagonal seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The mask also governs glClear: left off, it would keep a later depth clear from taking effect.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
