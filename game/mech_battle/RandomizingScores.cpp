/*
 * Fills the result board by splitting each team's total at random among its listed names.
 * ShowResults reads the totals from the persistent store, so they must be stored before it is
 * called. PlayerData and EnemyData each set a sum, have Spread divide it and pass the shares to
 * FillColumn for the labels. The single scores are therefore made up for display; only the totals
 * come from the match.
 */
#include "game/mech_battle/RandomizingScores.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/mech_battle/MyTimer.h"

namespace game {

namespace {

engine::Handle<RandomizingScores> instance_;

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

std::int32_t EngineDraw(std::int32_t bound) { return bound <= 0 ? 0 : engine::Random::Range(0, bound); }

// Writes "name: score" into each label that exists; a short name or label list ends the column.
void FillColumn(const std::vector<std::int32_t>& fields, const std::vector<std::string>& names,
                const std::vector<engine::Handle<engine::Text>>& labels, const char* side) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i >= names.size() || i >= labels.size()) {
      engine::Log::Warning(std::string("RandomizingScores: fewer ") + side + " names or labels than members");
      return;
    }
    if (engine::Text* label = labels[i].Get()) label->SetText(names[i] + ": " + std::to_string(fields[i]));
  }
}

void SetLabel(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

RandomizingScores* RandomizingScores::Instance() { return instance_.Get(); }

std::int32_t RandomizingScores::PlayerKillPref() { return Store().GetInt("PlayerKillPref", 0); }
void RandomizingScores::SetPlayerKillPref(std::int32_t value) { Store().SetInt("PlayerKillPref", value); }
std::int32_t RandomizingScores::PlayerScorePref() { return Store().GetInt("PlayerScorePref", 0); }
void RandomizingScores::SetPlayerScorePref(std::int32_t value) { Store().SetInt("PlayerScorePref", value); }
std::int32_t RandomizingScores::EnemyScorePref() { return Store().GetInt("EnemyScorePref", 0); }
void RandomizingScores::SetEnemyScorePref(std::int32_t value) { Store().SetInt("EnemyScorePref", value); }

// Draws random weights, scales all but the last to shares of sum, and gives the last entry the
// rest, so the shares add up exactly. Sum 10, count 3, drawLast and draws 4, 6, 5 give the divisor
// 15 * 3 / 2 = 22, shares 1 and 2, and 7 for the last.
std::vector<std::int32_t> RandomizingScores::Spread(std::int32_t sum, std::int32_t count, bool drawLast,
                                                    const Draw& draw) {
  if (count < 1) return {};
  // A negative total (more own kills than the team's) shares out nothing; 64-bit products keep
  // large totals from wrapping.
  const std::int64_t s = std::max<std::int32_t>(sum, 0);
  std::vector<std::int32_t> fields(static_cast<std::size_t>(count), 0);
  const std::int32_t n = count - 1;
  std::int64_t drawn = 0;
  // A draw for the last entry never shows as its share, as the remainder overwrites it; it only
  // enlarges the divisor, which tends to leave more for that entry.
  const std::int32_t drawCount = drawLast ? count : n;
  for (std::int32_t i = 0; i < drawCount; ++i) {
    fields[static_cast<std::size_t>(i)] = std::max<std::int32_t>(draw(static_cast<std::int32_t>(s)), 0);
    drawn += fields[static_cast<std::size_t>(i)];
  }
  std::int64_t running = 0;
  if (n >= 1) {
    // Never less than the sum of the draws, so the rounded-down shares cannot exceed s and the
    // remainder is not negative.
    const std::int64_t divisor = drawn * count / n;
    for (std::int32_t i = 0; i < n; ++i) {
      std::int32_t& entry = fields[static_cast<std::size_t>(i)];
      // If all draws are 0, so is the divisor; the shares stay 0 and the last entry gets
      // everything.
      if (entry != 0 && divisor != 0) entry = static_cast<std::int32_t>(s * entry / divisor);
      running += entry;
    }
  }
  fields[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(s - running);
  return fields;
}

void RandomizingScores::OnCreate() {
  instance_ = this;
  // A draw function set beforehand is kept, which lets a caller fix the numbers.
  if (!draw) draw = &EngineDraw;
}

// The stored tally would otherwise carry over from the last match until a new result is written.
void RandomizingScores::OnSceneStart() { SetPlayerKillPref(0); }

void RandomizingScores::PlayerKills() {
  fieldsFriendlies = Spread(ExpectedSumFriendly, ExpectedCountFriendly, true, draw);
}

void RandomizingScores::EnemyKills() { fieldsEnemies = Spread(ExpectedSumEnemies, ExpectedCountEnemies, false, draw); }

void RandomizingScores::PlayerData() {
  // The player has a label apart from the list, so personal kills are taken out first: 20 points
  // with 6 own kills leave 14 to share.
  const std::int64_t friendly = static_cast<std::int64_t>(PlayerScorePref()) - PlayerKillPref();
  ExpectedSumFriendly = static_cast<std::int32_t>(std::clamp<std::int64_t>(friendly, INT32_MIN, INT32_MAX));
  PlayerKills();
  FillColumn(fieldsFriendlies, NamesFriendlies, KillstoShowTextFriendlies, "friendly");
}

void RandomizingScores::EnemyData() {
  ExpectedSumEnemies = EnemyScorePref();
  EnemyKills();
  FillColumn(fieldsEnemies, NamesEnemies, KillstoShowTextEnemies, "enemy");
}

void RandomizingScores::ShowResults() {
  if (MyTimer* timer = _timerScript.Get()) timer->timerIsRunning = false;
  PlayerData();
  EnemyData();
  SetLabel(PlayerKill, "You:" + std::to_string(PlayerKillPref()));
  SetLabel(PlayerTeamKill, std::to_string(PlayerScorePref()));
  SetLabel(EnemyTeamKill, std::to_string(EnemyScorePref()));
}

}  // namespace game
