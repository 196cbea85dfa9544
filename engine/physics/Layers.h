#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, one bit per layer index (0..31).
using LayerMask = std::uint32_t;

namespace LayerMasks {
inline constexpr LayerMask kEverything = ~LayerMask{0};
inline constexpr LayerMask kNothing = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
// What rays and sweeps test by default: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycast = ~(LayerMask{1} << kIgnoreRaycastLayer);
inline constexpr LayerMask Only(int layer) {
  return layer >= 0 && layer < 32 ? LayerMask{1} << layer : kNothing;
}
inline constexpr LayerMask AllBut(int layer) { return ~Only(layer); }
inline constexpr bool Contains(LayerMask mask, int layer) { return (mask & Only(layer)) != 0; }
}  // namespace LayerMasks

// The project's 32 named layers and which layers collide with which. A scene object's layer
// picks its row. Set the collision table before colliders register: registered colliders
// keep the filter they were given.
class Layers {
 public:
  static constexpr int kCount = 32;

  // Name of a layer; empty for unnamed or out-of-range indices.
  static const std::string& NameOf(int layer);
  // Index of a named layer; -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static void SetName(int layer, std::string name);
  // Mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  static void SetCollision(int a, int b, bool collide);
  static bool Collides(int a, int b);
  // Layers the given layer collides with.
  static LayerMask CollisionMask(int layer);

  // Back to the default names and an all-colliding table.
  static void Reset();

 private:
  struct Table {
    Table();
    std::array<std::string, kCount> names;
    std::array<LayerMask, kCount> collides;
  };
  static Table& Get();
};

}  // namespace engine
