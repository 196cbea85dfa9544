#pragma once

namespace tarsk::kestrel {

// A kind of module (gun, missile launcher, shield); a data record compared by identity.
struct ModuleType {};

}  // namespace tarsk::kestrel
