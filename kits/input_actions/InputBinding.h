#pragma once
#include <string>
#include <string_view>

namespace kits {

/// One binding of an action, as stored in the action asset. A 2D-vector composite is a head
/// binding (`composite` set, no path) followed by its part bindings (`part` = "up", "down",
/// "left" or "right"), the way the asset lists them; a plain binding has a path only.
struct InputBinding {
  std::string path;          ///< control path, "<Keyboard>/w", "<Gamepad>/leftStick/up"; empty on a head
  std::string groups;        ///< binding groups, ';' separated ("MouseKeyboard", "Gamepad"), may be empty
  std::string interactions;  ///< "Press" or empty
  std::string composite;     ///< "2DVector" on a composite head, else empty
  int mode = 0;              ///< composite mode: 2 is analog (part values as they are), others digital
  std::string part;          ///< composite part name on a part binding, else empty
  std::string overridePath;  ///< the user's rebinding, empty when none

  bool IsComposite() const { return !composite.empty(); }
  bool IsPartOfComposite() const { return !part.empty(); }
  /// The path in force: the user's override when there is one.
  const std::string& EffectivePath() const { return overridePath.empty() ? path : overridePath; }
  /// True when `groups` names the group (whole names only).
  bool InGroup(std::string_view group) const;
};

}  // namespace kits
