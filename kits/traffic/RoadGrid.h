#pragma once
#include <vector>

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

class Node;

// Lays a road network over a square grid of two-way streets: one road per street each way
// across, a node at every crossing, and the two nodes of each crossing linked as a junction.
class RoadGrid {
 public:
  struct Layout {
    int blocks = 3;           ///< crossings each way from the centre
    float pitch = 40.0f;      ///< metres from one crossing to the next
    float laneOffset = 2.2f;  ///< metres from a street's middle to each lane's
    float height = 0.0f;      ///< of the road surface
  };

  // The nodes made, under `parent` and placed in its space: streets along X first, then along Z, west to east and
  // south to north.
  static std::vector<Node*> Lay(engine::SceneObject& parent, const Layout& layout);
};

}  // namespace kits
