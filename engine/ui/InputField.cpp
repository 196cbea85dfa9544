/*
 * Edits a line of text from each frame's typed input while focused. TakeTyping filters the new
 * characters, applies Backspace, stores the result through SetText and then may end the edit.
 * SetText and EndEdit notify listeners through Runtime::Call.
 */
#include "engine/ui/InputField.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
// Bytes of the last UTF-8 character of s.
std::size_t LastCharacterBytes(const std::string& s) {
  // Starts at 1, so s must not be empty; the caller checks that.
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
  return n;
}
std::size_t CharacterCount(const std::string& s) {
  std::size_t n = 0;
  // Continuation bytes look like 10xxxxxx, so counting the others counts characters: a two-byte
  // letter adds 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}
}  // namespace

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Runtime::Current().Call(*this, "input field changed", [&] { onValueChanged_.Invoke(text_); });
}

std::string InputField::Filter(std::string_view typed) const {
  std::string out;
  std::size_t count = CharacterCount(text_);
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(typed[i]);
    if (lead >= 0xF0) {
      len = 4;
    } else if (lead >= 0xE0) {
      len = 3;
    } else if (lead >= 0xC0) {
      len = 2;
    }
    // substr stops at the end of the text, so a sequence cut short yields fewer bytes.
    std::string_view ch = typed.substr(i, len);
    i += len;
    if (limit_ != 0 && count >= limit_) break;
    if (contentType_ == ContentType::IntegerNumber) {
      const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
      // A minus is accepted only as the very first character: typing "1-2" into an empty field
      // gives "12".
      const bool sign = ch == "-" && text_.empty() && out.empty();
      if (!digit && !sign) continue;
    }
    out.append(ch);
    ++count;
  }
  return out;
}

void InputField::TakeTyping(const InputState& input) {
  if (!focused_) return;
  std::string next = text_ + Filter(input.TypedText());
  // Deletes after the typed text is appended, so a character typed in the same frame goes first.
  if (input.GetKeyDown("Backspace") && !next.empty()) next.resize(next.size() - LastCharacterBytes(next));
  SetText(std::move(next));
  // Comes after SetText so that end-edit listeners receive the text with this frame's typing.
  if (input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter")) EndEdit();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the listeners run, so a nested EndEdit returns at once.
  focused_ = false;
  Runtime::Current().Call(*this, "input field end edit", [&] { onEndEdit_.Invoke(text_); });
}

void InputField::OnDeactivate() {
  Selectable::OnDeactivate();
  // Drops focus without raising the end-edit event.
  focused_ = false;
}

void InputField::Paint(const Placement& where, UiDrawList& out) const {
  const bool empty = text_.empty();
  if (empty && placeholder_.empty() && !focused_) return;
  UiDrawList::Text t;
  t.rect = where.rect;
  t.rect.min.x += 8.0f * where.pixelScale;
  t.text = empty ? placeholder_ : text_;
  if (focused_) t.text += "|";
  t.size = size_ * where.pixelScale;
  t.colour = empty ? Vector4(colour_.r, colour_.g, colour_.b, colour_.a * 0.5f) : colour_;
  t.align = UiDrawList::Align::Left;
  out.AddText(std::move(t));
}

}  // namespace engine
