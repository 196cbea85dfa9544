/*
 * Counts the match time down frame by frame and, when it is used up, stops itself and has the
 * manager settle the match.
 */
#include "game/mech_battle/MyTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/mech_battle/MyGameManager.h"

namespace game {

std::string MyTimer::Format(float remaining) {
  // With 59.5 s left t is 60.5, shown as 01:00.
  const double t = static_cast<double>(remaining) + 1.0;
  if (!std::isfinite(t) || t < 0.0) return "00:00";
  const double minutes = std::floor(t / 60.0);
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
  char text[32];
  // The cap keeps the cast to int in range for a huge time.
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::min(minutes, 99999.0)), seconds);
  return text;
}

void MyTimer::OnSceneStart() { timerIsRunning = true; }

void MyTimer::OnFrame() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0.0f) {
    timeRemaining -= engine::Time::DeltaTime();
    if (engine::Text* text = timeText.Get()) text->SetText(Format(timeRemaining));
    return;
  }
  engine::Log::Info("Time has run out!");
  timeRemaining = 0.0f;
  timerIsRunning = false;
  MyGameManager* manager = gameManager.Get() != nullptr ? gameManager.Get() : MyGameManager::Instance();
  if (manager != nullptr) {
    // Must come before the flag below is set, because CheckGameWinScenario returns at once when
    // isGameFinished is true.
    manager->CheckGameWinScenario();
    manager->isGameFinished = true;
  }
}

}  // namespace game
