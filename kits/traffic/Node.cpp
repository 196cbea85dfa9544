/*
 * Keeps the links between road nodes mutual: Link overwrites one neighbour on each side, while
 * Cross adds to both lists and skips a node already there.
 */
#include "kits/traffic/Node.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace kits {

engine::Vector3 Node::Position() const { return GetTransform().Position(); }

void Node::Link(Node& from, Node& to) {
  from.nextNode = &to;
  to.previousNode = &from;
}

void Node::Cross(Node& a, Node& b) {
  auto add = [](Node& at, Node& other) {
    for (const auto& c : at.crossings) {
      if (c.Get() == &other) return;
    }
    at.crossings.emplace_back(&other);
  };
  add(a, b);
  add(b, a);
}

}  // namespace kits
