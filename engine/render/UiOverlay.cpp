#include "engine/render/UiOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFillShape.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiIconShape.h"

namespace engine {
namespace {

// Baked before the first frame, so the atlas is never empty (the library insists).
constexpr float kFirstStep = 24.0f;

ImU32 ToColour(const Vector4& c) {
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

ImVec2 Im(const Vector2& v) { return ImVec2(v.x, v.y); }

void DrawPolygon(ImDrawList& dl, const std::vector<Vector2>& polygon, ImU32 colour) {
  static thread_local std::vector<ImVec2> points;
  points.clear();
  for (const Vector2& p : polygon) points.push_back(Im(p));
  dl.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
}

void DrawQuad(ImDrawList& dl, const UiDrawList::Quad& q) {
  if (!q.sprite.empty()) {
    const UiIconShape icon = UiIconShape::Of(q.sprite, q.rect);
    if (!icon.IsEmpty()) {
      for (const UiIconShape::Piece& piece : icon.pieces) DrawPolygon(dl, piece.polygon, ToColour(piece.colour * q.colour));
      return;
    }
  }
  const UiFillShape shape = UiFillShape::Of(q);
  const ImU32 colour = ToColour(q.colour);
  if (shape.rect) {
    // Square corners take four vertices; rounded ones an anti-aliased outline.
    dl.AddRectFilled(Im(shape.rect->min), Im(shape.rect->max), colour, q.cornerRadius);
  }
  if (shape.polygons.empty()) return;
  // The two halves of a long sweep share an edge; anti-aliased, each would fade it and leave
  // a faint seam, so radial pieces are drawn hard-edged.
  const ImDrawListFlags flags = dl.Flags;
  dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (const UiFillShape::Polygon& polygon : shape.polygons) DrawPolygon(dl, polygon, colour);
  dl.Flags = flags;
}

void DrawGlyphs(ImDrawList& dl, const std::vector<UiFontAtlas::Quad>& quads, ImU32 colour) {
  if (quads.empty()) return;
  const int n = static_cast<int>(quads.size());
  dl.PrimReserve(n * 6, n * 4);
  for (const UiFontAtlas::Quad& q : quads) dl.PrimRectUV(Im(q.min), Im(q.max), Im(q.uvMin), Im(q.uvMax), colour);
}

}  // namespace

UiOverlay::UiOverlay() = default;

UiOverlay::~UiOverlay() {
  if (context_ == nullptr) return;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  if (ready_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

bool UiOverlay::Init(const char* glslVersion) {
  atlas_ = std::make_unique<UiFontAtlas>(UiFont::Shared());
  atlas_->Require({kFirstStep});
  ImGuiContext* context = ImGui::CreateContext(&atlas_->Atlas());
  context_ = context;
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  // The shaders and the atlas's texture now, so a rebake only has to replace the texture.
  ready_ = ImGui_ImplOpenGL3_Init(glslVersion) && ImGui_ImplOpenGL3_CreateDeviceObjects();
  return ready_;
}

void UiOverlay::BakeSizes(const UiDrawList& list) {
  steps_.clear();
  for (const UiDrawList::Item& item : list.items) {
    if (item.kind != UiDrawList::Item::Kind::Text || item.text.text.empty()) continue;
    const float step = UiFontAtlas::StepFor(item.text.size);
    if (std::find(steps_.begin(), steps_.end(), step) == steps_.end()) steps_.push_back(step);
  }
  // A new size (a new screen, a resized window) rebakes the atlas; the texture follows.
  if (atlas_->Require(steps_)) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
}

void UiOverlay::Draw(const UiDrawList& list, int width, int height) {
  if (!ready_ || width <= 0 || height <= 0) return;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  BakeSizes(list);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  for (const UiDrawList::Item& item : list.items) {
    if (item.kind == UiDrawList::Item::Kind::Quad) {
      DrawQuad(dl, item.quad);
      continue;
    }
    const UiDrawList::Text& t = item.text;
    const bool rimmed = t.outline.a > 0.0f;
    fills_.clear();
    rims_.clear();
    atlas_->Layout(t, fills_, rimmed ? &rims_ : nullptr);
    // All the rims first, so no rim covers the glyph beside it.
    DrawGlyphs(dl, rims_, ToColour(t.outline));
    DrawGlyphs(dl, fills_, ToColour(t.colour));
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
