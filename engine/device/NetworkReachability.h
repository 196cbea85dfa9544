#pragma once

namespace engine {

/// Whether the device can reach the network at all (no distinction between carrier and Wi-Fi).
enum class NetworkReachability { NotReachable, Reachable };

}  // namespace engine
