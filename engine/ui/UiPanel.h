#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Marks an object as a panel (a screen of the menu, a popup), so the headless change log
// reports when it is shown or hidden. Canvases count as panels without it.
class UiPanel : public Component {};

}  // namespace engine
