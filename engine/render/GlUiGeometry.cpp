/*
 * Turns the UI library's draw lists into one vertex buffer, one index buffer and a short list of
 * runs, each drawn with a single program. Upload walks the lists in order, appending vertices and
 * shifted indices, and starts a new run when the Switch marker changes the program. Draw replays
 * the runs in that same order, so later shapes blend over earlier ones. It can be repeated without
 * another Upload as long as the geometry stays the same.
 */
#include "engine/render/GlUiGeometry.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>

#include <cstddef>

#include "engine/render/UiShader.h"

namespace engine {
namespace {

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlUiGeometry::~GlUiGeometry() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void GlUiGeometry::Upload(const ImDrawData& data) {
  ++uploads_;
  runs_.clear();
  upload_.clear();
  // The buffers and the vertex layout are made once. Later uploads only replace the contents, and
  // the layout stays recorded in vao_.
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    constexpr GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(UiShader::kPosition);
    glVertexAttribPointer(UiShader::kPosition, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(UiShader::kCoordinates);
    glVertexAttribPointer(UiShader::kCoordinates, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(UiShader::kColour);
    glVertexAttribPointer(UiShader::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(ImDrawVert, col)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
  }
  std::size_t vertexCount = 0;
  for (int l = 0; l < data.CmdListsCount; ++l) vertexCount += static_cast<std::size_t>(data.CmdLists[l]->VtxBuffer.Size);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // Sized for all lists together and left unfilled, since each list is copied to its own place in
  // the loop below.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(ImDrawVert)), nullptr, GL_STATIC_DRAW);
  std::size_t base = 0;
  // Commands before the first marker count as glyphs. The state is kept from one list to the next.
  bool flat = false;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(base * sizeof(ImDrawVert)),
                    static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                    list.VtxBuffer.Data);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr) {
        // The marker is recognised by its address and its data by the address of kFlat, so the
        // character values do not matter. Any other callback is skipped without being called.
        if (cmd.UserCallback == &Switch) flat = cmd.UserCallbackData == &kFlat;
        continue;
      }
      if (cmd.ElemCount == 0) continue;
      // Widened to 32 bits and counted from the buffer's start, so one index buffer serves every
      // list and no base vertex is needed (ES 3.0 has none).
      const std::size_t first = upload_.size();
      // Indices count from the command's own vertex offset within its list. If earlier lists hold
      // 40 vertices and VtxOffset is 0, index 3 becomes 43.
      const auto offset = static_cast<unsigned>(base + cmd.VtxOffset);
      for (unsigned i = 0; i < cmd.ElemCount; ++i) upload_.push_back(list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + offset);
      // Neighbouring commands for the same program join into one draw, even across lists: 6 and
      // then 12 indices make a run of 18.
      if (!runs_.empty() && runs_.back().flat == flat && runs_.back().first + runs_.back().count == first) {
        runs_.back().count += cmd.ElemCount;
      } else {
        runs_.push_back({first, cmd.ElemCount, flat});
      }
    }
    base += static_cast<std::size_t>(list.VtxBuffer.Size);
  }
  indexCount_ = upload_.size();
  // The index buffer is reached through the vertex array's own binding, so vao_ must be bound
  // before the upload.
  glBindVertexArray(vao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(unsigned)), upload_.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GlUiGeometry::Draw(const UiShader& flat, const UiShader& glyphs, unsigned atlas, int width, int height) const {
  if (runs_.empty()) return;
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Colour is mixed by source alpha, while the alpha channel uses a source factor of one, so
  // drawing over an opaque frame leaves it opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // This and the other state set here is not put back afterwards, so whatever draws next has to
  // set what it needs.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glBindVertexArray(vao_);
  const UiShader* current = nullptr;
  for (const Run& run : runs_) {
    const UiShader* wanted = run.flat ? &flat : &glyphs;
    // The program is set up only when it differs from the last run's. current starts as null, so
    // the first run always sets one.
    if (wanted != current) {
      wanted->Use(width, height);
      current = wanted;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT, Offset(run.first * sizeof(unsigned)));
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
