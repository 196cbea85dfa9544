#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// A balance display that follows the coin balance every frame, whoever changed it.
class topBAr : public engine::Component {
 public:
  engine::Handle<engine::Text> totalCash;

  void OnFrame() override;
};

}  // namespace game
