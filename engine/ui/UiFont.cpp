/*
 * Measures UI text without a GPU, from a TrueType file's metrics or, when that file fails to load,
 * a fixed advance. The constructor loads the file and fills a table of advances, and Width()
 * decodes UTF-8 and sums them line by line. One shared instance is built lazily under a mutex,
 * from settings that Configure() replaces.
 */
#include "engine/ui/UiFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

constexpr char32_t kMissing = '?';  // what the atlas draws for a character it has not baked
constexpr int kTabSpaces = 4;       // the atlas's tab

std::mutex& SharedMutex() {
  static std::mutex m;
  return m;
}
UiFont::Settings& SharedSettings() {
  static UiFont::Settings s;
  return s;
}
std::unique_ptr<UiFont>& SharedFont() {
  static std::unique_ptr<UiFont> font;
  return font;
}

// Needs i < s.size(). A bad lead byte, a cut-off sequence or a wrong continuation byte moves i by
// just one, so callers' loops still advance and the next byte is tried as a lead.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits: E2 82 AC has length 3, so E2 & 0x0F gives 2, then
  // 0x82, then 0x20AC.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return c;
}

bool Baked(char32_t c) {
  const auto& all = UiFont::Characters();
  return std::binary_search(all.begin(), all.end(), c);
}

}  // namespace

struct UiFont::Face {
  stbtt_fontinfo info{};
  float scale = 0.0f;  // font units to pixels at text size 1
};

const UiFont& UiFont::Shared() {
  std::lock_guard lock(SharedMutex());
  std::unique_ptr<UiFont>& font = SharedFont();
  if (!font) font = std::make_unique<UiFont>(SharedSettings());
  return *font;
}

void UiFont::Configure(const Settings& settings) {
  std::lock_guard lock(SharedMutex());
  SharedSettings() = settings;
  // Destroys the current font, so a reference obtained from Shared() must not be kept across this
  // call.
  SharedFont().reset();
}

const UiFont::Settings& UiFont::CurrentSettings() { return SharedSettings(); }

char32_t UiFont::Decode(std::string_view utf8, std::size_t& i) { return NextCodePoint(utf8, i); }

// Must stay in ascending order, because Baked() and UiFontAtlas::Update() binary-search it.
const std::vector<char32_t>& UiFont::Characters() {
  static const std::vector<char32_t> all = [] {
    std::vector<char32_t> out;
    for (char32_t c = 0x20; c < 0x7F; ++c) out.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) out.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2212}) {
      out.push_back(c);
    }
    return out;
  }();
  return all;
}

UiFont::UiFont(const Settings& settings) : file_(settings.file) {
  std::ifstream in(file_, std::ios::binary);
  if (in) data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto face = std::make_unique<Face>();
  // stb_truetype keeps a pointer into data_, so the bytes must stay unchanged as long as face_ is
  // in use.
  if (!data_.empty() && stbtt_InitFont(&face->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) != 0) {
    face->scale = stbtt_ScaleForPixelHeight(&face->info, 1.0f);
    face_ = std::move(face);
  } else {
    // Keeps IsTrueType(), which tests data_, in step with the null face_.
    data_.clear();
    Log::Warning("UI font " + Log::Quoted(file_) + " could not be read: texts use the built-in pixel font");
  }
  // Zero marks an entry as not computed, so Advance() can fill the very table it reads from.
  advances_.assign(256, 0.0f);
  for (char32_t c = 0; c < 256; ++c) advances_[c] = Advance(c);
}

UiFont::~UiFont() = default;

float UiFont::Advance(char32_t c) const {
  if (c < advances_.size() && advances_[c] > 0.0f) return advances_[c];
  if (c == '\t') return Advance(' ') * kTabSpaces;
  if (!Baked(c)) c = kMissing;
  if (!face_) return UiDrawList::kGlyphAdvance;  // the built-in font is monospaced
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &advance, &bearing);
  return static_cast<float>(advance) * face_->scale;
}

float UiFont::Width(std::string_view utf8, float size) const {
  float widest = 0.0f, line = 0.0f;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0.0f;
    } else if (c != '\r') {
      // Advance() would give a line break the width of '?', hence the branches above.
      line += Advance(c);
    }
  }
  return std::max(widest, line) * size;
}

}  // namespace engine
