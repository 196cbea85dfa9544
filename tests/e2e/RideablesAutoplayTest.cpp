#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameProcess.h"

namespace {

// The rideables script walks the robot to each ride, takes it for a video and leaves it: the
// chair, the hoverboard and the skateboard (with its jump), then the jet through a fly ring
// and out over the harbour pool for a swim and out of the water again, in that order, with no
// error.
TEST(RideablesAutoplay, RidesTheChairAndBothBoardsAndGetsOffEach) {
  const auto data = e2e::FreshDataDir("rideables");
  int status = -1;
  const std::string output = e2e::RunGame(
      e2e::GameBinary().string() + " --headless --seed 3 --autoplay rideables --data-dir '" + data.string() + "' 2>&1",
      status);
  ASSERT_EQ(status, 0) << output;
  std::size_t from = 0;
  for (const char* step : {"[autoplay] reached FlyingChairSpot", "[autoplay] sees ExitChairButton",
                           "[autoplay] clicked ExitChairButton", "[autoplay] reached HoverboardSpot",
                           "[autoplay] sees HoverExitButton", "[autoplay] clicked HoverExitButton",
                           "[autoplay] reached SkateboardSpot", "[autoplay] sees SkateExitButton",
                           "[autoplay] clicked SkateJumpButton", "[autoplay] clicked SkateExitButton",
                           "[autoplay] reached JetPickup", "[autoplay] sees LeaveVehicleButton",
                           "Fly ring collected: FlyRing1", "[autoplay] reached FlyRing1",
                           "[autoplay] clicked LeaveVehicleButton", "Swimming", "[autoplay] reached PoolDeepEnd",
                           "Out of the water", "[autoplay] reached PoolSteps", "[autoplay] rideables done"}) {
    const std::size_t at = output.find(step, from);
    ASSERT_NE(at, std::string::npos) << step << " (in order)\n" << output;
    from = at;
  }
  const std::size_t error = output.find("error:");
  EXPECT_EQ(error, std::string::npos) << output.substr(error == std::string::npos ? 0 : error, 400);
}

}  // namespace
