#pragma once
#include <string>

namespace sdk {

// The app platform's default app, once its dependencies are available.
struct AppInstance {
  std::string name;
  bool valid = false;
};

}  // namespace sdk
