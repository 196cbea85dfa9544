#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ImageFilters.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshFaces.h"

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
  // Which program a still surface is drawn with, by its pattern (SurfaceCode, in the colour's
  // alpha): each pattern is a program of its own, so a surface pays only for its own (the
  // software rasteriser shades both sides of a branch). Plain ones glow or shine by their code.
  enum class Shading : std::uint8_t { Plain, Walls, Road, Paving, Grass, Water };
  struct ShadingRun {
    Shading shading = Shading::Plain;
    std::size_t first = 0, count = 0;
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
  // A vertex of the still world: position, normal and colour, packed for the GPU (the
  // software rasteriser fetches every vertex it is given on the main thread).
  struct LitVertex {
    Vector3 position;
    std::uint32_t normal = 0;  ///< signed bytes x, y, z and a spare, x in the low byte (PackNormal)
    std::uint32_t colour = 0;  ///< RGBA8, red in the low byte (PackColour); alpha: SurfaceCode
    /// Where on its object the vertex is, in sixteenths of a metre from the middle along the
    /// object's own x (low 16 bits, signed) and z: what road markings and paving are laid out by.
    std::uint32_t surface = 0;
    static std::uint32_t PackSurface(float x, float z);
  };
  // Still objects merged in world space, each at every detail, lit from both sides when open
  // (planes: their vertices a second time with the normals turned). The triangles are not
  // kept here: each frame the builder sends only those of an object's mesh that face the eye,
  // wound counter-clockwise seen from outside (mirrored objects are turned back).
  struct StaticGeometry {
    struct Object {
      Vector3 lo{0.0f}, hi{0.0f};  ///< world box
      Matrix4 worldToLocal{1.0f};  ///< takes the eye into the mesh's own space for the facing test
      static constexpr std::size_t kDetails = 4;  ///< ShapeMeshes::kDetailCount
      const MeshFaces* faces[kDetails] = {};      ///< the mesh at each detail
      std::uint32_t base[kDetails] = {};          ///< its first vertex at each detail
      std::uint32_t vertexCount[kDetails] = {};   ///< per side
      bool mirrored = false;
      bool open = false;  ///< a plane: drawn after the closed shapes (usually the ground)
      Shading shading = Shading::Plain;  ///< towers' walls are drawn first, each set with its program
    };
    std::vector<LitVertex> vertices;
    std::vector<Object> objects;
    std::vector<std::shared_ptr<const MeshFaces>> faces;  ///< keeps what the objects point at
    std::size_t objectCount = 0;
  };
  struct StaticDraw {
    std::uint64_t batch = 0;     ///< the batch's id: which GPU copy to use
    std::uint32_t revision = 0;  ///< a GPU copy of an older revision is out of date
    std::shared_ptr<const StaticGeometry> geometry;
  };
  // The moving objects drawn with one mesh (a shape at one detail, or a mesh given as data),
  // nearest first.
  struct MeshInstances {
    std::shared_ptr<const MeshData> mesh;
    std::vector<Instance> items;
  };
  // A run of staticIndices that belongs to one of the staticDraws.
  struct StaticSegment {
    std::size_t draw = 0, first = 0, count = 0;
  };
  // What casts the sun's shadow among the still objects, over a square of ground around where
  // the eye looks: rebuilt only when that square moves on, the sun turns or a batch in it
  // changes, so the shadow of the still world is drawn once and kept.
  struct ShadowCasters {
    std::uint64_t serial = 0;      ///< unique per build: a GPU copy of another serial is stale
    Matrix4 viewProjection{1.0f};  ///< world to the sun's clip space
    std::vector<StaticDraw> draws;
    std::vector<std::uint32_t> indices;  ///< the sides turned from the sun, counted as staticIndices are
    std::vector<StaticSegment> segments;
  };
  static constexpr std::size_t kMaxDirectionalLights = 4;
  static constexpr std::size_t kMaxPointLights = 8;

  static std::uint32_t PackNormal(const Vector3& n);
  static std::uint32_t PackColour(const Vector4& c);
  static Vector4 UnpackColour(std::uint32_t c);

  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 cameraPosition{0.0f};
  Vector4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
  Vector3 skyLight{0.42f, 0.48f, 0.58f};    ///< linear light from straight above
  Vector3 groundLight{0.20f, 0.18f, 0.16f}; ///< linear light bounced from the ground below
  float exposure = 1.0f;
  bool fog = false;
  Vector3 fogColour{0.05f, 0.3f, 0.4f};  ///< sRGB
  float fogDensity = 0.0f;
  // The sky drawn behind everything (from a SkyPalette; none: the clear colour shows).
  bool sky = false;
  Vector3 skyZenith{0.0f}, skyHorizon{0.0f}, sunDisc{0.0f};  ///< sRGB
  float clouds = 0.0f;
  float time = 0.0f;  ///< seconds, for drifting clouds and waves
  ImageFilters filters;  ///< the camera's full-screen filters, drawn after the scene

  std::vector<DirectionalLight> directionalLights;
  std::vector<PointLight> pointLights;
  std::vector<StaticDraw> staticDraws;           ///< batches in view
  std::vector<std::uint64_t> liveStaticBatches;  ///< every batch that still exists, in view or not
  // What the batches in view draw, counted from each batch's first vertex: the closed shapes'
  // triangles that face the eye, object by object nearest first, then every batch's planes.
  std::vector<std::uint32_t> staticIndices;
  std::vector<StaticSegment> staticSegments;
  std::size_t staticClosedIndexCount = 0;     ///< staticIndices before the planes
  std::vector<ShadingRun> staticShadingRuns;  ///< staticIndices cut by the program they are drawn with
  std::vector<MeshInstances> instances;  ///< by mesh
  std::shared_ptr<const ShadowCasters> shadow;  ///< the first directional light's; none: unshadowed
  std::vector<Vertex> blended;  ///< triangles: ribbons and particle quads, alpha-blended
  std::vector<Vertex> lines;    ///< segment pairs: debug lines

  std::size_t InstanceCount() const {
    std::size_t n = 0;
    for (const auto& group : instances) n += group.items.size();
    for (const auto& draw : staticDraws) n += draw.geometry->objectCount;
    return n;
  }
};

}  // namespace engine
