#pragma once
#include <any>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

// A configured call on a component. Typed: `invoke` calls a member function the builder named
// in code (checked when it compiles, argument bound in). By name: `method` is looked up among
// the target's exposed operations at click time, with a static argument fixed in the scene (an
// int, a string, an object handle, ... or nothing); a content test resolves every one of those.
struct UiCall {
  Handle<Component> target;
  std::string method;
  std::any argument;
  std::function<void(Component&)> invoke;

  bool IsTyped() const { return static_cast<bool>(invoke); }
};

}  // namespace engine
