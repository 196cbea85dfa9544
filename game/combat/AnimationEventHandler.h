#pragma once
#include "engine/scene/Component.h"

namespace game {

// Passes the animation events of the forms and the health stations on to the component that
// acts on them.
class AnimationEventHandler : public engine::Component {
 public:
  AnimationEventHandler();

  // The end of a station's healing: the station this object belongs to, else the first one.
  void OnHealthBoostCompleteEvent();
  // The end of the flying car's folding: the car lands as the normal car.
  void OnTransformBackToNormalCarComplete();
  // The end of the city's intro: play begins.
  void OnIntroCutSceneCompleteEvent();
};

}  // namespace game
