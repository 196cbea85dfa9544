/*
 * Lays the streets along X and then those along Z, linking each node to the one before it. The
 * second pass needs the first complete, as it finds crossing partners by index in the shared list.
 */
#include "kits/traffic/RoadGrid.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/traffic/Node.h"

namespace kits {

std::vector<Node*> RoadGrid::Lay(engine::SceneObject& parent, const Layout& layout) {
  // With 3 blocks n is 7, and at a pitch of 40 `at` runs from -120 to 120, centred on the parent.
  const int n = layout.blocks * 2 + 1;
  std::vector<Node*> nodes;
  nodes.reserve(static_cast<std::size_t>(n * n * 2));
  auto at = [&](int k) { return static_cast<float>(k - layout.blocks) * layout.pitch; };
  auto make = [&](const std::string& name, float x, float z) -> Node& {
    engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition({x, layout.height, z});
    Node& node = o.AddComponent<Node>();
    node.widthDistance = layout.laneOffset;
    node.mode = Node::kTwoWay;
    nodes.push_back(&node);
    return node;
  };
  // Streets along X (west to east), one per row of crossings.
  for (int row = 0; row < n; ++row) {
    for (int k = 0; k < n; ++k) {
      make("NodeX" + std::to_string(row) + "_" + std::to_string(k), at(k), at(row));
      if (k > 0) Node::Link(*nodes[nodes.size() - 2], *nodes.back());
    }
  }
  // Streets along Z (south to north), crossing the others at every node.
  for (int column = 0; column < n; ++column) {
    for (int k = 0; k < n; ++k) {
      Node& node = make("NodeZ" + std::to_string(column) + "_" + std::to_string(k), at(column), at(k));
      if (k > 0) Node::Link(*nodes[nodes.size() - 2], node);
      // The X nodes fill the first n * n places row by row, so column 2 with k = 3 finds index 23,
      // the X node at the same spot.
      Node::Cross(node, *nodes[static_cast<std::size_t>(k * n + column)]);
    }
  }
  return nodes;
}

}  // namespace kits
