/*
 * Drops lines below a process-wide minimum level and passes the rest, one at a time, to a
 * replaceable sink or to stderr. The level is an atomic checked before the lock, so a dropped line
 * takes no mutex, while the sink is read and replaced only under that mutex. A separate helper
 * escapes outside text, keeping well-formed UTF-8 readable.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// A function-local static is built on first use, so logging also works from static initialisers in
// other source files.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

std::atomic<LogLevel> g_minimum{LogLevel::Info};

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (level < g_minimum.load(std::memory_order_relaxed)) return;
  // Lines may come from SDK threads too; one lock keeps them whole.
  std::lock_guard lock(SinkMutex());
  // The sink runs with the mutex held, so it must not log or replace the sink itself: std::mutex
  // is not recursive.
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum.store(level, std::memory_order_relaxed); }
LogLevel Log::MinimumLevel() { return g_minimum.load(std::memory_order_relaxed); }

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // Keeps the payload bits of the lead byte. For 0xC3 0xA9 the mask is 0x1F, leaving 3, and the
  // loop then gives (3 << 6) | 0x29 = 0xE9.
  unsigned code = lead & (0xFFu >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past the Unicode range: 0xE0 0x80 0x80 decodes
  // to 0, below the 0x800 minimum for three bytes.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Log::Quoted(std::string_view text, std::size_t maxBytes) {
  static const char* const kHex = "0123456789abcdef";
  const bool cut = text.size() > maxBytes;
  // The cut can fall inside a multi-byte character; the bytes left of it then fail Utf8Length and
  // come out as hex escapes.
  if (cut) text = text.substr(0, maxBytes);
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c >= 0x80) {
      const std::size_t length = Utf8Length(text.substr(i));
      if (length == 0) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      } else {
        out.append(text.substr(i, length));
        i += length;
        continue;
      }
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
  if (cut) out += "...";
  return out;
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace engine
