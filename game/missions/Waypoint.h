#pragma once
#include "engine/scene/Component.h"

namespace game {

// A marker for paths and cut-scenes: seen while a level is built, invisible in play (its
// renderer, if it has one, is switched off when the scene starts).
class Waypoint : public engine::Component {
 public:
  void OnSceneStart() override;
};

}  // namespace game
