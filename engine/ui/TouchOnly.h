#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// On a hint whose words only make sense on a touch screen ("Tap and hold to fly"): its Text
// shows them on a device with a touch screen; elsewhere it shows `keyboardText` (the same hint
// for keys), or nothing when that is empty.
class TouchOnly : public Component {
 public:
  std::string keyboardText;

  void OnActivate() override;
  void OnLateFrame() override;  // a first touch turns a laptop's hints into touch hints

 private:
  void Apply();
  std::string touchText_;
  bool captured_ = false;
};

}  // namespace engine
