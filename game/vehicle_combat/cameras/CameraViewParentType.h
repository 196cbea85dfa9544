/*
 * Selects where a part is hung: a given object, the main camera or no parent.
 */
#pragma once

namespace tarsk::camera_system {

enum class CameraViewParentType { Transform = 0, Camera = 1, None = 2 };

}  // namespace tarsk::camera_system
