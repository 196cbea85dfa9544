/*
 * Gives each system's place in the frame order a short readable label.
 */
#include "engine/scene/SystemOrder.h"

namespace engine {

const char* ToString(SystemOrder order) {
  switch (order) {
    case SystemOrder::FrontEnd: return "front end";
    case SystemOrder::Ui: return "ui";
    case SystemOrder::TouchInput: return "touch input";
    case SystemOrder::Physics: return "physics";
    case SystemOrder::Animation: return "animation";
    case SystemOrder::Navigation: return "navigation";
    case SystemOrder::Tweens: return "tweens";
    case SystemOrder::UiChangeLog: return "ui change log";
    case SystemOrder::Audio: return "audio";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer.
  return "?";
}

}  // namespace engine
