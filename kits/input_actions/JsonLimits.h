#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

/// Guards for JSON text that may come from an edited or damaged file, checked before the
/// parser sees it: a size cap, and a nesting cap counted outside strings (a deep "[[[[..."
/// would otherwise recurse the parser as deep as the file likes).
class JsonLimits {
 public:
  /// True when the text fits; otherwise `error` says which bound it broke.
  static bool Check(std::string_view text, std::size_t maxBytes, int maxDepth, std::string* error = nullptr);
  /// The file's bytes when it exists and holds at most `maxBytes`; a bigger file is not read.
  /// `missing` (when given) tells a missing file from an unreadable or oversized one.
  static std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes,
                                             std::string* error = nullptr, bool* missing = nullptr);
};

}  // namespace kits
