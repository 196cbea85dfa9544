#pragma once
#include <string>

namespace engine {

// The renderer's GLSL. Bodies stay within GLSL ES 3.00; only the header differs between desktop
// and ES contexts. Needs a current context.
class GlShaders {
 public:
  static const char* Header(bool es);
  // Lit meshes: with INSTANCED 1, local positions and normals placed by a per-instance model
  // matrix and colour; with 0, static batches already in world space.
  static const char* MeshVertex();
  // Light counts and fog are compiled in through DIRECTIONAL_COUNT, POINT_COUNT and FOG.
  static const char* MeshFragment();
  // Unlit coloured geometry in world space.
  static const char* PlainVertex();
  // The sky behind everything, from a triangle over the screen.
  static const char* SkyVertex();
  static const char* SkyFragment();
  static const char* PlainFragment();

  // A linked program, or 0 with the reason in error.
  static unsigned Link(const std::string& header, const char* vertex, const char* fragment, std::string& error);
};

}  // namespace engine
