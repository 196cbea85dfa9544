/*
 * Selects whether a projectile flies at a set speed or is pushed by force.
 */
#pragma once

namespace tarsk::kestrel {

enum class ProjectilePropulsionType { Speed = 0, Force = 1 };

}  // namespace tarsk::kestrel
