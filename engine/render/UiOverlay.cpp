#include "engine/render/UiOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/UiFlatShader.h"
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

// A rounded rectangle for a software rasteriser: a cross of three rectangles and a fan in
// each corner, all hard-edged, and a one-pixel soft fringe only round the corner arcs. The
// library's own outlines every edge with a fringe, and those long thin strips cost about as
// much to fill as the panel itself; straight edges need none.
void DrawRoundedRect(ImDrawList& dl, const UiDrawList::Rect& rect, float radius, ImU32 colour) {
  const Vector2 size = rect.max - rect.min;
  const float r = std::min(radius, std::min(size.x, size.y) * 0.5f);
  const int n = std::clamp(static_cast<int>(std::ceil(r * 0.5f)), 2, 8);  // segments a corner
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const ImU32 clear = colour & ~IM_COL32_A_MASK;
  const int vertices = 12 + 4 * (1 + 2 * (n + 1));
  const int indices = 18 + 4 * 9 * n;
  dl.PrimReserve(indices, vertices);
  auto vertex = [&](float x, float y, ImU32 c) {
    const auto index = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    dl.PrimWriteVtx(ImVec2(x, y), uv, c);
    return index;
  };
  auto triangle = [&](ImDrawIdx a, ImDrawIdx b, ImDrawIdx c) {
    dl.PrimWriteIdx(a);
    dl.PrimWriteIdx(b);
    dl.PrimWriteIdx(c);
  };
  auto box = [&](float x0, float y0, float x1, float y1) {
    const ImDrawIdx a = vertex(x0, y0, colour), b = vertex(x1, y0, colour);
    const ImDrawIdx c = vertex(x1, y1, colour), d = vertex(x0, y1, colour);
    triangle(a, b, c);
    triangle(a, c, d);
  };
  const float x0 = rect.min.x, y0 = rect.min.y, x1 = rect.max.x, y1 = rect.max.y;
  box(x0, y0 + r, x1, y1 - r);
  box(x0 + r, y0, x1 - r, y0 + r);
  box(x0 + r, y1 - r, x1 - r, y1);
  // Corners clockwise on screen from the top left; each arc turns a quarter from `from`.
  const Vector2 centres[4] = {{x0 + r, y0 + r}, {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}};
  constexpr float kQuarter = 1.57079632679f;
  for (int corner = 0; corner < 4; ++corner) {
    const Vector2& c = centres[corner];
    const float from = kQuarter * static_cast<float>(corner + 2);
    const ImDrawIdx centre = vertex(c.x, c.y, colour);
    ImDrawIdx inner[9], outer[9];
    for (int k = 0; k <= n; ++k) {
      const float a = from + kQuarter * static_cast<float>(k) / static_cast<float>(n);
      const Vector2 d(std::cos(a), std::sin(a));
      // The fringe tapers to nothing where the arc meets the hard straight edges.
      const float fringe = (k == 0 || k == n) ? 0.0f : 1.0f;
      inner[k] = vertex(c.x + d.x * r, c.y + d.y * r, colour);
      outer[k] = vertex(c.x + d.x * (r + fringe), c.y + d.y * (r + fringe), clear);
    }
    for (int k = 0; k < n; ++k) {
      triangle(centre, inner[k], inner[k + 1]);
      triangle(inner[k], outer[k], outer[k + 1]);
      triangle(inner[k], outer[k + 1], inner[k + 1]);
    }
  }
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
    if (q.cornerRadius >= 0.5f) {
      DrawRoundedRect(dl, *shape.rect, q.cornerRadius, colour);
    } else {
      dl.AddRectFilled(Im(shape.rect->min), Im(shape.rect->max), colour);  // four vertices
    }
  }
  if (shape.polygons.empty()) return;
  // The two halves of a long sweep share an edge; anti-aliased, each would fade it and leave
  // a faint seam, so radial pieces are drawn hard-edged.
  const ImDrawListFlags flags = dl.Flags;
  dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (const UiFillShape::Polygon& polygon : shape.polygons) DrawPolygon(dl, polygon, colour);
  dl.Flags = flags;
}

// Whether a shape's rectangle reaches a text's glyphs or their rim (which may stick out of
// the text's box by the rim and a pixel of rounding).
bool Touches(const UiDrawList::Rect& r, const UiDrawList::Text& t) {
  const float reach = UiFontAtlas::RimWidth(t.size) + 2.0f;
  return r.min.x < t.rect.max.x + reach && t.rect.min.x - reach < r.max.x && r.min.y < t.rect.max.y + reach &&
         t.rect.min.y - reach < r.max.y;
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
  flat_.reset();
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
  flat_ = std::make_unique<UiFlatShader>(glslVersion);
  return ready_;
}

void UiOverlay::BakeSizes(const UiDrawList& list) {
  steps_.clear();
  characters_.clear();
  for (const UiDrawList::Item& item : list.items) {
    if (item.kind != UiDrawList::Item::Kind::Text || item.text.text.empty()) continue;
    const float step = UiFontAtlas::StepFor(item.text.size);
    if (std::find(steps_.begin(), steps_.end(), step) == steps_.end()) steps_.push_back(step);
    const std::string& text = item.text.text;
    for (std::size_t i = 0; i < text.size();) {
      if (static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
        continue;
      }
      const char32_t c = UiFont::Decode(text, i);
      if (std::find(characters_.begin(), characters_.end(), c) == characters_.end()) characters_.push_back(c);
    }
  }
  // A new size (a new screen, a resized window) rebakes the atlas; the texture follows.
  if (atlas_->Update(steps_, characters_)) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
}

void UiOverlay::SortIntoPhases(const UiDrawList& list) {
  for (Phase& p : phases_) {
    p.shapes.clear();
    p.texts.clear();
  }
  std::size_t current = 0;
  if (phases_.empty()) phases_.emplace_back();
  for (const UiDrawList::Item& item : list.items) {
    if (item.kind == UiDrawList::Item::Kind::Text) {
      if (!item.text.text.empty()) phases_[current].texts.push_back(&item.text);
      continue;
    }
    // A shape may go under the texts before it only where it does not touch them.
    const UiDrawList::Rect& r = item.quad.rect;
    const bool coversText = std::any_of(phases_[current].texts.begin(), phases_[current].texts.end(),
                                        [&](const UiDrawList::Text* t) { return Touches(r, *t); });
    if (coversText && ++current == phases_.size()) phases_.emplace_back();
    phases_[current].shapes.push_back(&item.quad);
  }
  phases_.resize(current + 1);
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
  SortIntoPhases(list);
  for (const Phase& phase : phases_) {
    if (!phase.shapes.empty()) {
      dl.AddCallback(UiFlatShader::Use, flat_.get());
      for (const UiDrawList::Quad* q : phase.shapes) DrawQuad(dl, *q);
      dl.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    }
    for (const UiDrawList::Text* t : phase.texts) {
      const bool rimmed = t->outline.a > 0.0f;
      fills_.clear();
      rims_.clear();
      atlas_->Layout(*t, fills_, rimmed ? &rims_ : nullptr);
      // All the rims first, so no rim covers the glyph beside it.
      DrawGlyphs(dl, rims_, ToColour(t->outline));
      DrawGlyphs(dl, fills_, ToColour(t->colour));
    }
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
