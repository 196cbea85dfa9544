/*
 * Checks the number a 5 s countdown shows: 4.99 s left still reads 5, and 0 appears only when the
 * time is up.
 */
#include <gtest/gtest.h>

#include "game/mech_battle/SpawnSlotsUIController.h"

namespace {

TEST(SpawnCountdownTest, ShowsTheWholeSecondsLeftRoundedUp) {
  struct Case {
    double elapsed;
    int shown;
  };
  for (const Case c :
       {Case{0.0, 5}, Case{0.01, 5}, Case{1.0, 4}, Case{3.5, 2}, Case{4.2, 1}, Case{4.99, 1}, Case{5.0, 0}}) {
    EXPECT_EQ(game::SpawnSlotsUIController::SecondsLeft(5.0, c.elapsed), c.shown) << c.elapsed;
  }
}

}  // namespace
