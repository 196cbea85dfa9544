#pragma once

namespace tarsk::kestrel {

// A trigger index that fires its triggerables one after another, `triggerInterval` apart,
// instead of all at once.
struct Trigger {
  int triggerIndex = 0;
  bool triggerSequentially = true;
  float triggerInterval = 0.1f;  ///< seconds
  int lastTriggeredIndex = -1;
  double lastTriggeredTime = -1000.0;
  bool isTriggering = false;
};

}  // namespace tarsk::kestrel
