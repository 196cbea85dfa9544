#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace kits {

class CharacterHealth;

// The HUD's health bar: shows the health it is refreshed with, as a bar and as "now/max".
class HealthHud : public engine::Component {
 public:
  engine::Handle<engine::Slider> healthBar;
  engine::Handle<engine::Text> healthText;  ///< optional

  void Refresh(const CharacterHealth& health);
};

}  // namespace kits
