#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// One frame's drawing, ready for the GPU and free of any graphics API: the view, the lights,
// the primitive instances per shape, and the unlit geometry (ribbons, particles, debug lines).
struct RenderFrame {
  struct Instance {
    Matrix4 model;
    Vector4 colour;
  };
  struct Vertex {
    Vector3 position;
    Vector4 colour;
  };
  struct DirectionalLight {
    Vector3 direction;  ///< the way the light travels, unit length
    Vector3 colour;     ///< premultiplied by intensity
  };
  struct PointLight {
    Vector3 position;
    float range;
    Vector3 colour;
  };
  static constexpr std::size_t kMaxDirectionalLights = 4;
  static constexpr std::size_t kMaxPointLights = 8;

  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 cameraPosition{0.0f};
  Vector4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
  Vector3 ambient{0.35f};
  bool fog = false;
  Vector3 fogColour{0.05f, 0.3f, 0.4f};
  float fogDensity = 0.0f;

  std::vector<DirectionalLight> directionalLights;
  std::vector<PointLight> pointLights;
  std::array<std::vector<Instance>, kPrimitiveMeshCount> instances;        ///< full detail, by shape
  std::array<std::vector<Instance>, kPrimitiveMeshCount> coarseInstances;  ///< few pixels on screen
  std::vector<Vertex> blended;  ///< triangles: ribbons and particle quads, alpha-blended
  std::vector<Vertex> lines;    ///< segment pairs: debug lines

  std::size_t InstanceCount() const {
    std::size_t n = 0;
    for (const auto& list : instances) n += list.size();
    for (const auto& list : coarseInstances) n += list.size();
    return n;
  }
};

}  // namespace engine
