/*
 * Chooses whether named layers replace a mask, join it or leave it.
 */
#pragma once

namespace tarsk::kestrel {

enum class LayerMaskSettingMode { Overwrite = 0, Include = 1, Exclude = 2 };

}  // namespace tarsk::kestrel
