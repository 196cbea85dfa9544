#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local calendar date and time of day (Gregorian, no time zone), to the microsecond.
/// Arithmetic is on the wall clock as shown: a daylight-saving change is not corrected for.
/// Years run from 1 to 9999; results outside are held at the nearest end.
class DateTime {
 public:
  /// 01/01/1970 00:00:00.
  constexpr DateTime() = default;

  /// The given local date and time, or no value when a field is out of range
  /// (month 1-12, day within the month, hour 0-23, minute and second 0-59).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0);
  /// The device's local time now.
  static DateTime LocalNow();
  /// A moment of the system clock as local time.
  static DateTime FromSystemTime(std::chrono::system_clock::time_point when);

  /// "MM/dd/yyyy HH:mm:ss", zero-padded, e.g. "12/23/2026 04:50:00".
  std::string ToString() const;
  /// Reads the layout of ToString strictly (every field its full width, nothing around it).
  /// Older texts written with '.' or '-' between the date fields, or '.' between the time
  /// fields, are read too. Anything else gives no value.
  static std::optional<DateTime> Parse(std::string_view text);

  DateTime AddHours(double hours) const;
  DateTime AddSeconds(double seconds) const;
  /// (this - earlier) in fractional hours; negative when `earlier` is later.
  double HoursSince(const DateTime& earlier) const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  /// Microseconds since 01/01/1970 00:00:00 on the same wall clock.
  std::int64_t Microseconds() const { return micros_; }

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit constexpr DateTime(std::int64_t micros) : micros_(micros) {}
  static DateTime Clamped(double micros);

  std::int64_t micros_ = 0;
};

}  // namespace engine
