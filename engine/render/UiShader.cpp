#include "engine/render/UiShader.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/render/GlShaders.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aCoordinates;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vCoordinates;
out vec4 vColour;
void main() {
  vCoordinates = aCoordinates;
  vColour = aColour;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Past kCornerOffset, the coordinates count how far into a rounded corner's band a pixel lies,
// in radii (see UiOverlay): the arc's edge is where the length of their positive parts reaches
// 1, smoothed over a pixel. Shapes without corners carry the library's white texel, within
// 0..1, and are drawn solid.
constexpr const char* kFlatFragment = R"(
in vec2 vCoordinates;
in vec4 vColour;
out vec4 oColour;
void main() {
  float d = length(max(vCoordinates - CORNER_OFFSET, vec2(0.0)));
  float pixel = max(fwidth(d), 1e-4);
  oColour = vec4(vColour.rgb, vColour.a * clamp((1.0 - d) / pixel + 0.5, 0.0, 1.0));
}
)";

constexpr const char* kGlyphsFragment = R"(
uniform sampler2D uAtlas;
in vec2 vCoordinates;
in vec4 vColour;
out vec4 oColour;
void main() { oColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vCoordinates).r); }
)";

}  // namespace

std::unique_ptr<UiShader> UiShader::Build(const std::string& glslVersion, Kind kind, std::string& error) {
  std::string header = glslVersion + "\n";
  if (glslVersion.find("es") != std::string::npos) header += "precision mediump float;\n";
  header += "#define CORNER_OFFSET " + std::to_string(kCornerOffset) + "\n";
  std::unique_ptr<UiShader> shader(new UiShader());
  shader->program_ = GlShaders::Link(header, kVertex, kind == Kind::Flat ? kFlatFragment : kGlyphsFragment, error);
  if (shader->program_ == 0) return nullptr;
  shader->projection_ = glGetUniformLocation(shader->program_, "uProjection");
  if (kind == Kind::Glyphs) {
    glUseProgram(shader->program_);
    glUniform1i(glGetUniformLocation(shader->program_, "uAtlas"), 0);
    glUseProgram(0);
  }
  return shader;
}

UiShader::~UiShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

void UiShader::Use(int width, int height) const {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Pixels (0,0 top left) to clip space (-1,-1 bottom left).
  const float ortho[16] = {2.0f / w, 0.0f, 0.0f, 0.0f, 0.0f, -2.0f / h, 0.0f, 0.0f,
                           0.0f,     0.0f, -1.0f, 0.0f, -1.0f, 1.0f,    0.0f, 1.0f};
  glUseProgram(program_);
  glUniformMatrix4fv(projection_, 1, GL_FALSE, ortho);
}

}  // namespace engine
