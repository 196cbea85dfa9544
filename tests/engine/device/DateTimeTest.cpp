#include <gtest/gtest.h>

#include "engine/device/DateTime.h"

using engine::DateTime;

TEST(DateTime, FormatsAndParsesBack) {
  const DateTime t = *DateTime::FromParts(2026, 12, 23, 4, 50, 7);
  EXPECT_EQ(t.ToString(), "12/23/2026 04:50:07");
  EXPECT_EQ(DateTime::Parse("12/23/2026 04:50:07"), t);
  EXPECT_EQ(DateTime::FromParts(7, 1, 2)->ToString(), "01/02/0007 00:00:00");
  EXPECT_EQ(DateTime::Parse("02/29/2024 23:59:59")->ToString(), "02/29/2024 23:59:59");
  EXPECT_EQ(DateTime::Parse("12.23.2026 04:50:07"), t) << "older texts with other separators";
  EXPECT_EQ(DateTime::Parse("12-23-2026 04.50.07"), t);
}

TEST(DateTime, ParseRejectsAnythingOffTheLayout) {
  for (const char* bad : {"", "12/23/2026", "12/23/2026 4:50:07", "1/23/2026 04:50:07", "12/23/26 04:50:07",
                          " 12/23/2026 04:50:07", "12/23/2026 04:50:07 ", "12/23/2026T04:50:07",
                          "13/01/2026 00:00:00", "00/10/2026 00:00:00", "02/29/2025 00:00:00",
                          "04/31/2026 00:00:00", "12/23/2026 24:00:00", "12/23/2026 23:60:00",
                          "12/23/2026 23:59:60", "12/23/0000 00:00:00", "12/23.2026 04:50:07",
                          "12/23/2026 04:50.07", "+2/23/2026 04:50:07", "12/23/2026 04:5a:07"}) {
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
  }
}

TEST(DateTime, HourArithmeticOnTheWallClock) {
  const DateTime claim = *DateTime::Parse("12/31/2026 22:30:00");
  EXPECT_EQ(claim.AddHours(2).ToString(), "01/01/2027 00:30:00");
  EXPECT_EQ(claim.AddHours(-24 * 365).ToString(), "12/31/2025 22:30:00");
  EXPECT_EQ(claim.AddHours(0.5).ToString(), "12/31/2026 23:00:00");
  EXPECT_DOUBLE_EQ(claim.AddHours(23.25).HoursSince(claim), 23.25);
  EXPECT_DOUBLE_EQ(claim.HoursSince(*DateTime::Parse("01/01/2027 00:00:00")), -1.5);
  EXPECT_DOUBLE_EQ(DateTime::Parse("03/01/2024 00:00:00")->HoursSince(*DateTime::Parse("02/28/2024 00:00:00")), 48.0);
  EXPECT_LT(claim, claim.AddSeconds(1));

  // A clock far off is held inside years 1..9999 instead of overflowing.
  EXPECT_EQ(claim.AddHours(1e300).ToString(), "12/31/9999 23:59:59");
  EXPECT_EQ(claim.AddHours(-1e300).ToString(), "01/01/0001 00:00:00");
  EXPECT_EQ(claim.AddHours(std::numeric_limits<double>::quiet_NaN()), claim);
}

TEST(DateTime, LocalNowMatchesTheSystemClock) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const DateTime t = DateTime::FromSystemTime(now);
  EXPECT_EQ(t.Year(), local.tm_year + 1900);
  EXPECT_EQ(t.Month(), local.tm_mon + 1);
  EXPECT_EQ(t.Day(), local.tm_mday);
  EXPECT_EQ(t.Hour(), local.tm_hour);
  EXPECT_EQ(t.Minute(), local.tm_min);
  EXPECT_EQ(t.Second(), local.tm_sec);
}
