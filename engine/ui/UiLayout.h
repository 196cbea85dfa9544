#pragma once
#include <optional>
#include <vector>

#include "engine/ui/UiElement.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;

// Lays out the canvases of loaded scenes for one screen size. Paint order is
// back to front: canvases by sort order (ties in hierarchy order), inside a canvas parents
// before children and earlier siblings before later ones. Hit testing walks it backwards.
class UiLayout {
 public:
  struct Placed {
    UiElement* element;
    UiElement::Placement placement;
  };

  // The active scene, then the survive-loads scene.
  // A kept list, refilled on each call, so the per-frame hit test and paint allocate nothing.
  static const std::vector<const Scene*>& LoadedScenes();

  // Every visible element of the screen-space canvases, in paint order. Input walks this
  // alone: world-space canvases are painted but never hit by the pointer or given focus.
  static std::vector<Placed> Collect(const std::vector<const Scene*>& scenes, int width, int height);
  // Every visible element of the world-space canvases the main camera sees, in paint order
  // (by sort order, then far to near), each canvas projected as a flat card facing the
  // screen (see Canvas). Empty without a main camera.
  static std::vector<Placed> CollectWorld(const std::vector<const Scene*>& scenes, int width, int height);
  // Screen rectangle of one object's element; empty when it is not on a shown screen canvas.
  static std::optional<UiDrawList::Rect> ScreenRect(const SceneObject& object, int width, int height);
};

}  // namespace engine
