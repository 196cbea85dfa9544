#pragma once
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

class Scene;

// Replaces `out` with the UI of the scene's visible canvases for a screen of width x height
// pixels, back to front: the world-space ones the main camera sees, then the screen-space
// ones. Pure: reads the scene, changes nothing.
void PaintUi(Scene& scene, int width, int height, UiDrawList& out);
// The same over several scenes (the active one and the survive-loads one), canvases merged
// by sort order.
void PaintUi(const std::vector<const Scene*>& scenes, int width, int height, UiDrawList& out);

}  // namespace engine
