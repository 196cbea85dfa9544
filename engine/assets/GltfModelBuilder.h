#pragma once
#include <cstddef>
#include <string>

#include "engine/assets/GltfModel.h"
#include "engine/assets/TinyGltf.h"

namespace engine {

// Turns a parsed file into a GltfModel, checking every index the file uses: materials,
// triangle meshes (other primitive kinds are skipped) and the node hierarchy, which must be a
// forest (one parent at most, no loops) no deeper than the limit.
class GltfModelBuilder {
 public:
  GltfModelBuilder(const tinygltf::Model& source, const GltfLimits& limits) : source_(source), limits_(limits) {}

  // False with *error set when the file asks for something impossible or over a limit.
  bool Build(GltfModel* model, std::string* error);
  // Primitives left out because they are not triangles (points, lines, strips, fans).
  std::size_t SkippedParts() const { return skippedParts_; }

 private:
  bool BuildMaterials(GltfModel* model, std::string* error) const;
  bool BuildMeshes(GltfModel* model, std::string* error);
  bool BuildPart(const tinygltf::Primitive& primitive, MeshData* mesh, std::string* error);
  bool BuildNodes(GltfModel* model, std::string* error) const;
  bool BuildRoots(GltfModel* model, std::string* error) const;

  const tinygltf::Model& source_;
  GltfLimits limits_;
  std::size_t vertices_ = 0;
  std::size_t indices_ = 0;
  std::size_t skippedParts_ = 0;
};

}  // namespace engine
