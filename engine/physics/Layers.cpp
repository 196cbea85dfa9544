/*
 * Holds one shared table of layer names and collision masks, created on first use. Out-of-range
 * layers are ignored by the setters and read as an empty name or an empty mask.
 */
#include "engine/physics/Layers.h"

namespace engine {

Layers::Table::Table() {
  names.fill({});
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  collides.fill(LayerMasks::kEverything);
}

Layers::Table& Layers::Get() {
  static Table table;
  return table;
}

const std::string& Layers::NameOf(int layer) {
  static const std::string kNone;
  return layer >= 0 && layer < kCount ? Get().names[static_cast<std::size_t>(layer)] : kNone;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const Table& t = Get();
  for (int i = 0; i < kCount; ++i) {
    if (t.names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  Get().names[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name gives -1, for which Only() returns no bits. With the default names, "Water"
  // and "UI" give 16 | 32 = 48.
  for (std::string_view n : names) mask |= LayerMasks::Only(NameToLayer(n));
  return mask;
}

void Layers::SetCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  Table& t = Get();
  // Both rows change, so the table stays symmetric: for layers 4 and 5 that is bit 5 of row 4 and
  // bit 4 of row 5.
  auto set = [&](int row, int col) {
    LayerMask& m = t.collides[static_cast<std::size_t>(row)];
    m = collide ? (m | LayerMasks::Only(col)) : (m & ~LayerMasks::Only(col));
  };
  set(a, b);
  set(b, a);
}

bool Layers::Collides(int a, int b) { return LayerMasks::Contains(CollisionMask(a), b); }

LayerMask Layers::CollisionMask(int layer) {
  return layer >= 0 && layer < kCount ? Get().collides[static_cast<std::size_t>(layer)] : LayerMasks::kNothing;
}

void Layers::Reset() { Get() = Table(); }

}  // namespace engine
