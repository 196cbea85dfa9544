#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the game shows them. Never locale-dependent: '.' is always the decimal point and
// there is no digit grouping, whatever the device's language.
namespace engine {

/// Default float text: at most 7 significant digits, trailing zeros dropped
/// (100 -> "100", 2.5 -> "2.5", 20/3 -> "6.666667"). Very large or small magnitudes use an
/// exponent ("1E+10", "1E-05"). Non-finite values read "Infinity", "-Infinity", "NaN";
/// negative zero reads "0".
std::string FormatFloat(float value);

/// Fixed decimals ("F0", "F1", "F2"...): the shortest decimal text of the value, rounded half
/// away from zero at `decimals` places (2.5 -> "3", 0.125 -> "0.13", 1.005 -> "1.01").
/// A result of all zeros carries no minus sign. `decimals` is clamped to 0..15.
std::string FormatFixed(float value, int decimals);

/// Two-digit field, as printf "%02d": 5 -> "05", 12 -> "12", 123 -> "123", -5 -> "-5".
std::string FormatTwoDigits(int value);

/// Plain decimal with a '-' sign, no grouping.
std::string FormatInt(std::int64_t value);

/// Strict whole-number parse: the whole text is an optional '+' or '-' and at least one digit,
/// no spaces; a value outside int32 fails. Failure gives no value.
std::optional<int> ParseInt(std::string_view text);

/// Upper-cases a-z only; every other byte (UTF-8 included) is kept as is.
std::string ToUpperAscii(std::string_view text);

/// Length of UTF-8 text in code points. A stray continuation byte counts as nothing.
std::size_t CodePointCount(std::string_view utf8);
/// The first `count` code points of UTF-8 text (all of it when shorter), never cutting a
/// multi-byte character in half.
std::string_view CodePointPrefix(std::string_view utf8, std::size_t count);

/// Float to int by truncation toward zero, clamped to the int32 range first; NaN gives 0.
int TruncateToInt(double value);
/// Float to the nearest int, ties to even (2.5 -> 2, 3.5 -> 4), clamped to int32; NaN gives 0.
int RoundToInt(double value);

}  // namespace engine
