/*
 * Copies a parsed glTF file into a GltfModel and refuses it at the first thing that is malformed
 * or over a limit. Materials come first, then meshes, nodes and the shown scene's top nodes; the
 * last step needs the parent and child links made by the one before. Entries keep their positions
 * from the file, so an index read from it stays valid in the result. Vertex and index totals run
 * across all meshes, while errors travel back as one line of text. A failed build leaves the model
 * half filled, so the caller must drop it.
 */
#include "engine/assets/GltfModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/GltfAccessorReader.h"

namespace engine {
namespace {

// Returning false lets a check set the message and leave in one statement; a null error pointer
// just loses the message.
bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

// Finite and within float range, so nothing turns infinite on the way into the game.
bool AllFinite(const std::vector<double>& values) {
  // An empty list passes, and ReadPose relies on that: a pose field counts as absent when its list
  // is empty.
  return std::all_of(values.begin(), values.end(), [](double v) {
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
  });
}

// Brings a factor into 0 to 1, so 1.7 becomes 1 and -0.2 becomes 0. The clamp would let a NaN
// through, which is why finiteness is checked before this is called.
float Unit(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

// A node's matrix as translation, rotation and scale. Shear cannot be kept and is dropped; a
// mirrored matrix keeps its mirror as a negative x scale.
void Decompose(const std::vector<double>& m, GltfModel::Node* node) {
  // The matrix is stored column by column: numbers 0-2, 4-6 and 8-10 are the axes and 12-14 the
  // translation. The bottom row (3, 7, 11, 15) is not read.
  Vector3 column[3];
  for (int c = 0; c < 3; ++c) {
    column[c] = Vector3(static_cast<float>(m[c * 4]), static_cast<float>(m[c * 4 + 1]), static_cast<float>(m[c * 4 + 2]));
  }
  node->translation = Vector3(static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14]));
  Vector3 scale(glm::length(column[0]), glm::length(column[1]), glm::length(column[2]));
  // A negative determinant means a mirror, which no rotation can express. Putting the sign on x
  // works for a mirror along any axis: a diagonal of 2, -3, 4 gives scale -2, 3, 4, and dividing
  // the columns by it leaves a half turn about z.
  if (glm::dot(glm::cross(column[0], column[1]), column[2]) < 0.0f) scale.x = -scale.x;
  node->scale = scale;
  // Dividing by a zero length would fill the rotation with NaN, so the node keeps the identity it
  // started with.
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return;  // flattened: no rotation to read
  glm::mat3 rotation(column[0] / scale.x, column[1] / scale.y, column[2] / scale.z);
  node->rotation = glm::normalize(glm::quat_cast(rotation));
}

// Fields the file leaves out keep the defaults of GltfModel::Node. Finiteness is checked for all
// four lists before any of them is narrowed to float.
bool ReadPose(const tinygltf::Node& in, int index, GltfModel::Node* node, std::string* error) {
  const std::string where = "node " + std::to_string(index) + ": ";
  if (!AllFinite(in.matrix) || !AllFinite(in.translation) || !AllFinite(in.rotation) || !AllFinite(in.scale)) {
    return Fail(error, where + "its pose is not finite");
  }
  if (!in.matrix.empty()) {
    if (in.matrix.size() != 16) return Fail(error, where + "a matrix needs 16 numbers");
    // The two forms could contradict each other, so a node may use only one of them.
    if (!in.translation.empty() || !in.rotation.empty() || !in.scale.empty()) {
      return Fail(error, where + "has both a matrix and a translation, rotation or scale");
    }
    Decompose(in.matrix, node);
    return true;
  }
  if (!in.translation.empty()) {
    if (in.translation.size() != 3) return Fail(error, where + "a translation needs 3 numbers");
    node->translation = Vector3(static_cast<float>(in.translation[0]), static_cast<float>(in.translation[1]),
                                static_cast<float>(in.translation[2]));
  }
  if (!in.rotation.empty()) {
    if (in.rotation.size() != 4) return Fail(error, where + "a rotation needs 4 numbers");
    // The file stores x, y, z, w.
    const Quaternion q(static_cast<float>(in.rotation[3]), static_cast<float>(in.rotation[0]),
                       static_cast<float>(in.rotation[1]), static_cast<float>(in.rotation[2]));
    // Squaring huge components can overflow to infinity even though each one is finite, and a
    // length near zero gives no usable direction. The negated comparison also catches NaN.
    const float length = glm::length(q);
    if (!(length > 1e-6f) || !std::isfinite(length)) return Fail(error, where + "its rotation has no direction");
    node->rotation = q / length;
  }
  if (!in.scale.empty()) {
    if (in.scale.size() != 3) return Fail(error, where + "a scale needs 3 numbers");
    // Zero and negative scales are accepted here; only the count and finiteness are checked.
    node->scale = Vector3(static_cast<float>(in.scale[0]), static_cast<float>(in.scale[1]),
                          static_cast<float>(in.scale[2]));
  }
  return true;
}

}  // namespace

// Stops at the first step that fails, so the message is that step's. Call it once per builder and
// with an empty model: the totals are not reset and the lists are appended to.
bool GltfModelBuilder::Build(GltfModel* model, std::string* error) {
  return BuildMaterials(model, error) && BuildMeshes(model, error) && BuildNodes(model, error) &&
         BuildRoots(model, error);
}

bool GltfModelBuilder::BuildMaterials(GltfModel* model, std::string* error) const {
  model->materials_.reserve(source_.materials.size());
  for (std::size_t i = 0; i < source_.materials.size(); ++i) {
    const tinygltf::Material& in = source_.materials[i];
    const std::string where = "material " + std::to_string(i) + ": ";
    const std::vector<double>& base = in.pbrMetallicRoughness.baseColorFactor;
    const std::vector<double>& emissive = in.emissiveFactor;
    if (base.size() != 4) return Fail(error, where + "a base colour needs 4 numbers");
    if (emissive.size() != 3) return Fail(error, where + "an emissive colour needs 3 numbers");
    if (!AllFinite(base) || !AllFinite(emissive) || !std::isfinite(in.pbrMetallicRoughness.roughnessFactor)) {
      return Fail(error, where + "its factors are not finite");
    }
    GltfModel::Material material;
    // Unnamed entries are named by their position, so the third unnamed material becomes "material
    // 2". Meshes and nodes follow the same pattern.
    material.name = in.name.empty() ? "material " + std::to_string(i) : in.name;
    material.baseColour = Vector4(Unit(base[0]), Unit(base[1]), Unit(base[2]), Unit(base[3]));
    material.roughness = Unit(in.pbrMetallicRoughness.roughnessFactor);
    material.emissive = Vector3(Unit(emissive[0]), Unit(emissive[1]), Unit(emissive[2]));
    model->materials_.push_back(std::move(material));
  }
  return true;
}

bool GltfModelBuilder::BuildMeshes(GltfModel* model, std::string* error) {
  // Sized up front so that a mesh left without parts still holds its place; nodes refer to meshes
  // by number.
  model->meshes_.resize(source_.meshes.size());
  for (std::size_t m = 0; m < source_.meshes.size(); ++m) {
    const tinygltf::Mesh& in = source_.meshes[m];
    const std::string meshName = in.name.empty() ? "mesh " + std::to_string(m) : in.name;
    // Only triangle parts count, so a mesh of one triangle part and one line part keeps its plain
    // name. Otherwise the number is the place among all primitives: lines, triangles, triangles
    // gives "part 1" and "part 2".
    const auto triangleParts = std::count_if(in.primitives.begin(), in.primitives.end(), [](const auto& p) {
      return p.mode == TINYGLTF_MODE_TRIANGLES;
    });
    for (std::size_t p = 0; p < in.primitives.size(); ++p) {
      const tinygltf::Primitive& primitive = in.primitives[p];
      // Skipped before any other check, so a bad material or accessor in such a part does not
      // refuse the file.
      if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
        ++skippedParts_;
        continue;
      }
      // -1 means that no material is named and is passed on as it is.
      if (primitive.material < -1 || primitive.material >= static_cast<int>(source_.materials.size())) {
        return Fail(error, "mesh " + std::to_string(m) + " part " + std::to_string(p) + ": names a missing material");
      }
      auto mesh = std::make_shared<MeshData>();
      mesh->name = triangleParts == 1 ? meshName : meshName + " part " + std::to_string(p);
      std::string why;
      // Named by number: names in the file are outside text that goes into log lines.
      if (!BuildPart(primitive, mesh.get(), &why)) {
        return Fail(error, "mesh " + std::to_string(m) + " part " + std::to_string(p) + ": " + why);
      }
      model->meshes_[m].push_back(GltfModel::Part{std::move(mesh), primitive.material});
    }
  }
  return true;
}

// Fills the mesh in place and may leave it partly filled on failure; BuildMeshes then drops it.
bool GltfModelBuilder::BuildPart(const tinygltf::Primitive& primitive, MeshData* mesh, std::string* error) {
  const GltfAccessorReader reader(source_);
  const auto position = primitive.attributes.find("POSITION");
  if (position == primitive.attributes.end()) return Fail(error, "no positions");
  // What earlier parts have left of the limit: with the default 2097152 and 2000000 used, this
  // part may have 97152. The subtraction cannot wrap as long as each part is held to its room.
  const std::size_t vertexRoom = limits_.maxVertices - vertices_;
  if (!reader.ReadVec3(position->second, vertexRoom, &mesh->positions, error)) return false;
  const std::size_t vertexCount = mesh->positions.size();

  if (const auto normal = primitive.attributes.find("NORMAL"); normal != primitive.attributes.end()) {
    // Normals get the same room as the positions and are not added to the total, since they
    // describe the same vertices.
    if (!reader.ReadVec3(normal->second, vertexRoom, &mesh->normals, error)) return false;
    if (mesh->normals.size() != vertexCount) return Fail(error, "not one normal per position");
    for (Vector3& n : mesh->normals) {
      const float length = glm::length(n);
      // Files may hold normals of any length. One too short to divide by becomes straight up, so
      // that the result still has length 1.
      n = length > 1e-6f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
  }

  const std::size_t indexRoom = limits_.maxIndices - indices_;
  if (primitive.indices >= 0) {
    // The vertex count goes along because an index means something only below it.
    if (!reader.ReadIndices(primitive.indices, indexRoom, vertexCount, &mesh->indices, error)) return false;
  } else {
    // Without indices the vertices are the triangles' corners, in order.
    if (vertexCount > indexRoom) return Fail(error, "more corners than the index limit");
    mesh->indices.resize(vertexCount);
    std::iota(mesh->indices.begin(), mesh->indices.end(), 0u);
  }
  // Each triangle takes three corners, so 7 indices are refused. This holds for listed and
  // generated indices alike.
  if (mesh->indices.size() % 3 != 0) return Fail(error, "corner count is not a multiple of 3");

  // Charged once the part has passed its checks; the next part's room is worked out from these
  // totals.
  vertices_ += vertexCount;
  indices_ += mesh->indices.size();
  mesh->ComputeBounds();
  return true;
}

// Works in two passes: the first fills each node by itself, the second links parents and children.
// All nodes exist before linking, since a child may come earlier or later in the file than its
// parent.
bool GltfModelBuilder::BuildNodes(GltfModel* model, std::string* error) const {
  const std::size_t count = source_.nodes.size();
  if (count > limits_.maxNodes) {
    return Fail(error, std::to_string(count) + " nodes, over the limit of " + std::to_string(limits_.maxNodes));
  }
  model->nodes_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const tinygltf::Node& in = source_.nodes[i];
    GltfModel::Node& node = model->nodes_[i];
    node.name = in.name.empty() ? "node " + std::to_string(i) : in.name;
    if (in.mesh < -1 || in.mesh >= static_cast<int>(source_.meshes.size())) {
      return Fail(error, "node " + std::to_string(i) + ": names a missing mesh");
    }
    node.mesh = in.mesh;
    if (!ReadPose(in, static_cast<int>(i), &node, error)) return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (int child : source_.nodes[i].children) {
      if (child < 0 || static_cast<std::size_t>(child) >= count) {
        return Fail(error, "node " + std::to_string(i) + ": names a missing child");
      }
      GltfModel::Node& c = model->nodes_[static_cast<std::size_t>(child)];
      if (static_cast<std::size_t>(child) == i) return Fail(error, "node " + std::to_string(i) + " is its own child");
      // Also catches a child listed twice by the same node. Longer loops get past this pass, such
      // as node 0 listing 1 while 1 lists 0; BuildRoots finds those.
      if (c.parent != -1) {
        return Fail(error, "node " + std::to_string(child) + " has more than one parent");
      }
      c.parent = static_cast<int>(i);
      model->nodes_[i].children.push_back(child);
    }
  }
  return true;
}

bool GltfModelBuilder::BuildRoots(GltfModel* model, std::string* error) const {
  std::vector<int>& roots = model->roots_;
  const std::size_t count = model->nodes_.size();
  if (!source_.scenes.empty()) {
    int scene = source_.defaultScene;
    if (scene < -1 || scene >= static_cast<int>(source_.scenes.size())) return Fail(error, "the shown scene is missing");
    // With no default scene named, the first one is shown.
    if (scene == -1) scene = 0;
    for (int node : source_.scenes[static_cast<std::size_t>(scene)].nodes) {
      if (node < 0 || static_cast<std::size_t>(node) >= count) return Fail(error, "the scene names a missing node");
      // Such a node would be reached twice, once from the top and once through its parent, and be
      // built twice.
      if (model->nodes_[static_cast<std::size_t>(node)].parent != -1) {
        return Fail(error, "node " + std::to_string(node) + " is both a top node and a child");
      }
      if (std::find(roots.begin(), roots.end(), node) != roots.end()) {
        return Fail(error, "the scene names node " + std::to_string(node) + " twice");
      }
      roots.push_back(node);
    }
  } else {
    // A file without scenes shows every node that has no parent.
    for (std::size_t i = 0; i < count; ++i) {
      if (model->nodes_[i].parent == -1) roots.push_back(static_cast<int>(i));
    }
  }

  // Walk down from the top, level by level: a node below the depth limit is refused, and a
  // child node never reached hangs below a loop.
  std::vector<std::size_t> depth(count, 0);
  std::deque<int> open(roots.begin(), roots.end());
  // Depth 0 stands for "not reached", which is why the top level counts as 1.
  for (int root : roots) depth[static_cast<std::size_t>(root)] = 1;
  // This ends even if the file has loops: top nodes have no parent and other nodes have one at
  // most, so no node is queued twice and a loop cannot be entered from above.
  while (!open.empty()) {
    const int node = open.front();
    open.pop_front();
    const std::size_t level = depth[static_cast<std::size_t>(node)];
    if (level > limits_.maxDepth) {
      return Fail(error, "nodes nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
    }
    for (int child : model->nodes_[static_cast<std::size_t>(node)].children) {
      // The limit is tested when the child is taken out: with a limit of 64, a child of a level 64
      // node gets 65 and is refused.
      depth[static_cast<std::size_t>(child)] = level + 1;
      open.push_back(child);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (depth[i] == 0 && model->nodes_[i].parent != -1) {
      // Either below a loop or below a node outside the shown scene; only a loop is an error.
      int at = static_cast<int>(i);
      // Climbs towards the top. Without a loop the climb leaves the hierarchy after at most count
      // moves, so more steps prove a loop: with 3 nodes, the check at step 4 refuses.
      for (std::size_t steps = 0; at != -1; ++steps) {
        if (steps > count) return Fail(error, "the node hierarchy has a loop");
        at = model->nodes_[static_cast<std::size_t>(at)].parent;
      }
    }
  }
  return true;
}

}  // namespace engine
