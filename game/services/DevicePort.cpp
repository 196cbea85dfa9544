/*
 * Looks the device up afresh on each call, checking first that a runtime exists.
 */
#include "game/services/DevicePort.h"

#include "engine/scene/Runtime.h"

namespace game {

DevicePort* DevicePort::Find() {
  if (!engine::Runtime::HasCurrent()) return nullptr;
  return engine::Runtime::Current().GetServices().Get<DevicePort>();
}

}  // namespace game
