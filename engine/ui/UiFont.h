#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The typeface every UI text is measured and drawn with: a TrueType file, or, when the file
// cannot be read, the UI library's built-in pixel font (said once in the log). Text sizes are
// line heights in pixels, as the font atlas bakes them. Measuring needs only the file's
// metrics, never a GPU, so headless layout fits texts exactly as the window draws them.
class UiFont {
 public:
  struct Settings {
    // Bold reads best over the city and on small phone screens; Debian ships it in
    // fonts-dejavu-core.
    std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  };

  // The process's font, loaded on first use with the settings last configured.
  static const UiFont& Shared();
  // Switches the shared font to another file (the next Shared() loads it).
  static void Configure(const Settings& settings);
  static const Settings& CurrentSettings();

  explicit UiFont(const Settings& settings);
  ~UiFont();
  UiFont(const UiFont&) = delete;
  UiFont& operator=(const UiFont&) = delete;

  // False when the file could not be read and the built-in font stands in.
  bool IsTrueType() const { return !data_.empty(); }
  const std::string& File() const { return file_; }
  // The file's bytes, for the atlas to bake (empty for the built-in font).
  const std::vector<unsigned char>& Data() const { return data_; }

  // How far a character advances at text size 1 (a 0 for a character the font lacks, which
  // the atlas draws as a '?').
  float Advance(char32_t c) const;
  // Width of the widest line of a UTF-8 text at that size, in pixels.
  float Width(std::string_view utf8, float size) const;

  // The characters texts can show: printable ASCII, Latin-1 and a few typographic signs
  // (the atlas bakes those beyond ASCII once a text uses them).
  static const std::vector<char32_t>& Characters();
  // The code point starting at byte i of a UTF-8 text, moving i past it; a broken sequence
  // reads as one U+FFFD.
  static char32_t Decode(std::string_view utf8, std::size_t& i);

 private:
  struct Face;
  std::string file_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Face> face_;
  std::vector<float> advances_;  // by code point below 256, at size 1
};

}  // namespace engine
