/*
 * Stages of a detonation; a Detonator starts one only from Reset.
 */
#pragma once

namespace tarsk::kestrel {

enum class DetonationState { Reset = 0, Detonating = 1, Detonated = 2 };

}  // namespace tarsk::kestrel
