/*
 * Driven state wins even when followsPlayer is false; with neither, controls are neutral.
 */
#include "kits/control/ControlSource.h"

#include "kits/control/PlayerControlInput.h"

namespace kits {

ControlState ControlSource::Read(bool followsPlayer) const {
  if (driven_) return state_;
  if (followsPlayer) return PlayerControlInput::Player().Read();
  return {};
}

}  // namespace kits
