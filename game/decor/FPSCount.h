#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// A frame counter for developers: frames over real time, measured every `updateInterval`
// seconds and shown every frame. It stays across scene loads.
class FPSCount : public engine::Component {
 public:
  float updateInterval = 0.5f;
  double lastInterval = 0.0;
  int frames = 0;
  float fps = 0.0f;
  engine::Handle<engine::Text> fpsText;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
