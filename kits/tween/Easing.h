#pragma once
#include <optional>
#include <string_view>

#include "kits/tween/Ease.h"

namespace kits {

// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; back and elastic
// curves overshoot in between).
class Easing {
 public:
  static float Evaluate(Ease ease, float t);
  // "linear", "easeInOutBack", "InOutBack", "inoutback" ...; nullopt when unknown.
  static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace kits
