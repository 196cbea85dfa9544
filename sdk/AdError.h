#pragma once
#include <string>

namespace sdk {

// What the ads SDK reports when a load, a show or a consent step fails. Carries no ad-unit id.
struct AdError {
  int code = 0;
  std::string message;
  std::string domain;

  // "code_message_domain", the form the game logs.
  std::string Joined() const { return std::to_string(code) + "_" + message + "_" + domain; }
  std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain; }
};

}  // namespace sdk
