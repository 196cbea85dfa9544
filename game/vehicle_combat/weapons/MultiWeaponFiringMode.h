#pragma once

// How a weapon with several units fires them: all at once, or one after another.
enum class MultiWeaponFiringMode { Simultaneous = 0, Sequential = 1 };
