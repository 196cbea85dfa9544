/*
 * Decides whether a web address may be opened, by cutting it into scheme, host and port and
 * comparing the host with a fixed list. Check stops at the first rule that fails and returns a
 * verdict with a reason and an origin fit for logging, which leaves out path, query and user info.
 * The constructor lower-cases the list once, and Check lower-cases the host the same way, so a
 * plain comparison ignores case.
 */
#include "engine/device/UrlAllowList.h"

#include <algorithm>

#include "engine/core/NumberFormat.h"

namespace engine {

namespace {

// Changes A-Z only, so the result does not depend on the locale.
std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

// Letters, digits, '-' and '.': a plain DNS name. No percent-escapes, no IP-literal brackets,
// nothing that different URL parsers could split differently.
bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

UrlAllowList::Verdict Refuse(std::string origin, std::string reason) {
  return {false, std::move(origin), std::move(reason)};
}

}  // namespace

UrlAllowList::UrlAllowList(std::vector<std::string> hosts) {
  // Entries must be bare hosts: one written with a port can never match, because Check removes the
  // port before comparing.
  for (const auto& host : hosts) hosts_.push_back(ToLowerAscii(host));
}

UrlAllowList::Verdict UrlAllowList::Check(std::string_view url) const {
  // Spaces, control bytes, backslashes and non-ASCII bytes have no place in an address we
  // build ourselves, and browsers disagree about how to read them.
  for (char c : url) {
    // char may be signed, which would make bytes from 0x80 up negative and let them slip past the
    // upper limit.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '\\') return Refuse("(unreadable)", "bad character in address");
  }

  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), IsSchemeChar)) {
    return Refuse("(unreadable)", "no scheme");
  }
  const std::string scheme = ToLowerAscii(url.substr(0, colon));
  if (scheme != "https") return Refuse(scheme + ":", "only https addresses are opened");
  if (url.substr(colon + 1, 2) != "//") return Refuse(scheme + ":", "no host");

  const std::string_view rest = url.substr(colon + 3);
  // The host part ends at the first '/', '?' or '#', so an '@' or ':' later in the path or query
  // is not taken for user info or a port.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) {
    // Log only the real host (after the last '@'), never the user-info part.
    const std::string_view realHost = authority.substr(authority.rfind('@') + 1);
    const bool readable = std::all_of(realHost.begin(), realHost.end(), [](char c) {
      return IsHostChar(c) || (c >= 'A' && c <= 'Z') || c == ':' || (c >= '0' && c <= '9');
    });
    return Refuse(scheme + "://" + (readable ? ToLowerAscii(realHost) : "(unreadable)"), "address carries user info");
  }

  std::string_view hostPart = authority;
  const std::size_t portColon = authority.find(':');
  if (portColon != std::string_view::npos) {
    const std::string_view port = authority.substr(portColon + 1);
    // ParseInt accepts a leading sign, which a port may not have, so signs are ruled out first. A
    // second colon stays in the port text and makes the parse fail.
    const auto number = port.empty() || port.front() == '+' || port.front() == '-' ? std::nullopt : ParseInt(port);
    if (!number || *number > 65535) {
      return Refuse(scheme + "://(unreadable)", "bad port");
    }
    hostPart = authority.substr(0, portColon);
  }
  const std::string host = ToLowerAscii(hostPart);
  if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) {
    return Refuse(scheme + "://(unreadable)", "bad host");
  }
  const std::string origin = scheme + "://" + host;
  // The whole name must match: listing a domain does not admit its subdomains.
  if (std::find(hosts_.begin(), hosts_.end(), host) == hosts_.end()) return Refuse(origin, "host not on the list");
  return {true, origin, {}};
}

}  // namespace engine
