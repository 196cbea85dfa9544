#pragma once
#include "engine/scene/Component.h"

namespace game {

// Button target that ends the app.
class ApplicationQuit : public engine::Component {
 public:
  ApplicationQuit();
  void Quit();
};

}  // namespace game
