/*
 * The phases a beam weapon steps through, one at a time.
 */
#pragma once

namespace tarsk::kestrel {

enum class BeamState { Off = 0, FadingIn = 1, FadingOut = 2, Sustaining = 3, Pulsing = 4 };

}  // namespace tarsk::kestrel
