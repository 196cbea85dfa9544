/*
 * Keeps a date and time as one signed count of microseconds from 01/01/1970 on the wall clock, and
 * converts between that count and calendar fields. FromParts checks the ranges of the fields
 * before DaysFromCivil turns them into days; both Parse and FromSystemTime build their results
 * through it. The getters go the other way, working the fields out of the count on each call, and
 * ToString is written on top of them. Arithmetic works on the count and passes through Clamped,
 * which keeps it within years 1 to 9999.
 */
#include "engine/device/DateTime.h"

#include <cmath>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Days since 01/01/1970 of a Gregorian date (Howard Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the previous year, so a leap day falls at the
  // very end of the counted year.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted by 399 first to round
  // down: -1 gives era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Days since March 1. The 153/5 step reproduces the 31/30 month pattern: April is month 1 and
  // (153 + 2) / 5 = 31, the length of March.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 moves day 0 from March 1 of year 0 to 01/01/1970. That
  // date gives 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// Inverse of DaysFromCivil; the two must keep the same shift and March-based year.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days so that 365 divides evenly. On the last day of an era, doe
  // 146096, they give 145999 / 365 = 399; without the final term it would be 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Indexes the table by month, so the month must already be known to be 1 to 12.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

constexpr std::int64_t kMinMicros = DaysFromCivil(1, 1, 1) * kMicrosPerDay;
constexpr std::int64_t kMaxMicros = DaysFromCivil(10000, 1, 1) * kMicrosPerDay - 1;

// Rounds down where plain division rounds toward zero. One microsecond before 1970 then falls on
// day -1, 12/31/1969, instead of day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Reads exactly `width` digits at text[at].
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
  // Does no bounds check: the caller must make sure that at + width lies within the text.
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

void AppendPadded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  // Must come before the day check, which uses the month as a table index.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const std::int64_t seconds = hour * 3600 + minute * 60 + second;
  return DateTime(days * kMicrosPerDay + seconds * kMicrosPerSecond);
}

DateTime DateTime::LocalNow() { return FromSystemTime(std::chrono::system_clock::now()); }

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // to_time_t drops the part below a second, so it is recovered here and added back once the
  // fields are converted.
  const auto fraction = std::chrono::duration_cast<std::chrono::microseconds>(
      when - std::chrono::system_clock::from_time_t(seconds));
  // A leap second (tm_sec 60) is shown as the last second of its minute.
  auto parts = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec > 59 ? 59 : local.tm_sec);
  // A moment outside years 1 to 9999 falls back to 01/01/1970 00:00:00.
  if (!parts) return DateTime();
  const std::int64_t micros = fraction.count();
  return DateTime(parts->micros_ + (micros >= 0 && micros < kMicrosPerSecond ? micros : 0));
}

std::string DateTime::ToString() const {
  std::string out;
  out.reserve(19);
  AppendPadded(out, Month(), 2);
  out += '/';
  AppendPadded(out, Day(), 2);
  out += '/';
  AppendPadded(out, Year(), 4);
  out += ' ';
  AppendPadded(out, Hour(), 2);
  out += ':';
  AppendPadded(out, Minute(), 2);
  out += ':';
  AppendPadded(out, Second(), 2);
  return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  if (text.size() != 19 || text[10] != ' ') return std::nullopt;
  const char dateSep = text[2];
  const char timeSep = text[13];
  // Both date separators must be the same character, so "12/23.2026" is refused.
  if ((dateSep != '/' && dateSep != '.' && dateSep != '-') || text[5] != dateSep) return std::nullopt;
  if ((timeSep != ':' && timeSep != '.') || text[16] != timeSep) return std::nullopt;
  auto month = Digits(text, 0, 2);
  auto day = Digits(text, 3, 2);
  auto year = Digits(text, 6, 4);
  auto hour = Digits(text, 11, 2);
  auto minute = Digits(text, 14, 2);
  auto second = Digits(text, 17, 2);
  if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
  // Digits that are well formed but name no real date, such as 02/30, are refused here.
  return FromParts(*year, *month, *day, *hour, *minute, *second);
}

// Compares before converting, because llround has no defined result for a value beyond its range.
// Infinities end up at the matching limit.
DateTime DateTime::Clamped(double micros) {
  if (micros <= static_cast<double>(kMinMicros)) return DateTime(kMinMicros);
  if (micros >= static_cast<double>(kMaxMicros)) return DateTime(kMaxMicros);
  return DateTime(static_cast<std::int64_t>(std::llround(micros)));
}

DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN fails both comparisons in Clamped and would reach llround, so it leaves the time
  // unchanged.
  if (std::isnan(seconds)) return *this;
  return Clamped(static_cast<double>(micros_) + seconds * static_cast<double>(kMicrosPerSecond));
}

double DateTime::HoursSince(const DateTime& earlier) const {
  // Subtracts as integers first, so no precision is lost before the division. 90 minutes is 5.4e9
  // / 3.6e9 = 1.5.
  return static_cast<double>(micros_ - earlier.micros_) / (3600.0 * static_cast<double>(kMicrosPerSecond));
}

int DateTime::Year() const { return CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).year; }
int DateTime::Month() const { return CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).day; }
int DateTime::Hour() const {
  // Taking away the start of the floored day leaves a time of day that is never negative, even
  // before 1970: -1 becomes 86399999999, which is hour 23.
  return static_cast<int>((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) / (3600 * kMicrosPerSecond));
}
int DateTime::Minute() const {
  return static_cast<int>((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) / (60 * kMicrosPerSecond) %
                          60);
}
int DateTime::Second() const {
  return static_cast<int>((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) / kMicrosPerSecond % 60);
}

}  // namespace engine
