/*
 * Builds a transformation between a robot and another form out of the parts of both. Build reads
 * the two forms from the transition's name and finds them under the player. Morph then pairs their
 * parts once for each robot build concerned, storing the flights as variants of one PartMorph.
 * Layout supplies the parts for the pairing, flattened into the model's own space and sorted by
 * size, an order that also sets the timing of the flights. Stage comes last, adding sparks and a
 * circling camera whose distance depends on the size of the form that is not the robot.
 */
#include "content/models/TransformShow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/models/MatchPaint.h"
#include "content/models/ModelKit.h"
#include "engine/animation/JointRig.h"
#include "engine/animation/PartMorph.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/session/FormDefinition.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr int kRobotBuilds = 4;
// Also the point the sparks rise from and the one from which the form's reach is measured.
const Vector3 kMiddle(0.0f, 1.2f, 0.0f);  // where parts with no partner come from and go to

// The cast matters: isdigit is undefined for negative values, which a plain char can hold.
std::string StripDigits(std::string s) {
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back())) != 0) s.pop_back();
  return s;
}

// "RobotToCar1" gives 1 and "JetToRobot" gives -1, which callers read as no particular robot
// build.
int TrailingNumber(const std::string& s) {
  const std::string stem = StripDigits(s);
  return stem.size() < s.size() ? std::stoi(s.substr(stem.size())) : -1;
}

// The form object a transition names, by the part of its name that is not the robot.
std::string FormObject(const std::string& token, int number) {
  // The number is ignored for these two; a car without one falls back to Car0.
  if (token == "MonsterTruck") return "MonsterTruck0";
  if (token == "Jet") return "Dragon";
  if (token == "Car") return "Car" + std::to_string(std::max(number, 0));
  return token;  // "Octopus", "Dino"
}

// Whether the session ever plays this transition: some forms come at once (the dino always, the
// car for one robot model), and their transitions only stand by.
bool PlayedForm(const std::string& token, int number) {
  using game::playerstate;
  // Any token not listed counts as the dino, so a new form needs its own entry here as well as in
  // FormObject when its object has another name.
  const playerstate state = token == "MonsterTruck" ? playerstate::monsterTruck
                            : token == "Jet"        ? playerstate::dragon
                            : token == "Car"        ? playerstate::car
                            : token == "Octopus"    ? playerstate::octopus
                                                    : playerstate::Dino;
  const game::FormDefinition* form = game::FindForm(state);
  if (form == nullptr) return true;
  // A form can be instant for everyone or just for one robot model. The second question is asked
  // only when the name carries a number.
  return !(form->instant || (number >= 0 && form->InstantFor(number)));
}

// Walks the tree below o depth first and adds each part that has a mesh renderer and a material; o
// itself is not added. A hidden object takes its whole subtree out with it.
void Collect(SceneObject& o, const engine::Matrix4& toModel, const engine::Vector4& paint,
             std::vector<TransformShow::Part>& out) {
  for (engine::Transform* child : o.GetTransform().Children()) {
    SceneObject& c = child->Owner();
    if (!c.IsActiveSelf()) continue;  // hidden attachments (a fire for when it is wrecked) are not the model
    if (const auto* r = c.GetComponent<engine::MeshRenderer>(); r != nullptr && r->SharedMaterial()) {
      const engine::Matrix4 m = toModel * child->LocalToWorld();
      // The lengths of the matrix columns are the scale along each axis. Dividing them out leaves
      // the pure rotation that quat_cast needs, and the floor of 1e-6 avoids a division by zero
      // for a part scaled flat.
      const Vector3 scale(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
      glm::mat3 turn(Vector3(m[0]) / std::max(scale.x, 1e-6f), Vector3(m[1]) / std::max(scale.y, 1e-6f),
                     Vector3(m[2]) / std::max(scale.z, 1e-6f));
      const auto material = r->SharedMaterial();
      // Painted means the colour equals the lead's exactly. The volume is the product of the
      // scales, a measure for comparing parts that ignores the shape of the mesh.
      out.push_back({static_cast<int>(r->mesh), Vector3(m[3]), scale, glm::normalize(glm::quat_cast(turn)), material,
                     material->Color() == paint, scale.x * scale.y * scale.z});
    }
    Collect(c, toModel, paint, out);
  }
}

}  // namespace

// A name without "To" counts as played here, although Build turns it down.
bool TransformShow::Played(const std::string& name) {
  const std::size_t at = name.find("To");
  if (at == std::string::npos) return true;
  const std::string first = StripDigits(name.substr(0, at)), second = StripDigits(name.substr(at + 2));
  return PlayedForm(first == "Robot" ? second : first, TrailingNumber(name));
}

std::vector<TransformShow::Part> TransformShow::Layout(SceneObject& model) {
  std::vector<Part> parts;
  // No real colour has negative channels, so without a lead no part counts as painted.
  engine::Vector4 paint(-1.0f);
  if (const auto* match = model.GetComponent<MatchPaint>(); match != nullptr && match->lead) {
    paint = match->lead->SharedMaterial()->Color();
  }
  // Going through the model's inverse cancels its place in the world, so two forms can be compared
  // wherever the player stands.
  Collect(model, model.GetTransform().WorldToLocal(), paint, parts);
  // Stable, so parts of equal volume, such as a left and right pair, keep their order in the tree
  // and the pairing comes out the same each time.
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.volume > b.volume; });
  return parts;
}

bool TransformShow::Build(SceneObject& transition, SceneObject& forms, const std::string& name, float seconds) {
  const std::size_t at = name.find("To");
  if (at == std::string::npos) return false;
  const std::string first = StripDigits(name.substr(0, at)), second = StripDigits(name.substr(at + 2));
  const bool fromRobot = first == "Robot";
  if (!fromRobot && second != "Robot") return false;
  const int number = TrailingNumber(name);
  if (!Played(name)) return false;
  engine::Transform* form = forms.GetTransform().Find(FormObject(fromRobot ? second : first, number));
  if (form == nullptr) return false;
  // A number picks one robot build, none picks every build present: "CarToRobot2" morphs Car2 into
  // Robot2 alone, while "JetToRobot" gets a variant for each robot found.
  std::vector<int> builds;
  for (int b = 0; b < kRobotBuilds; ++b) {
    if ((number < 0 || number == b) && forms.GetTransform().Find("Robot" + std::to_string(b)) != nullptr) {
      builds.push_back(b);
    }
  }
  if (builds.empty()) return false;

  // Added only after the last check, so a false return leaves the transition untouched, and before
  // Morph, which fetches it without a null check.
  auto& morph = transition.AddComponent<engine::PartMorph>();
  morph.seconds = seconds;
  for (int b : builds) {
    SceneObject& robot = forms.GetTransform().Find("Robot" + std::to_string(b))->Owner();
    Morph(transition, b, fromRobot ? robot : form->Owner(), fromRobot ? form->Owner() : robot);
  }
  float reach = 0.0f;
  // Measured to the centres of the parts, not to their edges; Stage adds a margin.
  for (const Part& p : Layout(form->Owner())) reach = std::max(reach, glm::length(p.position - kMiddle));
  morph.SetVariant(builds.front());
  Stage(transition, reach, seconds);
  return true;
}

void TransformShow::Morph(SceneObject& transition, int key, SceneObject& from, SceneObject& to) {
  auto& morph = *transition.GetComponent<engine::PartMorph>();
  SceneObject& group = transition.GetScene().CreateObject("Show" + std::to_string(key), &transition.GetTransform());
  morph.AddVariant(key, group);
  auto lead = [](SceneObject& model) -> engine::Renderer* {
    const auto* match = model.GetComponent<MatchPaint>();
    return match != nullptr ? match->lead.Get() : nullptr;
  };
  morph.SetPaint(key, lead(from), lead(to));
  const std::vector<Part> a = Layout(from), b = Layout(to);
  // Each part of the first form, biggest first, takes the free part of the second most like it
  // in size and nearest to it: shells become shells, legs fold into the wheels below them.
  std::vector<int> partner(a.size(), -1);
  // Each target part can be taken once. When the first form has more parts than the second, its
  // smallest are left with -1.
  std::vector<bool> taken(b.size(), false);
  for (std::size_t i = 0; i < a.size(); ++i) {
    float best = 1e9f;
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (taken[j]) continue;
      // The logarithm makes twice as big cost the same as half as big, about 0.69, or as much as 2
      // units of distance. A part of equal size 3 units away (1.05) therefore beats one four times
      // the size on the spot (1.39).
      const float cost = std::fabs(std::log(std::max(a[i].volume, 1e-6f) / std::max(b[j].volume, 1e-6f))) +
                         0.35f * glm::distance(a[i].position, b[j].position);
      if (cost < best) {
        best = cost;
        partner[i] = static_cast<int>(j);
      }
    }
    if (partner[i] >= 0) taken[static_cast<std::size_t>(partner[i])] = true;
  }
  // Then the second form's parts nothing flew into, growing out of the middle.
  std::vector<std::pair<const Part*, const Part*>> flights;
  // The pointers lead into a and b, which must not change from here on. Forms of 30 and 20 parts
  // give 30 flights, the last ten with no destination.
  for (std::size_t i = 0; i < a.size(); ++i) {
    flights.emplace_back(&a[i], partner[i] >= 0 ? &b[static_cast<std::size_t>(partner[i])] : nullptr);
  }
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (!taken[j]) flights.emplace_back(nullptr, &b[j]);
  }
  const std::size_t n = flights.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Part* src = flights[i].first;
    const Part* dst = flights[i].second;
    const Part& shape = src != nullptr ? *src : *dst;
    SceneObject& o = transition.GetScene().CreateObject("Piece" + std::to_string(i), &group.GetTransform());
    o.AddComponent<engine::MeshRenderer>(static_cast<engine::PrimitiveMesh>(shape.mesh)).SetMaterial(shape.material);
    engine::PartMorph::Piece piece;
    piece.object = &o;
    auto pose = [](const Part& p) { return engine::PartMorph::Pose{p.position, p.rotation, p.scale}; };
    // A missing end is the middle at zero scale, with the rotation of the end that exists, so the
    // piece grows or shrinks without an extra turn.
    piece.from = src != nullptr ? pose(*src) : engine::PartMorph::Pose{kMiddle, dst->rotation, Vector3(0.0f)};
    piece.to = dst != nullptr ? pose(*dst) : engine::PartMorph::Pose{kMiddle, src->rotation, Vector3(0.0f)};
    if (src != nullptr && dst != nullptr && src->mesh != dst->mesh) {
      piece.swapsMesh = true;
      piece.fromMesh = static_cast<engine::PrimitiveMesh>(src->mesh);
      piece.toMesh = static_cast<engine::PrimitiveMesh>(dst->mesh);
    }
    // A missing end borrows the other's material, so such a piece keeps its look throughout.
    piece.fromMaterial = src != nullptr ? src->material : dst->material;
    piece.toMaterial = dst != nullptr ? dst->material : src->material;
    piece.fromPainted = src != nullptr && src->painted;
    piece.toPainted = dst != nullptr && dst->painted;
    // The big shells move first and the small parts swarm in after, each on its own arc.
    const float order = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(n, 1));
    // Fractions of the show. Of 40 pieces, the first flies from 0.02 to 0.74 and the one with i =
    // 20 from 0.13 to 0.85, so all overlap and the last still lands before the end.
    piece.start = 0.02f + 0.22f * order;
    piece.end = std::min(0.98f, piece.start + 0.72f);
    // Steps of about 137.5 degrees send successive pieces off to well-separated sides instead of
    // in one stream.
    const float a0 = static_cast<float>(i) * 2.39996f;
    piece.lift = Vector3(std::sin(a0) * 0.9f, 0.7f + 0.9f * order, std::cos(a0) * 0.9f);
    piece.spinDegrees = (i % 2 == 0 ? 1.0f : -1.0f) * (120.0f + 150.0f * order);
    morph.AddPiece(key, piece);
  }
}

void TransformShow::Stage(SceneObject& transition, float reach, float seconds) {
  engine::Scene& scene = transition.GetScene();
  // Sparks thrown up from the middle for the length of the show.
  SceneObject& sparks = scene.CreateObject("Sparks", &transition.GetTransform());
  sparks.GetTransform().SetLocalPosition(kMiddle);
  sparks.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto& ps = sparks.AddComponent<engine::ParticleSystem>();
  ps.looping = false;
  ps.duration = seconds;
  // With a lifetime of half a second, this keeps about 80 sparks in the air.
  ps.emissionRate = 160.0f;
  ps.startLifetime = 0.5f;
  ps.startSpeed = 7.5f;
  ps.startSize = 0.17f;
  ps.gravity = 14.0f;
  ps.coneAngle = 80.0f;
  ps.startColor = engine::Vector4(1.0f, 0.97f, 0.7f, 1.0f);
  ps.endColor = engine::Vector4(1.0f, 0.55f, 0.1f, 0.0f);
  // A camera three-quarters in front, far enough for the bigger form, turning slowly round.
  SceneObject& pivot = ModelKit::Joint(transition, "ShowPivot", {0.0f, 0.0f, 0.0f});
  // A reach of 3 gives 6.5. Small forms are held at 6 and anything from about 4.3 upwards at 8.5.
  const float distance = std::clamp(reach * 1.5f + 2.0f, 6.0f, 8.5f);
  const Vector3 eye = Vector3(0.55f, 0.0f, 0.83f) * distance + Vector3(0.0f, 2.4f, 0.0f);
  const Vector3 look = kMiddle + Vector3(0.0f, 0.2f, 0.0f) - eye;
  // Aims the camera at a point 1.4 up on the pivot's axis. At distance 6 the eye is at (3.3, 2.4,
  // 4.98), which gives a yaw of about -146 and a pitch of about 9.5 degrees, downwards.
  const float yaw = glm::degrees(std::atan2(look.x, look.z));
  const float pitch = glm::degrees(std::atan2(-look.y, std::sqrt(look.x * look.x + look.z * look.z)));
  SceneObject& camera = ModelKit::Joint(pivot, "TransformCamera", eye, {pitch, yaw, 0.0f});
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.depth = 5.0f;  // above the form cameras while the show plays
  cam.fieldOfView = 55.0f;
  cam.farClipPlane = 600.0f;
  cam.backgroundColor = engine::Vector4(0.55f, 0.7f, 0.9f, 1.0f);
  auto& rig = transition.AddComponent<engine::JointRig>();
  rig.AddJoint("ShowPivot", pivot);
  // Turning the pivot carries the camera round with it, and since the point it looks at lies on
  // the axis, the aim holds all the way.
  rig.AddMotion({"ShowPivot", engine::JointRig::Drive::Spin, engine::JointRig::Wave::Sine, {0.0f, -360.0f, 0.0f}, {},
                 0.0f, 0.06f});
}

}  // namespace content
