/*
 * Pins down which command lines the app's parser takes and which it refuses. The first test parses
 * good lines and reads the options back, including the defaults left by an empty line. The second
 * runs a table of bad lines through the same call and looks only at the error text, which is empty
 * for a line that is accepted.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(AppOptions, TakesWellFormedLines) {
  app::ParseResult r = app::ParseCommandLine({"--headless", "--seconds", "90", "--frames", "100000000", "--seed",
                                              "18446744073709551615", "--scene", "2", "--autoplay", "monkey",
                                              "--ads-fill=0.5", "--analytics-echo", "--app-platform-status=missing"});
  // Stops the test on a parse error, since the optionals dereferenced below might then be empty.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 90.0);
  EXPECT_EQ(*r.options.frames, 100000000);
  // This is 2^64 - 1, the largest unsigned 64-bit value, and must arrive exactly; a detour through
  // double would round it to 2^64.
  EXPECT_EQ(*r.options.seed, 18446744073709551615ull);
  EXPECT_EQ(r.options.FirstScene(), 2);
  EXPECT_EQ(r.options.autoplay, "monkey");
  // SDK flags are expected back as whole name=value texts in the order given, apart from the app's
  // own options.
  EXPECT_EQ(r.options.sdkFlags, (Args{"--ads-fill=0.5", "--analytics-echo", "--app-platform-status=missing"}));
  EXPECT_EQ(app::ParseCommandLine({}).options.FirstScene(), 0) << "the splash unless told";
  EXPECT_EQ(app::ParseCommandLine({"--seconds", "1000000"}).error, "") << "the largest accepted";
  EXPECT_EQ(app::ParseCommandLine({"--demo", "--headless"}).error, "");
  EXPECT_EQ(app::ParseCommandLine({"--ui-font", "fonts/Mine.ttf"}).options.uiFont, "fonts/Mine.ttf");
  EXPECT_EQ(app::ParseCommandLine({}).options.aa, engine::AntiAliasing::Auto);
  EXPECT_EQ(app::ParseCommandLine({"--aa", "off"}).options.aa, engine::AntiAliasing::Off);
  EXPECT_EQ(app::ParseCommandLine({"--aa", "post"}).options.aa, engine::AntiAliasing::Post);
}

// Every refused line names the option at fault in one line.
TEST(AppOptions, RefusesWhatTheGameCannotFollow) {
  struct Case {
    Args args;
    // A piece of text the error must contain, not the whole message. For a repeated option or a
    // missing value it includes the reason, so another complaint about the same option does not
    // pass.
    const char* mentions;
  };
  // Some rows sit just past a value the first test accepts: 1000000.5 against 1000000 for
  // --seconds, 100000001 against 100000000 for --frames, and 2^64 against 2^64 - 1 for --seed.
  const Case cases[] = {
      // Numbers: finite and bounded only.
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "1000000.5"}, "--seconds"},
      {{"--seconds", "99999999999999999999999"}, "--seconds"},
      {{"--seconds", "1e400"}, "--seconds"},
      {{"--seconds", "12s"}, "--seconds"},
      {{"--seconds", ""}, "--seconds"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--frames", "99999999999999999999999"}, "--frames"},
      {{"--frames", "100000001"}, "--frames"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--scene", "-1"}, "--scene"},
      {{"--scene", "99999999999"}, "--scene"},
      // Flags that contradict each other or themselves.
      {{"--demo", "--autoplay", "monkey"}, "--demo"},
      {{"--demo", "--scene", "2"}, "--demo"},
      {{"--autoplay", ""}, "--autoplay"},
      {{"--autoplay", "monkey", "--autoplay", "idle"}, "--autoplay is given twice"},
      {{"--autoplay", "monkey", "--autoplay", "monkey"}, "--autoplay is given twice"},
      {{"--autoplay", "dance"}, "--autoplay"},
      {{"--seconds", "5", "--seconds", "6"}, "--seconds is given twice"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--ui-font", ""}, "--ui-font"},
      {{"--ui-font", "a.ttf", "--ui-font", "b.ttf"}, "--ui-font is given twice"},
      {{"--aa", "msaa8"}, "--aa"},
      {{"--aa"}, "--aa needs a value"},
      {{"--aa", "off", "--aa", "post"}, "--aa is given twice"},
      // The SDK stand-ins' flags are refused like the rest.
      {{"--app-platform-status=bogus"}, "--app-platform-status=bogus"},
      {{"--app-platform-status="}, "--app-platform-status="},
      {{"--ads-fill=2"}, "--ads-fill=2"},
      {{"--ads-fill=inf"}, "--ads-fill=inf"},
      {{"--ads-viewer=sleeps"}, "--ads-viewer=sleeps"},
      {{"--ads-load-delay=-1"}, "--ads-load-delay=-1"},
      {{"--ads-unknown=1"}, "--ads-unknown=1"},
      {{"--analytics-echo=yes"}, "--analytics-echo=yes"},
      {{"--ads-fill=0.5", "--ads-fill=1"}, "--ads-fill is given twice"},
      {{"--fly"}, "--fly"},
      {{"--sdk-wall-clock", "--sdk-wall-clock"}, "--sdk-wall-clock is given twice"},
  };
  for (const Case& c : cases) {
    std::string line;
    // Brackets keep an empty argument apart from a missing one in a failure message: the first
    // prints as [--seconds][] and the second as [--seconds].
    for (const std::string& a : c.args) line += "[" + a + "]";
    app::ParseResult r = app::ParseCommandLine(c.args);
    // EXPECT rather than ASSERT lets the remaining rows run after one fails.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << line << " -> \"" << r.error << "\"";
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << line << ": one line";
  }
}

}  // namespace
