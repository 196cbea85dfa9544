#pragma once
#include <optional>
#include <vector>

#include "engine/ui/UiElement.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;

// Lays out the screen-space canvases of loaded scenes for one screen size. Paint order is
// back to front: canvases by sort order (ties in hierarchy order), inside a canvas parents
// before children and earlier siblings before later ones. Hit testing walks it backwards.
class UiLayout {
 public:
  struct Placed {
    UiElement* element;
    UiElement::Placement placement;
  };

  // The active scene, then the survive-loads scene.
  static std::vector<const Scene*> LoadedScenes();

  // Every visible element, in paint order.
  static std::vector<Placed> Collect(const std::vector<const Scene*>& scenes, int width, int height);
  // Screen rectangle of one object's element; empty when it is not on a shown screen canvas.
  static std::optional<UiDrawList::Rect> ScreenRect(const SceneObject& object, int width, int height);
};

}  // namespace engine
