#pragma once
#include "engine/scene/Component.h"

namespace game {

// A piece of a wreck: once shown it leaves the wreck to fall on its own and is gone 1.5 s
// later; its clip can switch its animator off (DisableAnimator) once the piece has flown.
class CarDestructionScript : public engine::Component {
 public:
  static constexpr double kLifeSeconds = 1.5;

  CarDestructionScript();

  void DisableAnimator();
  void OnActivate() override;
  void OnFrame() override;

 private:
  bool leaving_ = false;
};

}  // namespace game
