/*
 * Builds the player's gauge panel and a fixed pool of target boxes on a canvas, then refreshes
 * both each frame from the live vehicles. Build creates the widgets once and stores handles to
 * them in the component, so later frames only change fills, texts, colours and targets. OnFrame
 * compares the vehicle it was given with the one it last bound, and rebinds the shield and weapon
 * resources when they differ. After that it updates heat and ammo, then hull and shield, and last
 * shares the boxes out among the hostile vehicles. Health is read directly from the damageable
 * parts, while heat and ammo go through resource handlers collected from the weapons.
 */
#include "content/MechBattleHudBars.h"

#include <cmath>
#include <string>

#include "content/UiBuilder.h"
#include "content/templates/CombatMech.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/radar/HUDDistanceLookup.h"
#include "game/vehicle_combat/radar/HUDTargetBox.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/resources/UIFillBarController.h"
#include "game/vehicle_combat/weapons/Weapon.h"

namespace content {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;
namespace k = tarsk::kestrel;
namespace ui = tarsk::utilities::ui;

namespace {

constexpr float kBoxSize = 70.0f;
constexpr float kEdge = 3.0f;

// A labelled gauge: its name, a bar whose fill is the level, and the figures beside it.
ui::UIFillBarController& Gauge(SceneObject& parent, const std::string& name, const char* label, float y,
                               const Vector4& colour, engine::Text*& figures) {
  SceneObject& row = B::Group(parent, name, {0, y, 360, 26});
  B::Label(row, name + "Label", label, {-145, 0, 70, 26}, 18.0f);
  B::Block(row, name + "Back", {10, 0, 220, 16}, Vector4(0.1f, 0.1f, 0.12f, 0.85f));
  // The fill has the same rectangle as the dark back block and is made after it, so the back shows
  // through wherever the level has dropped.
  auto& fill = *B::Block(row, name + "Fill", {10, 0, 220, 16}, colour).GetComponent<engine::Image>();
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetFillAmount(1.0f);
  // The caller gets the figures label through the reference parameter, because the return value is
  // already used for the bar.
  figures = &B::Label(row, name + "Figures", "", {172, 0, 90, 26}, 18.0f);
  auto& bar = row.AddComponent<ui::UIFillBarController>();
  bar.barFill = &fill;
  return bar;
}

// An outline drawn from four thin edges, so the mech inside stays visible.
k::radar::HUDTargetBox& TargetBox(SceneObject& canvas, int index) {
  const std::string name = "TargetBox" + std::to_string(index);
  // The component goes on the holder and the outline is a child of it, so hiding the outline does
  // not switch off the component that has to show it again.
  SceneObject& holder = B::Group(canvas, name + "Holder", {0, 0, 0, 0});
  SceneObject& box = B::Group(holder, name, {0, 0, kBoxSize, kBoxSize});
  const float h = kBoxSize / 2.0f;
  B::Block(box, "Top", {0, h, kBoxSize, kEdge}, Vector4(1.0f));
  B::Block(box, "Bottom", {0, -h, kBoxSize, kEdge}, Vector4(1.0f));
  B::Block(box, "Left", {-h, 0, kEdge, kBoxSize}, Vector4(1.0f));
  B::Block(box, "Right", {h, 0, kEdge, kBoxSize}, Vector4(1.0f));
  auto& target = holder.AddComponent<k::radar::HUDTargetBox>();
  target.canvasRectTransform = canvas.GetComponent<engine::RectTransform>();
  target.boxRectTransform = box.GetComponent<engine::RectTransform>();
  // The label is a child of the box, 16 units below the bottom edge, so it moves, hides and takes
  // its tint together with the outline.
  target.distanceText = &B::Label(box, "Distance", "", {0, -h - 16.0f, 140, 24}, 18.0f);
  box.SetActive(false);
  return target;
}

void Tint(k::radar::HUDTargetBox& box, const Vector4& colour) {
  engine::RectTransform* rect = box.boxRectTransform.Get();
  if (rect == nullptr) return;
  // The four edges and the distance label are all reached through the box's own object, so new
  // parts added under it are coloured without changes here.
  for (engine::Image* image : rect->Owner().GetComponentsInChildren<engine::Image>(true)) image->SetColour(colour);
  for (engine::Text* text : rect->Owner().GetComponentsInChildren<engine::Text>(true)) text->SetColour(colour);
}

// The torso's shield: the part of the mech that names itself so.
k::Damageable* Shield(const k::Vehicle* vehicle) {
  if (vehicle == nullptr) return nullptr;
  for (k::Damageable* d : vehicle->Owner().GetComponentsInChildren<k::Damageable>(true)) {
    // The match is on the exact id and the first one found wins; a mech without such a part gives
    // null, which ShowHealth displays as "-".
    if (d->DamageableID() == "Shield") return d;
  }
  return nullptr;
}

// A health gauge: its share of the part's capacity and the whole points left ("-" without one).
void ShowHealth(const k::Damageable* part, ui::UIFillBarController* bar, engine::Text* text) {
  // A missing part and a destroyed one both empty the bar, but the text differs: "-" for missing,
  // "0" for destroyed.
  const bool up = part != nullptr && !part->Destroyed();
  if (bar != nullptr) {
    const float capacity = part != nullptr ? part->HealthCapacity() : 0.0f;
    // The capacity test keeps a part with zero capacity from causing a division by zero. With 150
    // of 200 points left the bar is set to 0.75.
    bar->SetFillAmount(up && capacity > 0.0f ? part->CurrentHealth() / capacity : 0.0f);
  }
  if (text == nullptr) return;
  std::string shown =
      part == nullptr ? "-" : std::to_string(up ? static_cast<int>(std::ceil(part->CurrentHealth())) : 0);
  // Points are rounded up, so a part still alive with 0.3 left reads "1" and not "0". The text is
  // set only when it differs, since this runs every frame and the rounded figure often stays the
  // same.
  if (shown != text->GetText()) text->SetText(std::move(shown));
}

}  // namespace

MechBattleHudBars& MechBattleHudBars::Build(SceneObject& canvas) {
  // The distance lookup is shared through its Instance, so one is created only if none exists yet.
  if (k::HUDDistanceLookup::Instance() == nullptr) {
    canvas.GetScene().CreateObject("TargetDistances").AddComponent<k::HUDDistanceLookup>();
  }
  // Boxes first, so the gauges draw over them.
  std::vector<engine::Handle<k::radar::HUDTargetBox>> boxes;
  for (int i = 0; i < kMaxTargetBoxes; ++i) boxes.emplace_back(&TargetBox(canvas, i));
  SceneObject& panel = B::Group(canvas, "MechGauges", {-440, -190, 380, 150});
  auto& bars = panel.AddComponent<MechBattleHudBars>();
  bars.targetBoxes = std::move(boxes);
  // Each Gauge call overwrites this one pointer, so it has to be copied into its field before the
  // next gauge is made.
  engine::Text* figures = nullptr;
  bars.hullBar = &Gauge(panel, "HullGauge", "HULL", 54, Vector4(0.35f, 0.85f, 0.4f, 1.0f), figures);
  bars.hullText = figures;
  bars.shieldBar = &Gauge(panel, "ShieldGauge", "SHIELD", 18, Vector4(0.3f, 0.7f, 1.0f, 1.0f), figures);
  bars.shieldText = figures;
  ui::UIFillBarController& heatBar = Gauge(panel, "HeatGauge", "HEAT", -18, Vector4(1.0f, 0.45f, 0.15f, 1.0f), figures);
  // The resource type is what sets the heat display apart from the ammo display, as Bind hands
  // both the same handlers.
  bars.heat.resourceTypes = {&CombatMech::HeatType()};
  bars.heat.resourceDisplayBar = &heatBar;
  bars.heat.resourceDisplayText = figures;
  bars.heat.toggleObject = &heatBar.Owner();
  ui::UIFillBarController& ammoBar = Gauge(panel, "AmmoGauge", "AMMO", -54, Vector4(0.95f, 0.85f, 0.3f, 1.0f), figures);
  bars.ammo.resourceTypes = {&CombatMech::AmmoType()};
  bars.ammo.resourceDisplayBar = &ammoBar;
  bars.ammo.resourceDisplayText = figures;
  bars.ammo.toggleObject = &ammoBar.Owner();
  return bars;
}

void MechBattleHudBars::Bind(k::Vehicle* vehicle) {
  // Recorded even when null, so that losing the vehicle clears the shield and the handlers once
  // and OnFrame does not bind again on each following frame.
  bound_ = vehicle;
  shield_ = Shield(vehicle);
  std::vector<tarsk::resource_system::ResourceHandler> handlers;
  if (vehicle != nullptr) {
    for (const k::Weapon* w : vehicle->Owner().GetComponentsInChildren<k::Weapon>(true)) {
      // Handlers of all the vehicle's weapons are joined into one list, so the displays cover the
      // whole mech and not a single gun.
      handlers.insert(handlers.end(), w->ResourceHandlers().begin(), w->ResourceHandlers().end());
    }
  }
  heat.Bind(handlers, true);
  ammo.Bind(handlers, true);
}

void MechBattleHudBars::UpdateTargets(const k::Vehicle* self) {
  engine::Camera* camera = hudCamera.Get();
  if (camera == nullptr) camera = engine::Camera::Main();
  const auto* mine = self != nullptr ? self->Owner().GetComponent<k::radar::Trackable>() : nullptr;
  std::size_t used = 0;
  if (mine != nullptr) {
    for (k::Vehicle* v : engine::FindObjectsOfType<k::Vehicle>()) {
      // With more hostile vehicles than boxes, those found later get none; the order is that of
      // the search, not of distance.
      if (used == targetBoxes.size()) break;
      auto* theirs = v->Owner().GetComponent<k::radar::Trackable>();
      if (v == self || v->Destroyed() || theirs == nullptr) continue;
      if (!k::radar::IsHostile(mine->GetTeam(), theirs->GetTeam())) continue;
      k::radar::HUDTargetBox* box = targetBoxes[used++].Get();
      if (box == nullptr) continue;
      // Boxes are filled from the front, so a target can move to another box when an earlier enemy
      // falls. Retargeting and tinting are done only on such a change, while the camera and
      // distance reference are refreshed every time.
      if (box->target.Get() != theirs) {
        box->SetTarget(theirs);
        Tint(*box, theirs->GetTeam() != nullptr ? theirs->GetTeam()->defaultColor : Vector4(1.0f));
      }
      box->hudCamera = camera;
      box->distanceReference = &self->Owner().GetTransform();
    }
  }
  // Boxes left over lose their target. With two enemies standing, boxes 0 and 1 are in use and 2
  // to 5 are cleared; without a player vehicle or its Trackable, used stays 0 and all six are.
  for (; used < targetBoxes.size(); ++used) {
    if (k::radar::HUDTargetBox* box = targetBoxes[used].Get()) box->SetTarget(nullptr);
  }
}

void MechBattleHudBars::OnFrame() {
  k::Vehicle* vehicle = playerVehicle.Get();
  // Comes before the displays are updated, so a new mech never shows one frame of the previous
  // mech's heat, ammo or shield.
  if (vehicle != bound_.Get()) Bind(vehicle);
  heat.UpdateDisplay();
  ammo.UpdateDisplay();
  const k::Damageable* hull = vehicle != nullptr ? vehicle->Owner().GetComponent<k::Damageable>() : nullptr;
  ShowHealth(hull, hullBar.Get(), hullText.Get());
  ShowHealth(shield_.Get(), shieldBar.Get(), shieldText.Get());
  UpdateTargets(vehicle);
}

}  // namespace content
