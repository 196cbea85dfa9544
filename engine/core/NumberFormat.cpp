/*
 * Converts numbers to text and back independently of the C locale, and measures or cuts UTF-8 text
 * by code point. Both float formatters hand NaN and infinities to one helper first. Fixed-point
 * output is rounded on its decimal digits, not on the binary value, and the double-to-int
 * conversions saturate at the limits of int.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

std::optional<std::string> NonFiniteText(float value) {
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value > 0 ? "Infinity" : "-Infinity");
  return std::nullopt;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

std::string FormatFloat(float value) {
  if (auto text = NonFiniteText(value)) return *text;
  // Negative zero compares equal to zero, so it also prints without the sign that to_chars would
  // keep.
  if (value == 0.0f) return "0";
  char buffer[64];
  // Seven significant digits at most, with an exponent for very large or small values: 12345678
  // becomes "1.234568e+07", and the replacement below makes the E upper case.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

std::string FormatFixed(float value, int decimals) {
  if (auto text = NonFiniteText(value)) return *text;
  decimals = std::clamp(decimals, 0, 15);
  // Shortest round-trip digits in plain notation, so 1.005f rounds as the "1.005" it reads as.
  char buffer[128];
  // Only the magnitude is formatted, so rounding below works away from zero for both signs; the
  // minus is added at the end.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = digits.find('.');
  std::string whole(digits.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1));

  const auto kept = static_cast<std::size_t>(decimals);
  bool roundUp = false;
  if (fraction.size() > kept) {
    // The first dropped digit alone decides: 2.345 at two decimals drops a '5' and becomes 2.35.
    roundUp = fraction[kept] >= '5';
    fraction.resize(kept);
  }
  fraction.append(kept - fraction.size(), '0');
  if (roundUp) {
    // Carry through the kept fraction, then the whole part; a carry out of the top adds a digit.
    std::string all = whole + fraction;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
      if (all[static_cast<std::size_t>(i)] == '9') {
        all[static_cast<std::size_t>(i)] = '0';
      } else {
        ++all[static_cast<std::size_t>(i)];
        break;
      }
    }
    // For 9.996 at two decimals, "999" turns into "000" and i ends at -1. The inserted digit makes
    // "1000", which splits from the right into "10" and "00".
    if (i < 0) all.insert(all.begin(), '1');
    whole = all.substr(0, all.size() - kept);
    fraction = all.substr(all.size() - kept);
  }

  // Checked after rounding, so that -0.001 at two decimals reads "0.00" and not "-0.00".
  const bool allZero = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }) &&
                       std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
  std::string text = (std::signbit(value) && !allZero) ? "-" : "";
  text += whole;
  if (kept > 0) {
    text += '.';
    text += fraction;
  }
  return text;
}

std::string FormatTwoDigits(int value) {
  // Only 0 to 9 are padded: 7 gives "07", while -5 and 123 keep their plain form.
  if (value >= 0 && value < 10) return std::string{'0', static_cast<char>('0' + value)};
  return FormatInt(value);
}

std::string FormatInt(std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<int> ParseInt(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // One above the largest int, because the smallest int has that magnitude. With a 32-bit int
  // "-2147483648" parses, while the same digits without the minus fail the signed check below.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) return std::nullopt;  // stops before the int64 could overflow
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(signedValue);
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::size_t CodePointCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string_view CodePointPrefix(std::string_view utf8, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (IsContinuationByte(utf8[i])) continue;
    // Cutting where the next character starts keeps continuation bytes with their lead byte: a
    // prefix of 2 from "aéb" is three bytes long.
    if (seen == count) return utf8.substr(0, i);
    ++seen;
  }
  return utf8;
}

int TruncateToInt(double value) {
  // Casting an out-of-range or NaN float to int is undefined behaviour in C++.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int RoundToInt(double value) {
  // nearbyint honours the default round-to-nearest-even mode; std::round would round ties away.
  if (std::isnan(value)) return 0;
  // Rounding comes before the saturating cast, so 2.5 gives 2, 3.5 gives 4 and 1e10 gives the
  // largest int.
  return TruncateToInt(std::nearbyint(value));
}

}  // namespace engine
