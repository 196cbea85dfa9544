#include "game/missions/TextWriteEffect.h"

#include <algorithm>

#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"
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
  // By whole characters, so a letter of several bytes never shows half-written. Each wait runs
  // to the character's due time, not a full step from whenever the last frame landed: waits end
  // on frame boundaries, and a step of 0.05 s would take four frames of 60 a second, not three.
  const std::size_t length = engine::CodePointCount(fullText);
  const double start = engine::Time::SinceStart();
  for (std::size_t i = 1; i <= length; ++i) {
    currentText = std::string(engine::CodePointPrefix(fullText, i));
    if (engine::Text* text = textComponent.Get()) text->SetText(currentText);
    const double due = start + static_cast<double>(i) * typingSpeed;
    co_await engine::WaitSeconds{std::max(0.0, due - engine::Time::SinceStart())};
  }
}

}  // namespace game
