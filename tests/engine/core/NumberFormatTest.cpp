#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/NumberFormat.h"

using namespace engine;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

TEST(NumberFormat, FloatTextIsShortestWithSevenDigitsAtMost) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {100.0f, "100"},         {2.5f, "2.5"},         {20.0f / 3.0f, "6.666667"}, {0.1f, "0.1"},
      {-1.25f, "-1.25"},       {0.0f, "0"},           {-0.0f, "0"},              {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"}, {1e10f, "1E+10"}, {0.0001f, "0.0001"},       {1e-5f, "1E-05"},
      {59.99999f, "59.99999"}, {59.999999f, "60"},    {kInf, "Infinity"},        {-kInf, "-Infinity"},
      {kNaN, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(NumberFormat, FixedRoundsHalfAwayFromZeroOnTheShortestDigits) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.5f, 0, "3"},      {3.5f, 0, "4"},      {-2.5f, 0, "-3"},    {2.4f, 0, "2"},     {0.125f, 2, "0.13"},
      {1.005f, 2, "1.01"}, {0.05f, 1, "0.1"},   {9.96f, 1, "10.0"},  {99.5f, 0, "100"},  {-0.4f, 0, "0"},
      {-0.04f, 1, "0.0"},  {7.0f, 2, "7.00"},   {12.34f, 1, "12.3"}, {0.0f, 1, "0.0"},   {1e-30f, 2, "0.00"},
      {16777216.0f, 1, "16777216.0"},           {kInf, 1, "Infinity"},                   {kNaN, 0, "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
  }
}

TEST(NumberFormat, IntegerTexts) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-1000), "-1000");
  EXPECT_EQ(FormatInt(INT_MIN), "-2147483648");
  EXPECT_EQ(FormatTwoDigits(5), "05");
  EXPECT_EQ(FormatTwoDigits(0), "00");
  EXPECT_EQ(FormatTwoDigits(59), "59");
  EXPECT_EQ(FormatTwoDigits(123), "123");
  EXPECT_EQ(FormatTwoDigits(-5), "-5");
}

TEST(NumberFormat, ParseIntIsStrict) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},           {"42", 42},          {"-17", -17},          {"+8", 8},      {"007", 7},
      {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", {}}, {"-2147483649", {}},
      {"99999999999999999999", {}}, {"", {}}, {"-", {}}, {"+", {}}, {" 1", {}}, {"1 ", {}},
      {"1.0", {}},        {"1e3", {}},         {"0x10", {}},          {"--1", {}},    {"١", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberFormat, TextHelpersWorkOnAsciiAndCodePoints) {
  EXPECT_EQ(ToUpperAscii("mech battle ix"), "MECH BATTLE IX");
  EXPECT_EQ(ToUpperAscii("d\xC3\xA9j\xC3\xA0 vu"), "D\xC3\xA9J\xC3\xA0 VU") << "only ASCII letters change";
  EXPECT_EQ(ToUpperAscii("istanbul"), "ISTANBUL") << "no dotted capital I";

  const std::string text = "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80";  // héllo € 😀
  EXPECT_EQ(CodePointCount(text), 9u);
  EXPECT_EQ(CodePointCount(""), 0u);
  EXPECT_EQ(CodePointPrefix(text, 2), "h\xC3\xA9");
  EXPECT_EQ(CodePointPrefix(text, 8), "h\xC3\xA9llo \xE2\x82\xAC ");
  EXPECT_EQ(CodePointPrefix(text, 0), "");
  EXPECT_EQ(CodePointPrefix(text, 50), text);
}

TEST(NumberFormat, FloatToIntConversionsNeverOverflow) {
  struct Case {
    double value;
    int truncated;
    int rounded;
  } cases[] = {
      {2.7, 2, 3},
      {-2.7, -2, -3},
      {2.5, 2, 2},
      {3.5, 3, 4},
      {-2.5, -2, -2},
      {0.5, 0, 0},
      {1e20, INT_MAX, INT_MAX},
      {-1e20, INT_MIN, INT_MIN},
      {2147483647.9, INT_MAX, INT_MAX},
      {std::numeric_limits<double>::infinity(), INT_MAX, INT_MAX},
      {-std::numeric_limits<double>::infinity(), INT_MIN, INT_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateToInt(c.value), c.truncated) << c.value;
    EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
  }
}
