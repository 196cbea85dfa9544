/*
 * Builds a walled basin out of boxes, laid along x in the pool object's own space: up a ramp,
 * across a deck, down a slipway and on to the far wall. The constants below fix the layout and
 * Build derives the centres and sizes from them, so moving one edge moves the parts that meet
 * there. Solid and Ramp make the parts that get colliders here. The water is two separate things,
 * a thin drawn sheet and an undrawn trigger box. The winter flag changes colours and nothing else.
 */
#include "content/CityPool.h"

#include <cmath>
#include <string>

#include "content/templates/PlayerForms.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceCode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using P = PlayerForms;

namespace {

// Along x from the avenue's end: the ramp's foot, the deck, the slipway's foot, the far wall.
constexpr float kRampFoot = 7.0f, kDeckFrom = 13.0f, kDeckTo = 15.0f, kSlipFoot = 21.0f, kFarEnd = 33.0f;
constexpr float kSouth = 128.0f, kNorth = 138.0f;  // the basin's sides (z)
constexpr float kDeck = 2.0f;                       // the deck's top
constexpr float kWall = 0.5f, kWallTop = 2.2f;
constexpr float kSlab = 0.3f;                       // ramps' thickness

SceneObject& Solid(SceneObject& parent, const std::string& name, const Vector3& at, const Vector3& size,
                   const Vector4& colour, engine::SurfacePattern pattern = engine::SurfacePattern::Plain) {
  SceneObject& o = P::Part(parent, name, PrimitiveMesh::Box, at, size, colour);
  o.AddComponent<engine::BoxCollider>();
  // The pattern reaches the material as a float, and Plain is written like the rest, so the value
  // is set whatever the material began with.
  o.GetComponent<engine::MeshRenderer>()->SharedMaterial()->SetFloat("_Pattern", static_cast<float>(pattern));
  return o;
}

// A slab whose top runs straight from (x0, y0) to (x1, y1) across the basin's width.
void Ramp(SceneObject& parent, const std::string& name, float x0, float y0, float x1, float y1, const Vector4& colour) {
  // For PoolRamp dx is 6 and dy is 2, giving a slab about 6.32 long at 18.4 degrees. PoolSlipway
  // has dy of -2 and so tilts by -18.4.
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::hypot(dx, dy);
  const float angle = std::atan2(dy, dx);
  // The top's middle, less half the thickness along the slab's up.
  const Vector3 up(-std::sin(angle), std::cos(angle), 0.0f);
  // A box is placed by its centre, so the slab is sunk by half its thickness, 0.15, along its own
  // up. Without that its top would stand proud of the deck's edge.
  const Vector3 mid((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (kSouth + kNorth) * 0.5f);
  SceneObject& slab = Solid(parent, name, mid - up * (kSlab * 0.5f), {length, kSlab, kNorth - kSouth + 2.0f * kWall},
                            colour, engine::SurfacePattern::Pavement);
  slab.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(angle)});
}

}  // namespace

void CityPool::Build(SceneObject& world, bool winter) {
  SceneObject& pool = world.GetScene().CreateObject("HarbourPool", &world.GetTransform());
  const Vector4 stone = winter ? Vector4(0.82f, 0.84f, 0.88f, 1.0f) : Vector4(0.7f, 0.68f, 0.62f, 1.0f);
  const Vector4 tiles(0.55f, 0.78f, 0.85f, 1.0f);
  const float midZ = (kSouth + kNorth) * 0.5f, width = kNorth - kSouth;

  Ramp(pool, "PoolRamp", kRampFoot, 0.0f, kDeckFrom, kDeck, stone);
  Solid(pool, "PoolDeck", {(kDeckFrom + kDeckTo) * 0.5f, kDeck * 0.5f, midZ}, {kDeckTo - kDeckFrom, kDeck, width + 2.0f * kWall},
        stone, engine::SurfacePattern::Pavement);
  Ramp(pool, "PoolSlipway", kDeckTo, kDeck, kSlipFoot, 0.0f, tiles);
  P::Part(pool, "PoolFloor", PrimitiveMesh::Box, {(kSlipFoot + kFarEnd) * 0.5f, 0.02f, midZ}, {kFarEnd - kSlipFoot, 0.04f, width},
          tiles);
  // The side walls run from the deck's near edge to the outer face of the far wall, 13 to 33.5,
  // which closes the corners. Each is centred half a thickness outside the basin, leaving the full
  // 10 between them.
  const float wallsFrom = kDeckFrom, wallsTo = kFarEnd + kWall;
  const float wallLength = wallsTo - wallsFrom;
  Solid(pool, "PoolWallSouth", {wallsFrom + wallLength * 0.5f, kWallTop * 0.5f, kSouth - kWall * 0.5f},
        {wallLength, kWallTop, kWall}, stone);
  Solid(pool, "PoolWallNorth", {wallsFrom + wallLength * 0.5f, kWallTop * 0.5f, kNorth + kWall * 0.5f},
        {wallLength, kWallTop, kWall}, stone);
  Solid(pool, "PoolWallEast", {kFarEnd + kWall * 0.5f, kWallTop * 0.5f, midZ}, {kWall, kWallTop, width + 2.0f * kWall}, stone);

  // The water from the deck to the far wall, its surface just under the deck's edge.
  const float waterFrom = kDeckTo, waterLength = kFarEnd - kDeckTo;
  const Vector3 waterMid(waterFrom + waterLength * 0.5f, kSurface * 0.5f, midZ);
  // Centred 0.01 below kSurface and 0.02 thick, the sheet has its top exactly where the trigger's
  // top lies.
  SceneObject& surface = P::Part(pool, "PoolSurface", PrimitiveMesh::Box, {waterMid.x, kSurface - 0.01f, midZ},
                                 {waterLength, 0.02f, width}, winter ? Vector4(0.45f, 0.6f, 0.72f, 1.0f)
                                                                     : Vector4(0.15f, 0.45f, 0.65f, 1.0f));
  engine::Material& look = *surface.GetComponent<engine::MeshRenderer>()->SharedMaterial();
  look.SetFloat("_Pattern", static_cast<float>(engine::SurfacePattern::Water));
  look.SetFloat("_Roughness", 0.1f);
  SceneObject& water = world.GetScene().CreateObject("PoolWater", &pool.GetTransform());
  water.GetTransform().SetLocalPosition(waterMid);
  water.SetTag("Water");
  water.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  // The trigger starts at the deck's edge, so it covers the slipway too. That slope falls 2 over
  // 6, so it passes under the 1.9 surface about 0.3 beyond the deck.
  auto& volume = water.AddComponent<engine::BoxCollider>();
  volume.SetSize({waterLength, kSurface, width});
  volume.SetTrigger(true);

  // Where a walker heads: the ramp's foot on the avenue, and the deep end.
  SceneObject& steps = world.GetScene().CreateObject("PoolSteps", &pool.GetTransform());
  steps.GetTransform().SetLocalPosition({kRampFoot - 2.0f, 0.0f, midZ});
  SceneObject& deep = world.GetScene().CreateObject("PoolDeepEnd", &pool.GetTransform());
  deep.GetTransform().SetLocalPosition({kFarEnd - 5.0f, kSurface, midZ});
}

}  // namespace content
