/*
 * Checks how a team's total is split into made-up scores for the members on the result board.
 * Spread takes its random numbers from a function passed in, so the tests can script the draws,
 * seed them or push them to an extreme. The rule behind all cases is that a column adds up to its
 * total, with the last member taking what the others leave. The final test runs the whole board,
 * from the totals set through static setters to the text fields.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/mech_battle/MyTimer.h"
#include "game/mech_battle/RandomizingScores.h"
#include "tests/support/TestContext.h"

namespace {

using game::RandomizingScores;

// Hands out the given draws in order.
RandomizingScores::Draw Scripted(std::vector<std::int32_t> draws) {
  // The position is shared, so copies of the returned function continue one sequence instead of
  // each starting over. Once the draws are used up it returns 0.
  auto next = std::make_shared<std::size_t>(0);
  return [draws, next](std::int32_t) { return *next < draws.size() ? draws[(*next)++] : 0; };
}

TEST(RandomizingScoresTest, SpreadsFollowTheWorkedExamples) {
  // The draws add up to 100 and the first three scores fit draw * 75 / 100, cut down: 7, 15 and
  // 22. The last member gets 100 - 44 = 56, whatever its own draw was.
  EXPECT_EQ(RandomizingScores::Spread(100, 4, true, Scripted({10, 20, 30, 40})),
            (std::vector<std::int32_t>{7, 15, 22, 56}));
  // Here the three draws add up to 60, so 10 * 75 / 60 = 12.5 is cut to 12, then come 25 and 37,
  // and the last member gets 100 - 74 = 26.
  EXPECT_EQ(RandomizingScores::Spread(100, 4, false, Scripted({10, 20, 30})),
            (std::vector<std::int32_t>{12, 25, 37, 26}));
}

TEST(RandomizingScoresTest, EachColumnAddsUpToItsTotalForAThousandRandomTotals) {
  // Fixed seeds repeat the same totals and draws on each run, so a failure can be reproduced.
  std::mt19937 pick(20261224);
  std::uniform_int_distribution<std::int32_t> totals(0, 200000);  // past where 32-bit products wrap
  std::uniform_int_distribution<std::int32_t> counts(1, 8);
  std::mt19937 draws(7);
  auto draw = [&draws](std::int32_t bound) {
    // Draws lie from 0 to bound - 1. The bound of 0 is handled apart because the distribution
    // needs a range whose low end is not above its high end.
    return bound <= 0 ? 0 : std::uniform_int_distribution<std::int32_t>(0, bound - 1)(draws);
  };
  for (int i = 0; i < 1000; ++i) {
    const std::int32_t total = totals(pick);
    const std::int32_t count = counts(pick);
    for (bool friendly : {true, false}) {
      const std::vector<std::int32_t> column = RandomizingScores::Spread(total, count, friendly, draw);
      ASSERT_EQ(column.size(), static_cast<std::size_t>(count));
      // Summed in 64 bits so that the check itself cannot wrap.
      EXPECT_EQ(std::accumulate(column.begin(), column.end(), std::int64_t{0}), total)
          << "total " << total << " over " << count << (friendly ? " friendly" : " enemy");
      for (std::int32_t score : column) EXPECT_GE(score, 0);
    }
  }
}

TEST(RandomizingScoresTest, OddTotalsAndCountsAreSafe) {
  // Returns the largest draw allowed, the extreme opposite to the all-zero draws below.
  auto anyDraw = [](std::int32_t bound) { return bound > 0 ? bound - 1 : 0; };
  // A negative total (more own kills than the team made) shares out nothing.
  EXPECT_EQ(RandomizingScores::Spread(-3, 3, true, anyDraw), (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(RandomizingScores::Spread(9, 1, true, anyDraw), (std::vector<std::int32_t>{9}));
  EXPECT_TRUE(RandomizingScores::Spread(9, 0, false, anyDraw).empty());
  // All draws 0: nothing is rescaled and the last member takes all.
  EXPECT_EQ(RandomizingScores::Spread(5, 3, true, [](std::int32_t) { return 0; }),
            (std::vector<std::int32_t>{0, 0, 5}));
}

TEST(RandomizingScoresTest, ShowResultsStopsTheClockAndFillsTheBoardFromTheStoredTotals) {
  testing_support::TestContext ctx;
  ctx.runtime().GetServices().Set<engine::PersistentStore>(
      std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
  RandomizingScores* board = nullptr;
  game::MyTimer* timer = nullptr;
  std::vector<engine::Text*> friendly, enemy;
  engine::Text* you = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    engine::SceneObject& o = s.CreateObject("Board");
    timer = &o.AddComponent<game::MyTimer>();
    // Long enough that the clock is still running when ShowResults has to stop it.
    timer->timeRemaining = 100.0f;
    board = &o.AddComponent<RandomizingScores>();
    board->_timerScript = timer;
    board->NamesFriendlies = {"Brick", "Vesper"};
    board->NamesEnemies = {"Havoc", "Rook", "Talon"};
    board->ExpectedCountFriendly = 2;
    board->ExpectedCountEnemies = 3;
    for (int i = 0; i < 2; ++i) friendly.push_back(&s.CreateObject("F").AddComponent<engine::Text>());
    for (int i = 0; i < 3; ++i) enemy.push_back(&s.CreateObject("E").AddComponent<engine::Text>());
    for (auto* t : friendly) board->KillstoShowTextFriendlies.push_back(t);
    for (auto* t : enemy) board->KillstoShowTextEnemies.push_back(t);
    you = &s.CreateObject("You").AddComponent<engine::Text>();
    board->PlayerKill = you;
  });
  ctx.StepFrames(2);
  ASSERT_TRUE(timer->timerIsRunning);
  EXPECT_EQ(RandomizingScores::Instance(), board);
  // The player's 5 kills are part of the team's 12 and have their own line, so the friendly
  // members share 12 - 5 = 7.
  RandomizingScores::SetPlayerScorePref(12);
  RandomizingScores::SetPlayerKillPref(5);
  RandomizingScores::SetEnemyScorePref(9);
  board->ShowResults();
  EXPECT_FALSE(timer->timerIsRunning);
  EXPECT_EQ(you->GetText(), "You:5");
  EXPECT_EQ(std::accumulate(board->fieldsFriendlies.begin(), board->fieldsFriendlies.end(), 0), 7);
  EXPECT_EQ(std::accumulate(board->fieldsEnemies.begin(), board->fieldsEnemies.end(), 0), 9);
  EXPECT_EQ(friendly[1]->GetText(), "Vesper: " + std::to_string(board->fieldsFriendlies[1]));
  EXPECT_EQ(enemy[2]->GetText(), "Talon: " + std::to_string(board->fieldsEnemies[2]));
}

}  // namespace
