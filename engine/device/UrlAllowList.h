#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Decides which web addresses the game may hand to the desktop: https only, to hosts on a
/// configured list, with no user-info part and no characters a browser could read differently.
class UrlAllowList {
 public:
  struct Verdict {
    bool allowed = false;
    std::string origin;  ///< "scheme://host" fit for a log line (never the path or query)
    std::string reason;  ///< why it was refused; empty when allowed
  };

  UrlAllowList() = default;
  explicit UrlAllowList(std::vector<std::string> hosts);

  Verdict Check(std::string_view url) const;

 private:
  std::vector<std::string> hosts_;  // lower case
};

}  // namespace engine
