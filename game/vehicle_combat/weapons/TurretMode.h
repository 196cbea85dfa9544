/*
 * Weapons::OnFrame branches on these values to decide how it steers each turret.
 */
#pragma once

namespace tarsk::kestrel {

enum class TurretMode { Independent = 0, Manual = 1, Auto = 2 };

}  // namespace tarsk::kestrel
