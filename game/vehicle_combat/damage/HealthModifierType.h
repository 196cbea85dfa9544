#pragma once

namespace tarsk::kestrel {

// A kind of damage or healing (a data record compared by identity); sounds and effects are
// chosen by it.
struct HealthModifierType {};

}  // namespace tarsk::kestrel
