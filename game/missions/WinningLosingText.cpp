/*
 * Writes the standing of the match into a text element, with the wording chosen by For.
 */
#include "game/missions/WinningLosingText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

void WinningLosingText::OnCreate() {
  // An element assigned beforehand is kept.
  if (!text) text = Owner().GetComponent<engine::Text>();
}

void WinningLosingText::Show(int playerScore, int enemyScore) {
  if (engine::Text* t = text.Get()) t->SetText(For(playerScore, enemyScore));
}

}  // namespace game
