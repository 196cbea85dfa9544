/*
 * Names the ways of copying a rotation that TransformFollower::FollowUpdate switches on.
 */
#pragma once

namespace tarsk::kestrel {

enum class TransformRotationFollowType { FullRotation = 0, HorizontalOnly = 1, VerticalOnly = 2, LookDirectionOnly = 3 };

}  // namespace tarsk::kestrel
