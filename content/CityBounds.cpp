#include "content/CityBounds.h"

#include <string>

#include "content/templates/PlayerForms.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceCode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/session/WorldBoundsGuard.h"
#include "kits/flight/FlightController.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using P = PlayerForms;

namespace {

constexpr float kSeaLevel = -0.6f;       // just under the quay's top
constexpr float kSeaSize = 1200.0f;      // reaches past the far clip plane
constexpr float kSeaDepth = 30.0f;       // the water a camera can go under
constexpr float kWallHeight = 1.2f;
constexpr float kWallThickness = 1.0f;
constexpr float kBarrierThickness = 4.0f;  // thick enough that no form passes in one step
constexpr float kStreetInset = 4.0f;     // return points keep clear of the sea wall

// A collider with no picture: the barrier a player meets behind the sea wall.
void Barrier(SceneObject& parent, const std::string& name, const Vector3& at, const Vector3& size) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
}

}  // namespace

float CityBounds::HalfSize(const Grid& grid) { return grid.pitch * (static_cast<float>(grid.blocks) + 0.5f); }

void CityBounds::Build(SceneObject& world, SceneObject& player, const Grid& grid, bool winter) {
  const float half = HalfSize(grid);
  SceneObject& edge = world.GetScene().CreateObject("CityEdge", &world.GetTransform());

  const Vector4 sea = winter ? Vector4(0.45f, 0.6f, 0.72f, 1.0f) : Vector4(0.12f, 0.35f, 0.55f, 1.0f);
  SceneObject& water = P::Part(edge, "Sea", PrimitiveMesh::Plane, {0.0f, kSeaLevel, 0.0f},
                               {kSeaSize / 10.0f, 1.0f, kSeaSize / 10.0f}, sea);
  water.SetTag("Water");
  // Waves and the sky in it; winter's is half iced over, duller.
  engine::Material& waterLook = *water.GetComponent<engine::MeshRenderer>()->SharedMaterial();
  waterLook.SetFloat("_Pattern", static_cast<float>(engine::SurfacePattern::Water));
  waterLook.SetFloat("_Roughness", winter ? 0.45f : 0.1f);
  // What a camera under the surface is in (SwimHandler); left out of every ray, as water was.
  SceneObject& volume = world.GetScene().CreateObject("SeaWater", &edge.GetTransform());
  volume.GetTransform().SetLocalPosition({0.0f, kSeaLevel - kSeaDepth * 0.5f, 0.0f});
  volume.SetTag("Water");
  volume.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  auto& waterTrigger = volume.AddComponent<engine::BoxCollider>();
  waterTrigger.SetSize({kSeaSize, kSeaDepth, kSeaSize});
  waterTrigger.SetTrigger(true);

  // Four sides: the visible wall on the quay, and the barrier just outside it, from well
  // below the ground to above the flight ceiling.
  const Vector4 stone = winter ? Vector4(0.85f, 0.87f, 0.9f, 1.0f) : Vector4(0.62f, 0.6f, 0.55f, 1.0f);
  const float barrierBottom = kKillHeight;
  const float barrierTop = kFlightCeiling + 40.0f;
  const float barrierLength = 2.0f * (half + kBarrierThickness);
  const float wallAt = half - kWallThickness * 0.5f;
  const float barrierAt = half + kBarrierThickness * 0.5f;
  const char* sides[] = {"North", "South", "East", "West"};
  for (int i = 0; i < 4; ++i) {
    const bool alongX = i < 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    const Vector3 wallSize = alongX ? Vector3(2.0f * half, kWallHeight, kWallThickness)
                                    : Vector3(kWallThickness, kWallHeight, 2.0f * half);
    const Vector3 wallPos = alongX ? Vector3(0.0f, kWallHeight * 0.5f, sign * wallAt)
                                   : Vector3(sign * wallAt, kWallHeight * 0.5f, 0.0f);
    SceneObject& wall = P::Part(edge, std::string("SeaWall") + sides[i], PrimitiveMesh::Box, wallPos, wallSize, stone);
    wall.AddComponent<engine::BoxCollider>();
    const float barrierHeight = barrierTop - barrierBottom;
    const Vector3 barrierSize = alongX ? Vector3(barrierLength, barrierHeight, kBarrierThickness)
                                       : Vector3(kBarrierThickness, barrierHeight, barrierLength);
    const float midY = (barrierTop + barrierBottom) * 0.5f;
    Barrier(edge, std::string("Barrier") + sides[i],
            alongX ? Vector3(0.0f, midY, sign * barrierAt) : Vector3(sign * barrierAt, midY, 0.0f), barrierSize);
  }

  for (auto* flight : player.GetComponentsInChildren<kits::FlightController>(true)) flight->ceiling = kFlightCeiling;

  auto& guard = edge.AddComponent<game::WorldBoundsGuard>();
  for (engine::Transform* child : player.GetTransform().Children()) {
    if (child->Owner().CompareTag("Player")) guard.forms.emplace_back(&child->Owner());
  }
  guard.killHeight = kKillHeight;
  const float reach = half - kStreetInset;
  for (int i = -grid.blocks; i <= grid.blocks; ++i) {
    const float at = static_cast<float>(i) * grid.pitch;
    guard.streets.push_back({Vector2(-reach, at), Vector2(reach, at)});
    guard.streets.push_back({Vector2(at, -reach), Vector2(at, reach)});
  }
}

}  // namespace content
