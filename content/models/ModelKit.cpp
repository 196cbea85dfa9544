/*
 * Creates the scene objects that models are made of, and searches or lists the finished trees.
 * Shaped parts each get a material of their own, pivots get no mesh, and frames cancel a part's
 * scale for what hangs below it. Once a model is complete, FollowPaint ties its painted parts to
 * one lead renderer through a MatchPaint component, and Parts flattens the tree into records that
 * can be compared.
 */
#include "content/models/ModelKit.h"

#include <cmath>

#include "content/models/MatchPaint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

// Sets the paint alone; the other colours keep the defaults of the struct.
ModelPalette ModelPalette::Of(const Vector4& paint) {
  ModelPalette p;
  p.paint = paint;
  return p;
}

SceneObject& ModelKit::Part(SceneObject& parent, const std::string& name, engine::PrimitiveMesh mesh, const Vector3& at,
                            const Vector3& size, const Vector4& colour, const Vector3& degrees) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  if (degrees != Vector3(0.0f)) o.GetTransform().SetLocalEulerAngles(degrees);
  o.GetTransform().SetLocalScale(size);
  // A new material for each part, so recolouring one leaves the others alone until MatchPaint
  // makes them share.
  auto material = std::make_shared<engine::Material>(name, colour);
  // Toy-like shells in glossy paint, and glass shinier still.
  material->SetFloat("_Roughness", colour == ModelPalette{}.glass ? 0.05f : 0.35f);
  o.AddComponent<engine::MeshRenderer>(mesh).SetMaterial(std::move(material));
  return o;
}

SceneObject& ModelKit::Light(SceneObject& parent, const std::string& name, engine::PrimitiveMesh mesh, const Vector3& at,
                             const Vector3& size, const Vector4& colour, const Vector3& degrees) {
  // Part has just made this material for this object alone, so setting the glow on the shared
  // material touches no other part.
  SceneObject& o = Part(parent, name, mesh, at, size, colour, degrees);
  // The glow, for a renderer that draws emission; its own colour is bright either way.
  o.GetComponent<engine::MeshRenderer>()->SharedMaterial()->SetColor("_EmissionColor", colour);
  return o;
}

SceneObject& ModelKit::Joint(SceneObject& parent, const std::string& name, const Vector3& at, const Vector3& degrees) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  if (degrees != Vector3(0.0f)) o.GetTransform().SetLocalEulerAngles(degrees);
  return o;
}

SceneObject& ModelKit::Frame(SceneObject& scaledPart) {
  SceneObject& o = scaledPart.GetScene().CreateObject(scaledPart.Name() + "Frame", &scaledPart.GetTransform());
  const Vector3 s = scaledPart.GetTransform().LocalScale();
  // A size of 0.5 gives 2; an axis of almost zero size gives 1 instead of a division by zero. The
  // scale is read once, so resizing the part later calls for a new frame.
  auto inverse = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 1.0f; };
  o.GetTransform().SetLocalScale({inverse(s.x), inverse(s.y), inverse(s.z)});
  return o;
}

namespace {
void PaintedBelow(SceneObject& o, const SceneObject& lead, const Vector4& paint,
                  std::vector<engine::Handle<engine::Renderer>>& out) {
  for (engine::Transform* child : o.GetTransform().Children()) {
    SceneObject& c = child->Owner();
    auto* r = c.GetComponent<engine::MeshRenderer>();
    // The colour must equal the paint exactly, so pass FollowPaint the same value the parts were
    // built with. The search goes on below parts that don't match, the lead included.
    if (r != nullptr && &c != &lead && r->SharedMaterial() && r->SharedMaterial()->Color() == paint) {
      out.emplace_back(r);
    }
    PaintedBelow(c, lead, paint, out);
  }
}
}  // namespace

// The followers are gathered once, here. Call it after the last painted part is built, as later
// parts are not picked up.
void ModelKit::FollowPaint(SceneObject& root, SceneObject& lead, const Vector4& paint) {
  auto& match = root.AddComponent<MatchPaint>();
  match.lead = lead.GetComponent<engine::MeshRenderer>();
  PaintedBelow(root, lead, paint, match.followers);
}

// Tests a child's own name, then its whole branch, before the next sibling. The root itself is not
// tested, and null means no match.
SceneObject* ModelKit::FindPart(SceneObject& root, const std::string& name) {
  for (engine::Transform* child : root.GetTransform().Children()) {
    if (child->Owner().Name() == name) return &child->Owner();
    if (SceneObject* found = FindPart(child->Owner(), name)) return found;
  }
  return nullptr;
}

bool ModelKit::PartRecord::operator==(const PartRecord& o) const {
  // Allows for rounding. Angles are compared as plain numbers, so 0 and 360 degrees count as
  // different.
  auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; };
  return path == o.path && mesh == o.mesh && near(position, o.position) && near(degrees, o.degrees) &&
         near(scale, o.scale);
}

namespace {
void Collect(const SceneObject& o, const std::string& prefix, std::vector<ModelKit::PartRecord>& out) {
  for (const engine::Transform* child : o.GetTransform().Children()) {
    const SceneObject& c = child->Owner();
    const std::string path = prefix + c.Name();
    // Pivots and frames have no renderer and so no record, but their names stay in the paths below
    // them, as in "WingLeft/WingLeftFrame/WingBoneLeft".
    if (const auto* renderer = c.GetComponent<engine::MeshRenderer>()) {
      out.push_back({path, static_cast<int>(renderer->mesh), child->LocalPosition(), child->LocalEulerAngles(),
                     child->LocalScale()});
    }
    Collect(c, path + "/", out);
  }
}
}  // namespace

std::vector<ModelKit::PartRecord> ModelKit::Parts(const SceneObject& root) {
  std::vector<PartRecord> parts;
  Collect(root, "", parts);
  return parts;
}

}  // namespace content
