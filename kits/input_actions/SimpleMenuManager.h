#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Selectable;
}

namespace kits {

/// A menu panel that gamepad navigation can start in. While `SelectFirstUIObject` is set and
/// the menu is shown, focus that is not inside the menu moves to the menu's first usable
/// control (in hierarchy order), so a pad always has something to move from; with it clear the
/// menu leaves focus alone (pointer use). Main thread; checked every frame.
class SimpleMenuManager : public engine::Component {
 public:
  bool SelectFirstUIObject = false;

  void SetSelectFirstUIObject(bool select);
  /// The menu's first usable control, or nullptr.
  engine::Selectable* FirstUIObject() const;
  /// Moves focus into the menu now; false when it has no usable control.
  bool SelectFirst();

  void OnActivate() override;
  void OnFrame() override;

 private:
  bool FocusInside() const;
};

}  // namespace kits
