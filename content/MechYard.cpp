/*
 * Supplies one shared pair of mutually hostile teams and builds yard boxes as two objects, one for
 * the drawn part and one for its collider.
 */
#include "content/MechYard.h"

#include "content/models/ModelKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"

namespace content {

namespace {

// Each team stores the other's address, so a copied Teams would still point into the original;
// pass it by reference.
struct Teams {
  tarsk::kestrel::radar::Team red, blue;
  Teams() {
    red.defaultColor = engine::Vector4(0.9f, 0.3f, 0.25f, 1.0f);
    red.hostileTeams = {&blue};
    blue.defaultColor = engine::Vector4(0.3f, 0.55f, 0.95f, 1.0f);
    blue.hostileTeams = {&red};
  }
};
const Teams& TheTeams() {
  static const Teams teams;
  return teams;
}

}  // namespace

const tarsk::kestrel::radar::Team& MechYard::Red() { return TheTeams().red; }
const tarsk::kestrel::radar::Team& MechYard::Blue() { return TheTeams().blue; }

engine::SceneObject& MechYard::Solid(engine::SceneObject& parent, const std::string& name, const engine::Vector3& at,
                                     const engine::Vector3& size, const engine::Vector4& colour) {
  engine::SceneObject& o = ModelKit::Part(parent, name, engine::PrimitiveMesh::Box, at, size, colour);
  // The collider has an object of its own under parent, so moving or hiding the returned part
  // leaves it in place.
  engine::SceneObject& shape = parent.GetScene().CreateObject(name + "Shape", &parent.GetTransform());
  shape.GetTransform().SetLocalPosition(at);
  shape.AddComponent<engine::BoxCollider>().SetSize(size);
  return o;
}

}  // namespace content
