#pragma once
#include <string>

#include "engine/messaging/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputState;

// A one-line text box. A click focuses it; while focused it takes the frame's typed text,
// "Backspace" deletes and "Return" ends the edit.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);  // value-changed listeners hear real changes
  const std::string& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string text) { placeholder_ = std::move(text); }
  void SetCharacterLimit(std::size_t limit) { limit_ = limit; }  // 0 = none
  void SetContentType(ContentType type) { contentType_ = type; }
  void SetFontSize(float size) { size_ = size; }
  void SetTextColour(const Vector4& colour) { colour_ = colour; }

  bool IsFocused() const { return focused_; }
  Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
  Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

  void OnPointerClick() override { focused_ = true; }
  void OnDeactivate() override;
  void Paint(const Placement& where, UiDrawList& out) const override;

  // Called by the UI layer each frame while focused.
  void TakeTyping(const InputState& input);
  void EndEdit();

 private:
  std::string Filter(std::string_view typed) const;

  std::string text_;
  std::string placeholder_;
  std::size_t limit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  float size_ = 24.0f;
  Vector4 colour_{0.1f, 0.1f, 0.1f, 1.0f};
  bool focused_ = false;
  Event<const std::string&> onValueChanged_;
  Event<const std::string&> onEndEdit_;
};

}  // namespace engine
