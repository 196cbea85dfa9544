#include "engine/render/UiOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFillShape.h"

namespace engine {
namespace {

// The built-in font is a pixel font; rasterising it large keeps big texts crisp when scaled.
constexpr float kFontPixels = 26.0f;

ImU32 ToColour(const Vector4& c) {
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

void DrawQuad(ImDrawList& dl, const UiDrawList::Quad& q) {
  const UiFillShape shape = UiFillShape::Of(q);
  const ImU32 colour = ToColour(q.colour);
  if (shape.rect) {
    dl.AddRectFilled(ImVec2(shape.rect->min.x, shape.rect->min.y), ImVec2(shape.rect->max.x, shape.rect->max.y),
                     colour, q.cornerRadius);
  }
  if (shape.polygons.empty()) return;
  // The two halves of a long sweep share an edge; anti-aliased, each would fade it and leave
  // a faint seam, so radial pieces are drawn hard-edged.
  const ImDrawListFlags flags = dl.Flags;
  dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  std::vector<ImVec2> points;
  for (const UiFillShape::Polygon& polygon : shape.polygons) {
    points.clear();
    for (const Vector2& p : polygon) points.emplace_back(p.x, p.y);
    dl.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
  }
  dl.Flags = flags;
}

void DrawText(ImDrawList& dl, ImFont* font, const UiDrawList::Text& t) {
  if (t.text.empty()) return;
  const char* begin = t.text.c_str();
  const char* end = begin + t.text.size();
  ImVec2 size = font->CalcTextSizeA(t.size, FLT_MAX, 0.0f, begin, end);
  float x = t.rect.min.x;
  float width = t.rect.max.x - t.rect.min.x;
  if (t.align == UiDrawList::Align::Center) x += (width - size.x) * 0.5f;
  if (t.align == UiDrawList::Align::Right) x += width - size.x;
  float y = t.rect.min.y + (t.rect.max.y - t.rect.min.y - size.y) * 0.5f;
  if (t.outline.a > 0.0f) {
    // The rim: the text in the outline colour, nudged round the eight compass points.
    const float r = std::max(1.0f, t.size / 16.0f);
    const ImU32 rim = ToColour(t.outline);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx != 0 || dy != 0) dl.AddText(font, t.size, ImVec2(x + r * dx, y + r * dy), rim, begin, end);
      }
    }
  }
  dl.AddText(font, t.size, ImVec2(x, y), ToColour(t.colour), begin, end);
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
  ImGuiContext* context = ImGui::CreateContext();
  context_ = context;
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  ImFontConfig config;
  config.SizePixels = kFontPixels;
  io.Fonts->AddFontDefault(&config);
  ready_ = ImGui_ImplOpenGL3_Init(glslVersion);
  return ready_;
}

void UiOverlay::Draw(const UiDrawList& list, int width, int height) {
  if (!ready_ || width <= 0 || height <= 0) return;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  ImFont* font = io.Fonts->Fonts[0];
  for (const UiDrawList::Item& item : list.items) {
    if (item.kind == UiDrawList::Item::Kind::Quad) {
      DrawQuad(dl, item.quad);
    } else {
      DrawText(dl, font, item.text);
    }
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
