/*
 * The stages of a lock, numbered in order from none to complete.
 */
#pragma once

namespace tarsk::kestrel::radar {

enum class LockState { NoLock = 0, Locking = 1, Locked = 2 };

}  // namespace tarsk::kestrel::radar
