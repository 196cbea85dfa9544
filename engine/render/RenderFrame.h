#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// One frame's drawing, ready for the GPU and free of any graphics API: the view, the lights,
// the batches of still objects, the instances of moving ones per shape, and the unlit geometry
// (ribbons, particles, debug lines).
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
  // Still objects merged in world space. Every triangle winds counter-clockwise seen from
  // outside (mirrored objects are turned back); planes come last, once each way round, so the
  // whole mesh can be drawn with the far sides culled.
  // Still objects merged in world space, each closed shape at both details. Every triangle
  // winds counter-clockwise seen from outside (mirrored objects are turned back); planes come
  // after the closed shapes, once each way round.
  struct StaticGeometry {
    struct Object {
      Vector3 lo{0.0f}, hi{0.0f};  ///< world box
      std::uint32_t first[2] = {0, 0}, count[2] = {0, 0};  ///< closed triangles: full, coarse
      std::uint32_t base[2] = {0, 0};  ///< first vertex: full, coarse (in the shape's own order)
      PrimitiveMesh mesh = PrimitiveMesh::Box;
      bool mirrored = false;
      Matrix4 worldToLocal{1.0f};  ///< takes the eye into the shape's own space for the facing test
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t closedIndexCount = 0;     ///< indices before the planes
    std::vector<Object> objects;          ///< the closed shapes
    std::size_t objectCount = 0;          ///< planes included
  };
  struct StaticDraw {
    std::uint64_t batch = 0;     ///< the batch's id: which GPU copy to use
    std::uint32_t revision = 0;  ///< a GPU copy of an older revision is out of date
    std::shared_ptr<const StaticGeometry> geometry;
  };
  // A run of staticIndices that belongs to one of the staticDraws.
  struct StaticSegment {
    std::size_t draw = 0, first = 0, count = 0;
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
  std::vector<StaticDraw> staticDraws;           ///< batches in view
  std::vector<std::uint64_t> liveStaticBatches;  ///< every batch that still exists, in view or not
  // What the batches in view draw, counted from each batch's first vertex: the closed shapes'
  // triangles that face the eye, object by object nearest first, then every batch's planes.
  std::vector<std::uint32_t> staticIndices;
  std::vector<StaticSegment> staticSegments;
  std::size_t staticClosedIndexCount = 0;  ///< staticIndices before the planes
  std::array<std::vector<Instance>, kPrimitiveMeshCount> instances;        ///< full detail, by shape
  std::array<std::vector<Instance>, kPrimitiveMeshCount> coarseInstances;  ///< few pixels on screen
  std::vector<Vertex> blended;  ///< triangles: ribbons and particle quads, alpha-blended
  std::vector<Vertex> lines;    ///< segment pairs: debug lines

  std::size_t InstanceCount() const {
    std::size_t n = 0;
    for (const auto& list : instances) n += list.size();
    for (const auto& list : coarseInstances) n += list.size();
    for (const auto& draw : staticDraws) n += draw.geometry->objectCount;
    return n;
  }
};

}  // namespace engine
