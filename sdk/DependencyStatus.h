/*
 * Names the outcomes of the dependency check and converts them to capitalised names for output and
 * from the lower-case spellings used in settings.
 */
#pragma once
#include <optional>
#include <string_view>

namespace sdk {

// The app platform's answer to its dependency check.
enum class DependencyStatus { Available, Missing, Outdated, Disabled, Error };

inline const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::Outdated: return "Outdated";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::Error: return "Error";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "?";
}

// Reads the settings' spelling ("available", "missing", ...); nullopt when unknown.
inline std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
  // The match is exact and case-sensitive, so ToString's "Available" does not parse back and gives
  // nullopt.
  if (text == "available") return DependencyStatus::Available;
  if (text == "missing") return DependencyStatus::Missing;
  if (text == "outdated") return DependencyStatus::Outdated;
  if (text == "disabled") return DependencyStatus::Disabled;
  if (text == "error") return DependencyStatus::Error;
  return std::nullopt;
}

}  // namespace sdk
