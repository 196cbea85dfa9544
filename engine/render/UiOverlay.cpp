#include "engine/render/UiOverlay.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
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

// A rounded rectangle for a software rasteriser: four quarters meeting in the middle, eight
// triangles whatever the radius (a fan per corner would take dozens, and the rasteriser sets
// up every one on the main thread). The flat shader cuts the corners: past the shader's corner
// offset, each coordinate counts how far into the corner's band a point lies, in radii (1 on
// the rectangle's edge, 0 where the band starts, below 0 inside it), so the arc is where the
// length of their positive parts reaches 1, smoothed over a pixel; along the straight edges
// only one is positive.
void DrawRoundedRect(ImDrawList& dl, const UiDrawList::Rect& rect, float radius, ImU32 colour) {
  const Vector2 size = rect.max - rect.min;
  const float r = std::min(radius, std::min(size.x, size.y) * 0.5f);
  if (r <= 0.0f) {
    dl.AddRectFilled(Im(rect.min), Im(rect.max), colour);
    return;
  }
  const Vector2 centre = (rect.min + rect.max) * 0.5f;
  const float xs[3] = {rect.min.x, centre.x, rect.max.x}, ys[3] = {rect.min.y, centre.y, rect.max.y};
  constexpr float edge = UiShader::kCornerOffset + 1.0f;
  const float us[3] = {edge, edge - size.x * 0.5f / r, edge}, vs[3] = {edge, edge - size.y * 0.5f / r, edge};
  dl.PrimReserve(4 * 6, 9);
  const auto first = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) dl.PrimWriteVtx(ImVec2(xs[i], ys[j]), ImVec2(us[i], vs[j]), colour);
  }
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const auto a = static_cast<ImDrawIdx>(first + j * 3 + i), b = static_cast<ImDrawIdx>(a + 1);
      const auto c = static_cast<ImDrawIdx>(a + 4), d = static_cast<ImDrawIdx>(a + 3);
      for (ImDrawIdx index : {a, b, c, a, c, d}) dl.PrimWriteIdx(index);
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
  geometry_.reset();
  flat_.reset();
  glyphs_.reset();
  if (atlasTexture_ != 0) glDeleteTextures(1, &atlasTexture_);
  if (context_ != nullptr) ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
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
  // Past 64k vertices the library starts a new run of 16-bit indices; the upload widens them.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  std::string error;
  flat_ = UiShader::Build(glslVersion, UiShader::Kind::Flat, error);
  if (flat_) glyphs_ = UiShader::Build(glslVersion, UiShader::Kind::Glyphs, error);
  if (!flat_ || !glyphs_) {
    Log::Error("UI shaders: " + error);
    return false;
  }
  geometry_ = std::make_unique<GlUiGeometry>();
  UploadAtlas();
  ready_ = true;
  return true;
}

void UiOverlay::UploadAtlas() {
  int width = 0, height = 0;
  const unsigned char* coverage = atlas_->Coverage(width, height);
  if (atlasTexture_ == 0) glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const unsigned char none = 0;
  if (coverage == nullptr) width = height = 1;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage != nullptr ? coverage : &none);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool UiOverlay::BakeSizes(const UiDrawList& list) {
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
  return atlas_->Update(steps_, characters_);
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
  // Every frame, as the atlas counts the frames a size is asked for.
  const bool rebaked = BakeSizes(list);
  if (rebaked) UploadAtlas();
  if (rebaked || builds_ == 0 || width != builtWidth_ || height != builtHeight_ || !(list == built_)) {
    Build(list, width, height);
  }
  geometry_->Draw(*flat_, *glyphs_, atlasTexture_, width, height);
}

void UiOverlay::Build(const UiDrawList& list, int width, int height) {
  ++builds_;
  built_ = list;
  builtWidth_ = width;
  builtHeight_ = height;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  SortIntoPhases(built_);
  auto* flat = const_cast<char*>(&GlUiGeometry::kFlat);
  auto* glyphs = const_cast<char*>(&GlUiGeometry::kGlyphs);
  for (const Phase& phase : phases_) {
    if (!phase.shapes.empty()) {
      dl.AddCallback(GlUiGeometry::Switch, flat);
      for (const UiDrawList::Quad* q : phase.shapes) DrawQuad(dl, *q);
      dl.AddCallback(GlUiGeometry::Switch, glyphs);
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
  geometry_->Upload(*ImGui::GetDrawData());
}

}  // namespace engine
