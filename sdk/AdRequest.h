#pragma once

namespace sdk {

// Targeting for one load. The game always sends an empty one.
struct AdRequest {};

}  // namespace sdk
