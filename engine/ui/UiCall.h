#pragma once
#include <any>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

// A configured call: a named operation on a component, with a static argument fixed in the
// scene (an int, a string, an object handle, ... or nothing). Buttons carry these.
struct UiCall {
  Handle<Component> target;
  std::string method;
  std::any argument;
};

}  // namespace engine
