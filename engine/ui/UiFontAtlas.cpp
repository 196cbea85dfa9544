#include "engine/ui/UiFontAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/UiFont.h"

namespace engine {
namespace {

// Small glyphs get two texels a pixel across, so they land on half pixels without going
// soft; large ones do without (a half-pixel blur is invisible on them, their texels are not).
int OversampleFor(float step) { return step <= 20.0f ? 2 : 1; }
constexpr float kSmallestStep = 6.0f;
constexpr float kLargestStep = 160.0f;  // larger texts are drawn from this one, scaled up
constexpr std::size_t kMostSteps = 24;   // past this a rebuild keeps only the sizes in use
constexpr float kNear = 0.25f;           // a baked step this close (as a share) stands in for a while
constexpr int kSettleFrames = 10;        // frames a stood-in step waits before it is baked

// An outline glyph: the dilated copy of a glyph, placed like it but reaching further.
struct RimGlyph {
  Vector2 min{0.0f}, max{0.0f}, uvMin{0.0f}, uvMax{0.0f};
  bool visible = false;
};

struct Baked {
  float step;
  ImFont* font;
  std::vector<RimGlyph> rims;  // by the font's glyph index
};

// A rim waiting for its pixels after the second build.
struct PendingRim {
  std::size_t baked;
  int glyph;
  int rect;
  int padX, padY;
};

// Grey-scale dilation by a disc of `radius` pixels with a soft one-pixel edge: every texel
// of the rim takes the strongest glyph coverage within reach, fading with distance.
void Dilate(unsigned char* texels, int pitch, int sx, int sy, int w, int h, int dx, int dy, int padX, int padY,
            float radius, int oversample) {
  struct Tap {
    int ox, oy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int oy = -padY; oy <= padY; ++oy) {
    for (int ox = -padX; ox <= padX; ++ox) {
      const float d = std::hypot(static_cast<float>(ox) / static_cast<float>(oversample), static_cast<float>(oy));
      const float weight = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
      if (weight > 0.0f) taps.push_back({ox, oy, weight});
    }
  }
  const int outW = w + 2 * padX, outH = h + 2 * padY;
  std::vector<float> out(static_cast<std::size_t>(outW) * outH, 0.0f);
  auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : texels[(sy + y) * pitch + sx + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float a = at(x, y) / 255.0f;
      if (a <= 0.0f) continue;
      // Inside a stroke the discs of its edge reach everything this one would.
      const bool inside = at(x, y) == 255 && at(x - 1, y) == 255 && at(x + 1, y) == 255 && at(x, y - 1) == 255 &&
                          at(x, y + 1) == 255;
      if (inside) {
        out[static_cast<std::size_t>(y + padY) * outW + (x + padX)] = 1.0f;
        continue;
      }
      for (const Tap& t : taps) {
        float& o = out[static_cast<std::size_t>(y + padY + t.oy) * outW + (x + padX + t.ox)];
        o = std::max(o, a * t.weight);
      }
    }
  }
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      texels[(dy + y) * pitch + dx + x] =
          static_cast<unsigned char>(std::lround(out[static_cast<std::size_t>(y) * outW + x] * 255.0f));
    }
  }
}

// Printable ASCII, and the other characters the font offers that texts have shown.
std::vector<ImWchar> GlyphRanges(const std::vector<char32_t>& extra) {
  std::vector<char32_t> all;
  for (char32_t c = 0x20; c < 0x7F; ++c) all.push_back(c);
  all.insert(all.end(), extra.begin(), extra.end());
  std::vector<ImWchar> ranges;
  for (char32_t c : all) {
    if (!ranges.empty() && ranges.back() + 1 == static_cast<ImWchar>(c)) {
      ranges.back() = static_cast<ImWchar>(c);
    } else {
      ranges.push_back(static_cast<ImWchar>(c));
      ranges.push_back(static_cast<ImWchar>(c));
    }
  }
  ranges.push_back(0);
  return ranges;
}

}  // namespace

struct UiFontAtlas::Impl {
  const UiFont& font;
  ImFontAtlas atlas;
  std::vector<char32_t> extra;  // sorted
  std::vector<ImWchar> ranges;
  std::vector<float> steps;
  std::vector<Baked> baked;
  std::vector<std::pair<float, int>> waiting;  // steps drawn from a neighbour, and for how many frames

  explicit Impl(const UiFont& f) : font(f) {}

  void Build();
  void AddRims();
  const Baked* Find(float step) const {
    for (const Baked& b : baked) {
      if (b.step == step) return &b;
    }
    return nullptr;
  }
};

void UiFontAtlas::Impl::Build() {
  atlas.Clear();
  baked.clear();
  atlas.Flags = ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
  ranges = GlyphRanges(extra);
  for (float step : steps) {
    ImFontConfig config;
    config.SizePixels = step;
    config.OversampleH = OversampleFor(step);
    config.OversampleV = 1;
    ImFont* f = nullptr;
    if (font.IsTrueType()) {
      config.FontDataOwnedByAtlas = false;  // the UiFont keeps the file's bytes
      auto* data = const_cast<unsigned char*>(font.Data().data());
      f = atlas.AddFontFromMemoryTTF(data, static_cast<int>(font.Data().size()), step, &config, ranges.data());
    } else {
      f = atlas.AddFontDefault(&config);
    }
    baked.push_back({step, f, {}});
  }
  if (steps.empty()) return;
  if (!atlas.Build()) {
    Log::Error("the UI font atlas could not be built: texts are not drawn");
    atlas.Clear();
    baked.clear();
    steps.clear();
    return;
  }
  AddRims();
}

void UiFontAtlas::Impl::AddRims() {
  // The first build told each glyph's size; now each gets a rectangle for its rim, and the
  // second build packs glyphs and rims together (the glyphs come out the same).
  std::vector<PendingRim> pending;
  for (std::size_t i = 0; i < baked.size(); ++i) {
    const float radius = RimWidth(baked[i].step);
    const int padX = static_cast<int>(std::ceil((radius + 0.5f) * static_cast<float>(OversampleFor(baked[i].step))));
    const int padY = static_cast<int>(std::ceil(radius + 0.5f));
    const ImFont& f = *baked[i].font;
    for (int g = 0; g < f.Glyphs.Size; ++g) {
      const ImFontGlyph& glyph = f.Glyphs[g];
      if (!glyph.Visible) continue;
      const int w = static_cast<int>(std::lround((glyph.U1 - glyph.U0) * atlas.TexWidth));
      const int h = static_cast<int>(std::lround((glyph.V1 - glyph.V0) * atlas.TexHeight));
      pending.push_back({i, g, atlas.AddCustomRectRegular(w + 2 * padX, h + 2 * padY), padX, padY});
    }
  }
  atlas.ClearTexData();
  atlas.Build();
  unsigned char* texels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&texels, &width, &height);
  for (Baked& b : baked) b.rims.assign(static_cast<std::size_t>(b.font->Glyphs.Size), RimGlyph{});
  for (const PendingRim& p : pending) {
    Baked& b = baked[p.baked];
    const ImFontGlyph& glyph = b.font->Glyphs[p.glyph];
    const ImFontAtlasCustomRect& rect = *atlas.GetCustomRectByIndex(p.rect);
    const int sx = static_cast<int>(std::lround(glyph.U0 * width));
    const int sy = static_cast<int>(std::lround(glyph.V0 * height));
    const int w = rect.Width - 2 * p.padX, h = rect.Height - 2 * p.padY;
    Dilate(texels, width, sx, sy, w, h, rect.X, rect.Y, p.padX, p.padY, RimWidth(b.step), OversampleFor(b.step));
    // Screen pixels per texel, from the glyph itself, so oversampling needs no special case.
    const float kx = w > 0 ? (glyph.X1 - glyph.X0) / static_cast<float>(w) : 0.0f;
    const float ky = h > 0 ? (glyph.Y1 - glyph.Y0) / static_cast<float>(h) : 0.0f;
    RimGlyph& rim = b.rims[static_cast<std::size_t>(p.glyph)];
    rim.min = Vector2(glyph.X0 - p.padX * kx, glyph.Y0 - p.padY * ky);
    rim.max = Vector2(glyph.X1 + p.padX * kx, glyph.Y1 + p.padY * ky);
    rim.uvMin = Vector2(rect.X * atlas.TexUvScale.x, rect.Y * atlas.TexUvScale.y);
    rim.uvMax = Vector2((rect.X + rect.Width) * atlas.TexUvScale.x, (rect.Y + rect.Height) * atlas.TexUvScale.y);
    rim.visible = true;
  }
}

UiFontAtlas::UiFontAtlas(const UiFont& font) : impl_(std::make_unique<Impl>(font)) {}
UiFontAtlas::~UiFontAtlas() = default;

float UiFontAtlas::StepFor(float pixels) {
  if (!(pixels > kSmallestStep)) return kSmallestStep;
  if (pixels >= kLargestStep) return kLargestStep;
  const float grain = pixels <= 24.0f ? 1.0f : pixels <= 48.0f ? 2.0f : 4.0f;
  // A hair over a step (a fitted size's rounding) still uses that step.
  return std::ceil(pixels / grain - 0.01f) * grain;
}

float UiFontAtlas::RimWidth(float pixels) { return std::clamp(pixels * 0.08f, 1.0f, 4.0f); }

bool UiFontAtlas::Require(const std::vector<float>& steps) {
  std::vector<float> wanted = impl_->steps;
  bool missing = false;
  for (float s : steps) {
    if (std::find(wanted.begin(), wanted.end(), s) == wanted.end()) {
      wanted.push_back(s);
      missing = true;
    }
  }
  if (!missing) return false;
  if (wanted.size() > kMostSteps) wanted = steps;
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  impl_->steps = wanted;
  impl_->Build();
  return true;
}

bool UiFontAtlas::Update(const std::vector<float>& steps, const std::vector<char32_t>& characters) {
  bool newCharacters = false;
  const std::vector<char32_t>& offered = UiFont::Characters();
  for (char32_t c : characters) {
    if (c < 0x7F || !std::binary_search(offered.begin(), offered.end(), c)) continue;
    auto at = std::lower_bound(impl_->extra.begin(), impl_->extra.end(), c);
    if (at != impl_->extra.end() && *at == c) continue;
    impl_->extra.insert(at, c);
    newCharacters = true;
  }
  if (newCharacters) {
    // Every size gets the new characters, in one rebake with the sizes asked for now.
    for (float step : steps) {
      if (!Has(step)) impl_->steps.push_back(step);
    }
    std::sort(impl_->steps.begin(), impl_->steps.end());
    impl_->waiting.clear();
    impl_->Build();
    return true;
  }
  std::vector<float> bake;
  std::vector<std::pair<float, int>> waiting;
  for (float s : steps) {
    if (Has(s)) continue;
    int frames = 1;
    for (const auto& [step, n] : impl_->waiting) {
      if (step == s) frames = n + 1;
    }
    const float near = Nearest(s);
    if (near == 0.0f || std::abs(near - s) > kNear * s || frames >= kSettleFrames) {
      bake.push_back(s);
    } else {
      waiting.emplace_back(s, frames);
    }
  }
  if (bake.empty()) {
    impl_->waiting = std::move(waiting);  // a step not asked for this frame starts again
    return false;
  }
  // One rebake takes the waiting steps along (they are on screen too), and when the atlas is
  // full it keeps what this frame shows.
  impl_->waiting.clear();
  return Require(steps);
}

bool UiFontAtlas::Has(float step) const { return impl_->Find(step) != nullptr; }

float UiFontAtlas::Nearest(float step) const {
  float best = 0.0f;
  for (float s : impl_->steps) {
    // The closest; between two as close, the larger (shrinking keeps glyphs sharper).
    const float d = std::abs(s - step), bestD = std::abs(best - step);
    if (best == 0.0f || d < bestD || (d == bestD && s > best)) best = s;
  }
  return best;
}

const std::vector<float>& UiFontAtlas::Steps() const { return impl_->steps; }

void UiFontAtlas::Layout(const UiDrawList::Text& text, std::vector<Quad>& fills, std::vector<Quad>* rims) const {
  const Baked* b = impl_->Find(Nearest(StepFor(text.size)));
  if (b == nullptr || text.text.empty() || !(text.size > 0.0f)) return;
  const ImFont& f = *b->font;
  const float scale = text.size / b->step;
  const float lineHeight = f.FontSize * scale;
  const std::string_view all = text.text;
  auto glyphOf = [&](char32_t c) { return f.FindGlyph(static_cast<ImWchar>(c <= 0xFFFF ? c : '?')); };

  std::size_t lines = 1 + static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n'));
  float y = std::round(text.rect.min.y + (text.rect.max.y - text.rect.min.y - lineHeight * lines) * 0.5f);
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t c = UiFont::Decode(line, i);
      if (c != '\r') width += glyphOf(c)->AdvanceX * scale;
    }
    float x = text.rect.min.x;
    const float room = text.rect.max.x - text.rect.min.x;
    if (text.align == UiDrawList::Align::Center) x += (room - width) * 0.5f;
    if (text.align == UiDrawList::Align::Right) x += room - width;
    x = std::round(x);
    for (std::size_t i = 0; i < line.size();) {
      const char32_t c = UiFont::Decode(line, i);
      if (c == '\r') continue;
      const ImFontGlyph* g = glyphOf(c);
      if (g->Visible) {
        const Vector2 pen(x, y);
        fills.push_back({pen + Vector2(g->X0, g->Y0) * scale, pen + Vector2(g->X1, g->Y1) * scale,
                         Vector2(g->U0, g->V0), Vector2(g->U1, g->V1)});
        const RimGlyph& rim = b->rims[static_cast<std::size_t>(g - f.Glyphs.Data)];
        if (rims != nullptr && rim.visible) {
          rims->push_back({pen + rim.min * scale, pen + rim.max * scale, rim.uvMin, rim.uvMax});
        }
      }
      x += g->AdvanceX * scale;
    }
    y += lineHeight;
    start = end + 1;
  }
}

ImFontAtlas& UiFontAtlas::Atlas() { return impl_->atlas; }

const unsigned char* UiFontAtlas::Coverage(int& width, int& height) const {
  width = height = 0;
  if (impl_->baked.empty()) return nullptr;
  unsigned char* texels = nullptr;
  impl_->atlas.GetTexDataAsAlpha8(&texels, &width, &height);
  return texels;
}

}  // namespace engine
