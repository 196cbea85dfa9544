#include "engine/ui/PaintUi.h"

#include "engine/ui/UiLayout.h"

namespace engine {

void PaintUi(Scene& scene, int width, int height, UiDrawList& out) {
  PaintUi(std::vector<const Scene*>{&scene}, width, height, out);
}

void PaintUi(const std::vector<const Scene*>& scenes, int width, int height, UiDrawList& out) {
  out.Clear();
  // Cards in the world first, so the screen's own UI stays on top of them.
  for (const UiLayout::Placed& p : UiLayout::CollectWorld(scenes, width, height)) p.element->Paint(p.placement, out);
  for (const UiLayout::Placed& p : UiLayout::Collect(scenes, width, height)) p.element->Paint(p.placement, out);
}

}  // namespace engine
