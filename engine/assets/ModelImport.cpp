/*
 * Turns a loaded model into scene objects: materials are converted first, then the nodes are
 * walked from the top, each becoming an object under its parent's transform. Node, mesh and
 * material indices are used unchecked, because loading has already verified them.
 */
#include "engine/assets/ModelImport.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The sRGB curve: a straight line near black, a power above it. Linear 0.5 comes out at about
// 0.735.
float ToScreen(float linear) {
  if (linear >= 1.0f) return 1.0f;  // exactly: white stays white
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}
Vector3 ToScreen(const Vector3& c) { return Vector3(ToScreen(c.r), ToScreen(c.g), ToScreen(c.b)); }

void AddPart(SceneObject& object, const GltfModel::Part& part, const std::vector<std::shared_ptr<Material>>& materials,
             const std::shared_ptr<Material>& fallback) {
  auto& renderer = object.AddComponent<MeshRenderer>(part.mesh);
  // Renderers naming the same material share one object, so a change to it shows on all of them.
  renderer.SetMaterial(part.material >= 0 ? materials[static_cast<std::size_t>(part.material)] : fallback);
}

}  // namespace

std::shared_ptr<Material> ModelImport::MakeMaterial(const GltfModel::Material& source) {
  // Alpha is coverage, not light, so it skips the curve.
  const Vector3 base = ToScreen(Vector3(source.baseColour));
  auto material = std::make_shared<Material>(source.name, Vector4(base, source.baseColour.a));
  material->SetFloat("_Roughness", source.roughness);
  material->SetColor("_EmissionColor", Vector4(ToScreen(source.emissive), 1.0f));
  return material;
}

SceneObject& ModelImport::Instantiate(const GltfModel& model, Scene& scene, Transform* parent) {
  SceneObject& root = scene.CreateObject(model.Name(), parent);
  BuildInto(model, root);
  return root;
}

void ModelImport::BuildInto(const GltfModel& model, SceneObject& holder) {
  Scene& scene = holder.GetScene();
  std::vector<std::shared_ptr<Material>> materials;
  materials.reserve(model.Materials().size());
  for (const GltfModel::Material& m : model.Materials()) materials.push_back(MakeMaterial(m));
  // glTF's default material: white, fully rough, not glowing.
  const std::shared_ptr<Material> fallback = MakeMaterial(GltfModel::Material{"Default-Material"});

  // Depth first with an explicit stack; the loader has made the nodes a forest.
  std::vector<std::pair<int, Transform*>> open;
  // Pushed in reverse because the stack hands back the last entry first; objects are thus created
  // in the file's order.
  for (auto it = model.Roots().rbegin(); it != model.Roots().rend(); ++it) {
    open.emplace_back(*it, &holder.GetTransform());
  }
  while (!open.empty()) {
    // Copied, not referenced, since the pop destroys the entry.
    const auto [index, under] = open.back();
    open.pop_back();
    const GltfModel::Node& node = model.Nodes()[static_cast<std::size_t>(index)];
    SceneObject& object = scene.CreateObject(node.name, under);
    Transform& transform = object.GetTransform();
    transform.SetLocalPose(node.translation, node.rotation);
    transform.SetLocalScale(node.scale);
    if (node.mesh >= 0) {
      const std::vector<GltfModel::Part>& parts = model.Meshes()[static_cast<std::size_t>(node.mesh)];
      if (parts.size() == 1) {
        AddPart(object, parts.front(), materials, fallback);
      } else {
        // Part objects get no pose of their own and follow the node's. A mesh without parts adds
        // nothing here.
        for (std::size_t p = 0; p < parts.size(); ++p) {
          SceneObject& partObject = scene.CreateObject(node.name + " part " + std::to_string(p), &transform);
          AddPart(partObject, parts[p], materials, fallback);
        }
      }
    }
    // Children are queued even when the node draws nothing, as groups and joints do.
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) open.emplace_back(*it, &transform);
  }
}

}  // namespace engine
