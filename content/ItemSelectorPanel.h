#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class ItemSelector;
class VictoryScreenHandler;
}  // namespace game

namespace content {

// The robot-set step of the victory screen: the set on offer, its unlock meter, the fill
// buttons (a video or free) and what shows once the set is unlocked. Goes into the step's
// panel, whose skip button stays the way past it.
class ItemSelectorPanel {
 public:
  static game::ItemSelector& Build(engine::SceneObject& tryItemPanel, game::VictoryScreenHandler& victory);
};

}  // namespace content
