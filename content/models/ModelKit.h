#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace content {

// The colours of one model, in the toy-like look every model shares: its paint (the skin
// colour, on the big shells), a trim of dark metal on limbs and frames, a darker joint colour,
// and one bright accent for visors, eyes and lights.
struct ModelPalette {
  engine::Vector4 paint;
  engine::Vector4 trim{0.26f, 0.28f, 0.32f, 1.0f};
  engine::Vector4 joint{0.12f, 0.12f, 0.14f, 1.0f};
  engine::Vector4 accent{0.35f, 0.95f, 1.0f, 1.0f};
  engine::Vector4 glass{0.55f, 0.75f, 0.9f, 1.0f};

  static ModelPalette Of(const engine::Vector4& paint);
};

// The pieces models are built from: shaped parts, joints the rig turns, and frames that let a
// scaled part carry children laid out in metres.
class ModelKit {
 public:
  // A shaped part: its centre, its size (in metres for the unit shapes), turned by `degrees`.
  static engine::SceneObject& Part(engine::SceneObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                                   const engine::Vector3& at, const engine::Vector3& size, const engine::Vector4& colour,
                                   const engine::Vector3& degrees = engine::Vector3(0.0f));
  // A part that glows: lights, visors, eyes.
  static engine::SceneObject& Light(engine::SceneObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                                    const engine::Vector3& at, const engine::Vector3& size, const engine::Vector4& colour,
                                    const engine::Vector3& degrees = engine::Vector3(0.0f));
  // An empty pivot the rig turns; its children hang off it.
  static engine::SceneObject& Joint(engine::SceneObject& parent, const std::string& name, const engine::Vector3& at,
                                    const engine::Vector3& degrees = engine::Vector3(0.0f));
  // A child of a scaled part that undoes its scale: what hangs from it is laid out in metres
  // and moves with the part without being stretched by it.
  static engine::SceneObject& Frame(engine::SceneObject& scaledPart);

  // Every part below `root` drawn in `paint` follows the lead part's material from now on, so
  // dressing the lead repaints the model.
  static void FollowPaint(engine::SceneObject& root, engine::SceneObject& lead, const engine::Vector4& paint);

  // The first object of that name anywhere below `root`.
  static engine::SceneObject* FindPart(engine::SceneObject& root, const std::string& name);

  // What a model is made of, depth first: each shaped part's path below the root, its shape and
  // its local place, turn and size. Two models built alike give equal lists.
  struct PartRecord {
    std::string path;
    int mesh;
    engine::Vector3 position, degrees, scale;
    bool operator==(const PartRecord& o) const;
  };
  static std::vector<PartRecord> Parts(const engine::SceneObject& root);
};

}  // namespace content
