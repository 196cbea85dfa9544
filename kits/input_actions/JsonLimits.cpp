/*
 * Bounds JSON text before a parser sees it. ReadFile() limits what is taken from disk, and Check()
 * scans the text once for size and nesting. Validity is left to the parser: brackets are not
 * matched by kind, so "[}" passes.
 */
#include "kits/input_actions/JsonLimits.h"

#include <filesystem>
#include <fstream>

namespace kits {

bool JsonLimits::Check(std::string_view text, std::size_t maxBytes, int maxDepth, std::string* error) {
  auto fail = [&](const char* why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (text.size() > maxBytes) return fail("too big");
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote doesn't end the string and
      // brackets after it stay uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // With maxDepth 3, "[[[" passes and a fourth opening bracket fails.
      if (++depth > maxDepth) return fail("nested too deep");
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

std::optional<std::string> JsonLimits::ReadFile(const std::string& path, std::size_t maxBytes, std::string* error,
                                                bool* missing) {
  if (missing != nullptr) *missing = false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (missing != nullptr) *missing = true;
    if (error != nullptr) *error = "missing";
    return std::nullopt;
  }
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (error != nullptr) *error = "unreadable";
    return std::nullopt;
  }
  if (size > maxBytes) {
    if (error != nullptr) *error = "too big";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = "unreadable";
    return std::nullopt;
  }
  // Read at most one byte past the cap, in case the file grew since it was measured.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // The buffer is one byte longer than the measured size, so a short read is normal; gcount()
  // gives the bytes that really arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > maxBytes) {
    if (error != nullptr) *error = "too big";
    return std::nullopt;
  }
  return text;
}

}  // namespace kits
