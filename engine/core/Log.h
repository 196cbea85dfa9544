#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Process-wide log. Colour mark-up such as "<color=green>...</color>" is part of the
// game's own texts and is passed through untouched.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are dropped (Debug lines are hidden by default).
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();

  // Replaces the stderr sink (tests capture lines; the headless front end prefixes them).
  // Returns the previous sink so it can be restored.
  static Sink SetSink(Sink sink);

  // Outside text (typed by the player, read from a file) made safe for one log line: in
  // double quotes, with quotes, backslashes, control characters and bytes that are not
  // UTF-8 escaped, and cut after `maxBytes` bytes of the original.
  static std::string Quoted(std::string_view text, std::size_t maxBytes = 80);
};

const char* ToString(LogLevel level);

}  // namespace engine
