#pragma once

namespace engine {

// How an added force is read. Force and Acceleration act over the next physics step
// (Acceleration ignores mass); Impulse and VelocityChange change the velocity at once
// (VelocityChange ignores mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
