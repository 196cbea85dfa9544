#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/GltfLimits.h"
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace engine {

// A model read from a glTF 2.0 file (.gltf with its buffers, or .glb): triangle meshes, the
// node hierarchy with each node's local pose, and the materials' colour factors. Files come
// from outside the game, so every index, count and byte range is checked while loading; what
// reads a loaded model needs no further checks.
class GltfModel {
 public:
  // Factors as the file gives them (linear colours, glTF's defaults where absent).
  struct Material {
    std::string name;
    Vector4 baseColour{1.0f};
    float roughness = 1.0f;
    Vector3 emissive{0.0f};
  };

  // One drawable part of a mesh: its triangles and the material they are coloured with.
  struct Part {
    std::shared_ptr<const MeshData> mesh;
    int material = -1;  ///< index into Materials(); -1: the default material
  };

  struct Node {
    std::string name;
    Vector3 translation{0.0f};
    Quaternion rotation = IdentityRotation();
    Vector3 scale{1.0f};
    int mesh = -1;    ///< index into Meshes(); -1: an empty node (a joint or a group)
    int parent = -1;  ///< -1 for the scene's top nodes and for nodes outside the scene
    std::vector<int> children;
  };

  // Reads a .gltf (with the buffer files beside it) or a .glb. On failure returns nothing and
  // sets *error to one line saying what is wrong.
  static std::optional<GltfModel> Load(const std::string& path, std::string* error = nullptr,
                                       const GltfLimits& limits = GltfLimits());
  // The same for a file already in memory; buffer files it names are read from `folder`.
  static std::optional<GltfModel> LoadFromMemory(std::span<const std::uint8_t> bytes, const std::string& folder,
                                                 std::string name, std::string* error = nullptr,
                                                 const GltfLimits& limits = GltfLimits());

  const std::string& Name() const { return name_; }
  const std::vector<Node>& Nodes() const { return nodes_; }
  // The shown scene's top nodes, in the file's order.
  const std::vector<int>& Roots() const { return roots_; }
  // Per glTF mesh, its triangle parts (a mesh whose parts are all skipped has none).
  const std::vector<std::vector<Part>>& Meshes() const { return meshes_; }
  const std::vector<Material>& Materials() const { return materials_; }

 private:
  friend class GltfModelBuilder;

  std::string name_;
  std::vector<Node> nodes_;
  std::vector<int> roots_;
  std::vector<std::vector<Part>> meshes_;
  std::vector<Material> materials_;
};

}  // namespace engine
