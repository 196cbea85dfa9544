/*
 * Makes the squid and the squid robot out of the ordinary brawler. Both builders start with
 * EnemyRobot::Build, which supplies the body and behaviour, then set up damage through Receiver,
 * lighten the blows, repaint parts and add new ones. The order matters, since the later steps look
 * up components and parts that the brawler build has put there. Templates and direct calls to
 * Build go through the same two builders, so both give the same fighter.
 */
#include "content/templates/Squids.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/models/ModelKit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/AiActor.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyRobot.h"
#include "game/combat/RobotEnemyAICustom.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;

namespace {

const Vector4 kSquidSkin(0.78f, 0.22f, 0.55f, 1.0f);
const Vector4 kSquidDeep(0.45f, 0.1f, 0.38f, 1.0f);
const Vector4 kSquidGlow(1.0f, 0.55f, 0.9f, 1.0f);
const Vector4 kSeaPlate(0.12f, 0.55f, 0.55f, 1.0f);
const Vector4 kSeaGlow(0.3f, 1.0f, 0.85f, 1.0f);

// Gives the part a new material of its own. A part or renderer that isn't found is passed over,
// leaving the brawler's look.
void Repaint(SceneObject& actor, const std::string& part, const Vector4& colour) {
  if (SceneObject* o = K::FindPart(actor, part)) {
    if (auto* r = o->GetComponent<engine::MeshRenderer>()) r->SetMaterial(std::make_shared<engine::Material>(part, colour));
  }
}

// Shots, powers and strikes can kill it; its death is a squid kill.
void Receiver(SceneObject& actor, bool robot) {
  // Exactly one of the two squid flags is set, which tells the two kinds of kill apart.
  auto& damage = actor.AddComponent<game::DamageManager>();
  damage.isSquid = !robot;
  damage.isSquidRobot = robot;
  damage.HP = Squids::kHP;
  damage.Effect = {{"EnemyExplosion"}};
  auto* marks = actor.GetComponent<game::AiActor>();
  if (marks != nullptr) {
    marks->isEnemy = false;  // not one of the city's enemy robots
    marks->isSquidRobot = robot;
  }
}

}  // namespace

void Squids::RegisterTemplates(engine::ObjectTemplates& templates) {
  // A name already registered keeps its template, so calling this again changes nothing.
  if (!templates.Has(kSquid)) templates.Register(kSquid, [](SceneObject& root) { BuildSquid(root); });
  if (!templates.Has(kSquidRobot)) templates.Register(kSquidRobot, [](SceneObject& root) { BuildSquidRobot(root); });
}

void Squids::Build(SceneObject& actor, bool robot) {
  if (robot) {
    BuildSquidRobot(actor);
  } else {
    BuildSquid(actor);
  }
}

void Squids::BuildSquid(SceneObject& actor) {
  game::EnemyRobot::Build(actor, game::EnemyRobot::Kind::Brawler);
  Receiver(actor, false);
  // They come on without end while the robot stays: each blow is lighter than a brawler's.
  if (auto* ai = actor.GetComponent<game::RobotEnemyAICustom>()) ai->damageAmount = 1;
  Repaint(actor, "Body", kSquidSkin);
  Repaint(actor, "Dome", kSquidDeep);
  // The mantle rises from the head to a point, fins on its sides.
  SceneObject* head = K::FindPart(actor, "Head");
  // Without a head the parts hang on the actor itself, at the same offsets.
  SceneObject& top = head != nullptr ? *head : actor;
  K::Part(top, "Mantle", PrimitiveMesh::Cone, {0.0f, 0.55f, -0.05f}, {0.55f, 0.9f, 0.5f}, kSquidSkin);
  for (float side : {-1.0f, 1.0f}) {
    K::Part(top, side < 0.0f ? "FinLeft" : "FinRight", PrimitiveMesh::Wedge, {side * 0.28f, 0.75f, -0.05f},
            {0.3f, 0.35f, 0.08f}, kSquidDeep, {0.0f, 90.0f, side * 30.0f});
    K::Light(top, side < 0.0f ? "SquidEyeLeft" : "SquidEyeRight", PrimitiveMesh::Sphere, {side * 0.13f, 0.2f, 0.16f},
             Vector3(0.1f), kSquidGlow);
  }
  // Tentacles hang round the waist, splayed out.
  for (int i = 0; i < 6; ++i) {
    // Six tentacles at 30, 90 and so on to 330 degrees, leaving the exact front and back free.
    // They stand on an oval wider than it is deep: the first is at x 0.16, z 0.23, the second at x
    // 0.32, z 0.
    const float a = static_cast<float>(i) * 60.0f + 30.0f;
    const float r = glm::radians(a);
    K::Part(actor, "Tentacle" + std::to_string(i), PrimitiveMesh::Cylinder,
            {std::sin(r) * 0.32f, -0.25f, std::cos(r) * 0.26f}, {0.09f, 0.75f, 0.09f}, kSquidSkin,
            {std::cos(r) * 18.0f, 0.0f, -std::sin(r) * 18.0f});
  }
}

void Squids::BuildSquidRobot(SceneObject& actor) {
  game::EnemyRobot::Build(actor, game::EnemyRobot::Kind::Brawler);
  Receiver(actor, true);
  if (auto* ai = actor.GetComponent<game::RobotEnemyAICustom>()) ai->damageAmount = 1;
  // Only the body is repainted here; the squid's dome changes colour too.
  Repaint(actor, "Body", kSeaPlate);
  SceneObject* head = K::FindPart(actor, "Head");
  SceneObject& top = head != nullptr ? *head : actor;
  K::Part(top, "Crest", PrimitiveMesh::Wedge, {0.0f, 0.32f, -0.05f}, {0.08f, 0.3f, 0.4f}, kSeaPlate);
  // Fixed to the actor and not to the head, unlike the crest.
  K::Light(actor, "SquidBadge", PrimitiveMesh::Sphere, {0.0f, 0.32f, 0.23f}, Vector3(0.16f), kSeaGlow);
}

}  // namespace content
