#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/RuntimeSystem.h"

namespace engine {

class Runtime;
class SceneObject;

// Follows the UI without a screen: after each frame it reports, as log lines, the panels that
// were shown or hidden (objects with a Canvas or a UiPanel) and the texts whose shown string
// changed, e.g.
//   [ui] shown: MainMenuPanel
//   [ui] text MainMenu/CoinsText: "500"
// A text is reported when it is visible and differs from what was last reported for it, so a
// text set on a hidden panel shows up when the panel does. Lines come in hierarchy order. The
// panels and texts are read from the type registries, so a frame costs the UI, not the scene.
class UiChangeLog : public RuntimeSystem {
 public:
  // Adds the change log to the runtime (once; later calls return the same one).
  static UiChangeLog& Install(Runtime& runtime);

  SystemOrder Order() const override { return SystemOrder::UiChangeLog; }
  void OnPresent() override;
  void OnSceneUnloading(Scene& scene) override;

  // The lines of the last frame, also written to the log.
  const std::vector<std::string>& LastLines() const { return lines_; }

  // "Parent/Name" (or "Name" for a root), the label used in the lines.
  static std::string Label(const SceneObject& object);

 private:
  // A line of this frame and the object it is about, for putting the lines in hierarchy order.
  struct Change {
    const SceneObject* object;  // nullptr when the object is gone (such lines come last)
    int kind;                   // a panel's line before its texts' lines
    std::string line;
  };
  void Panel(const SceneObject& object, std::vector<Change>& changes);
  void Report(std::vector<Change> changes);

  struct PanelState {
    const Scene* scene;
    std::string label;
    bool shown;
    Handle<SceneObject> object;
  };
  std::unordered_map<std::uint64_t, PanelState> panels_;
  std::unordered_map<std::uint64_t, std::string> texts_;
  std::unordered_set<std::uint64_t> seen_;  // panels met this frame
  std::vector<std::string> lines_;
};

}  // namespace engine
