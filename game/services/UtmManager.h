#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

// Opens the configured promotional links and reports which one was opened.
class UtmManager : public engine::Component {
 public:
  std::vector<std::string> utmUrl;  ///< configured links

  // Opens utmUrl[index] through the device's URL opener (https to allowed hosts only), then
  // sends "UTM_" + (index + 1). An index outside the list ends the call with one log line.
  void OpenUrl(int index);
};

}  // namespace game
