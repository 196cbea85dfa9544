/*
 * Names two trigger conditions, target in range and distance increasing, with fixed numeric
 * values.
 */
#pragma once

namespace tarsk::kestrel {

enum class TargetProximityTriggerMode { OnTargetInRange = 0, OnDistanceIncrease = 1 };

}  // namespace tarsk::kestrel
