#pragma once
#include <string>

#include "engine/ui/UiElement.h"

namespace engine {

// A line (or block) of text. Does not block the pointer unless asked, so labels on top of
// buttons never swallow their clicks.
class Text : public UiElement {
 public:
  Text();
  explicit Text(std::string text, float size = 24.0f);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return size_; }
  void SetFontSize(float size) { size_ = size; }
  const Vector4& Colour() const { return colour_; }
  void SetColour(const Vector4& colour) { colour_ = colour; }
  UiDrawList::Align Alignment() const { return align_; }
  void SetAlignment(UiDrawList::Align align) { align_ = align; }
  // A rim round the glyphs, so the text reads over any background (alpha 0: none).
  const Vector4& Outline() const { return outline_; }
  void SetOutline(const Vector4& colour) { outline_ = colour; }

  // The size the text is painted at for a box of that many pixels (and pixels per unit): its
  // own size, shrunk so that its longest line and all its lines fit inside the box.
  float FittedSize(const UiDrawList::Rect& box, float pixelScale) const;

  void Paint(const Placement& where, UiDrawList& out) const override;

 private:
  std::string text_;
  float size_ = 24.0f;
  Vector4 colour_{0.1f, 0.1f, 0.1f, 1.0f};
  UiDrawList::Align align_ = UiDrawList::Align::Center;
  Vector4 outline_{0.0f};
};

}  // namespace engine
