/*
 * Draws UI shapes with a small vertex-colour program that is built inside the draw list callback.
 * The first Use takes the program then bound as the library's and hands it to Build, which copies
 * its attribute locations; later calls only bind the finished program and set its projection. A
 * failed build is remembered, and the bound shader stays in use.
 */
#include "engine/render/UiFlatShader.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
uniform mat4 ProjMtx;
in vec2 Position;
in vec2 UV;
in vec4 Color;
out vec4 Frag_Color;
void main() {
  Frag_Color = Color;
  gl_Position = ProjMtx * vec4(Position, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec4 Frag_Color;
out vec4 Out_Color;
void main() { Out_Color = Frag_Color; }
)";

unsigned Compile(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // Returns 0 on failure, which Build tests for, after logging up to 511 characters of the
  // compiler's message.
  if (ok == GL_TRUE) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  Log::Error(std::string("UI flat shader: ") + log);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

UiFlatShader::~UiFlatShader() {
  // Needs the GL context that built the program to be current.
  if (program_ != 0) glDeleteProgram(program_);
}

bool UiFlatShader::Build(unsigned libraryProgram) {
  std::string header = glslVersion_ + "\n";
  // GLSL ES gives floats in fragment shaders no default precision, so one must be declared there.
  if (glslVersion_.find("es") != std::string::npos) header += "precision mediump float;\n";
  const unsigned vertex = Compile(GL_VERTEX_SHADER, header + kVertex);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, header + kFragment);
  if (vertex == 0 || fragment == 0) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // The library's vertex array feeds both shaders, so the attributes sit where it put them.
  for (const char* name : {"Position", "UV", "Color"}) {
    const GLint at = glGetAttribLocation(libraryProgram, name);
    // Bindings count only from the next link, so this has to precede glLinkProgram. A location of
    // -1 means the library's program has no such active attribute.
    if (at >= 0) glBindAttribLocation(program_, static_cast<GLuint>(at), name);
  }
  glLinkProgram(program_);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("UI flat shader: link failed; shapes keep the library's shader");
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  projection_ = glGetUniformLocation(program_, "ProjMtx");
  return true;
}

void UiFlatShader::Use(const ImDrawList*, const ImDrawCmd* command) {
  auto* self = static_cast<UiFlatShader*>(command->UserCallbackData);
  if (self == nullptr || self->failed_) return;
  if (self->program_ == 0) {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    self->failed_ = !self->Build(static_cast<unsigned>(current));
    if (self->failed_) return;
  }
  // The library's projection: its display rectangle onto the whole viewport, y down.
  const ImDrawData* data = ImGui::GetDrawData();
  const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
  const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
  // Column by column. For an 800 by 600 display at the origin, x = 800 maps to 2 - 1 = 1, y = 0 to
  // 1 (top) and y = 600 to -2 + 1 = -1 (bottom).
  const float ortho[16] = {2.0f / (r - l),    0.0f, 0.0f, 0.0f, 0.0f, 2.0f / (t - b), 0.0f, 0.0f, 0.0f, 0.0f, -1.0f,
                           0.0f, (r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f};
  glUseProgram(self->program_);
  glUniformMatrix4fv(self->projection_, 1, GL_FALSE, ortho);
}

}  // namespace engine
