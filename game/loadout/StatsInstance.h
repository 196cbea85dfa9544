#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::kestrel {

// One statistic row of an information panel: a label, a value and a bar.
class StatsInstance : public engine::Component {
 public:
  engine::Handle<engine::Text> labelText, valueText;
  engine::Handle<engine::SceneObject> fillBar;

  /// Shows the two texts and hides the bar.
  void Set(const std::string& label, const std::string& value);
  std::string Label() const;
  std::string Value() const;
};

}  // namespace tarsk::kestrel
