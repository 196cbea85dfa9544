#pragma once
#include <gtest/gtest.h>

#include "tests/game/session/CityWorld.h"

namespace economy_testing {

// Plays the level's opening in the sky (the dive and the chute, when they are offered) until
// the robot is down and the HUD shows.
inline void PlayUntilHud(session_testing::CityWorld& city) {
  for (int i = 0; i < 600 && !city.Shown("StatusCorner"); ++i) {
    for (const char* button : {"DiveButton", "OpenParachuteButton"}) {
      if (city.Shown(button)) city.menu.TryClick(button);
    }
    city.Simulate(0.1);
  }
  ASSERT_TRUE(city.Shown("StatusCorner"));
}

}  // namespace economy_testing
