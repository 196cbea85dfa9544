#pragma once
#include <memory>
#include <string>

#include "engine/assets/GltfModel.h"
#include "engine/render/Material.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

// Scene objects from a loaded model, so an artist's file can stand where a model built in
// code would (ModelLibrary finds and keeps those files by name).
class ModelImport {
 public:
  // Builds one object named after the model (under `parent`, or at the top of `scene`) and
  // below it the model's nodes (see BuildInto).
  static SceneObject& Instantiate(const GltfModel& model, Scene& scene, Transform* parent = nullptr);

  // Builds below `holder` one object per node of the model's shown scene, named and placed as
  // the node is, its top nodes directly under `holder`. A node's mesh is drawn by
  // MeshRenderers: on the node's own object when the mesh has one part, else on one child
  // object per part ("<node> part N"). Each of the model's materials becomes one Material
  // shared by the renderers built here.
  static void BuildInto(const GltfModel& model, SceneObject& holder);

  // A glTF material as the game's: the main colour from the base colour, "_Roughness" and
  // "_EmissionColor". The file's colours are linear; material colours here are written as
  // shown on screen (sRGB), so they are converted.
  static std::shared_ptr<Material> MakeMaterial(const GltfModel::Material& source);
};

}  // namespace engine
