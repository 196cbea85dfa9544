/*
 * Defines the three states of a progression and the fixed text for each, with "?" for other
 * values.
 */
#pragma once

namespace sdk {

enum class ProgressionStatus { Start, Complete, Fail };

inline const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "?";
}

}  // namespace sdk
