#include "game/missions/TextWriteEffect.h"

#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

void TextWriteEffect::OnSceneStart() {
  if (!textComponent) textComponent = Owner().GetComponent<engine::Text>();
  engine::Text* text = textComponent.Get();
  if (text == nullptr) return;
  fullText = text->GetText();
  currentText.clear();
  text->SetText(currentText);
  StartSequence(TypeText());
}

engine::Sequence TextWriteEffect::TypeText() {
  // By whole characters, so a letter of several bytes never shows half-written.
  const std::size_t length = engine::CodePointCount(fullText);
  for (std::size_t i = 1; i <= length; ++i) {
    currentText = std::string(engine::CodePointPrefix(fullText, i));
    if (engine::Text* text = textComponent.Get()) text->SetText(currentText);
    co_await engine::WaitSeconds{typingSpeed};
  }
}

}  // namespace game
