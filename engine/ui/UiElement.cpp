/*
 * Works out visibility afresh on each call; an element under no canvas is not visible, even when
 * enabled.
 */
#include "engine/ui/UiElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* UiElement::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

bool UiElement::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  const Canvas* canvas = GetCanvas();
  return canvas != nullptr && canvas->IsShown();
}

}  // namespace engine
