/*
 * Registers object templates for two mech vehicles and four modules, and fills a LoadoutItems
 * catalogue whose entries point at those templates by name. A vehicle template is a mech body with
 * mounts hung on its torso; a module template is a model with a Module component and, for the guns
 * and the missile rack, a trigger and weapon. Mounts and modules refer to the same two type
 * objects, so a gun mount and a gun module hold equal pointers. A new item needs work in both
 * halves: a registration and a catalogue entry.
 */
#include "content/LoadoutCatalogue.h"

#include <string>
#include <utility>

#include "content/models/ModelKit.h"
#include "content/templates/CombatMech.h"
#include "content/templates/ScoutMech.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "game/loadout/ModuleType.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/weapons/GunWeapon.h"
#include "game/vehicle_combat/weapons/HitScanWeaponUnit.h"
#include "game/vehicle_combat/weapons/MissileWeapon.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"
#include "game/vehicle_combat/weapons/Triggerable.h"

namespace content {

namespace k = tarsk::kestrel;
using engine::SceneObject;
using engine::Vector3;

// The static is created on the first call and lives until the program ends, so each caller gets
// the same address. The object has no fields set here, so its address is what tells the types
// apart; a copy would count as a different type.
const k::ModuleType& LoadoutCatalogue::GunType() {
  static const k::ModuleType type;
  return type;
}

// A separate object from GunType, so the two pointers never compare equal.
const k::ModuleType& LoadoutCatalogue::MissileType() {
  static const k::ModuleType type;
  return type;
}

namespace {

// Adds a mount as a child of the given object, placed in that object's local space. The label
// doubles as m_ID, so two mounts with one label on a vehicle would share an ID. A null type leaves
// specifyMountableTypes false and sets no list.
k::ModuleMount& Mount(SceneObject& parent, const std::string& label, const k::ModuleType* type, const Vector3& at) {
  SceneObject& o = parent.GetScene().CreateObject(label, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  auto& mount = o.AddComponent<k::ModuleMount>();
  mount.label = label;
  mount.m_ID = label;
  mount.specifyMountableTypes = type != nullptr;
  if (type != nullptr) mount.mountableTypes = {type};
  return mount;
}

// The label doubles as m_ID here too, so rewording a label also changes the ID. A null type is
// allowed and leaves the module without a tag.
k::Module& MakeModule(SceneObject& root, const char* label, const char* description, const k::ModuleType* type) {
  auto& m = root.AddComponent<k::Module>();
  m.label = label;
  m.m_ID = label;
  m.description = description;
  m.moduleType = type;
  return m;
}

// A gun module: one hit-scan barrel on a trigger that repeats every `interval` seconds.
void HitScanGun(SceneObject& root, float interval, float range, float damage) {
  // The interval is the time between shots: 0.12 gives about eight a second, 1.5 gives two every
  // three seconds.
  auto& trigger = root.AddComponent<k::Triggerable>();
  trigger.triggerMode = k::Triggerable::TriggerMode::Automatic;
  trigger.actionInterval = interval;
  SceneObject& muzzle = root.GetScene().CreateObject("Muzzle", &root.GetTransform());
  // Both guns use this same point, whatever the length of their drawn barrel.
  muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.2f});
  auto& unit = muzzle.AddComponent<k::HitScanWeaponUnit>();
  unit.range = range;
  unit.healthModifier.defaultDamageValue = damage;
  auto& gun = root.AddComponent<k::GunWeapon>();
  gun.triggerable = &trigger;
  gun.weaponUnits = {&unit};  // read from a switched-off copy, so listed here rather than found on creation
}

}  // namespace

void LoadoutCatalogue::RegisterTemplates(engine::ObjectTemplates& templates) {
  CombatMech::RegisterTemplates(templates);
  // The heavy mech stands for the whole set: once it is registered, a second call stops here. Keep
  // it the first of this class's registrations and add new ones below this line.
  if (templates.Has(kHeavyMech)) return;
  templates.Register(kHeavyMech, [](SceneObject& root) {
    CombatMech::Build(root);
    // The mounts hang on the torso so that they turn with it. If the path is not found they go on
    // the root instead: they still exist, but do not follow the torso.
    engine::Transform* torso = root.GetTransform().Find("TorsoYaw/TorsoPitch");
    SceneObject& body = torso != nullptr ? torso->Owner() : root;
    // The sorting indices run in the same order as the default modules in Fill: left arm and
    // autocannon, right arm and railgun, shoulders and missile rack.
    Mount(body, "Left arm", &GunType(), {-1.65f, 0.2f, 0.4f}).sortingIndex = 0;
    Mount(body, "Right arm", &GunType(), {1.65f, 0.2f, 0.4f}).sortingIndex = 1;
    Mount(body, "Shoulders", nullptr, {0.0f, 1.0f, -0.2f}).sortingIndex = 2;
  });
  templates.Register(kScoutWalker, [](SceneObject& root) {
    ScoutMech::Build(root);
    engine::Transform* torso = root.GetTransform().Find("TorsoYaw/TorsoPitch");
    SceneObject& body = torso != nullptr ? torso->Owner() : root;
    Mount(body, "Nose", nullptr, {0.0f, -0.35f, 1.5f}).sortingIndex = 0;
    // Off to one side, so the rack does not block the chase view over the mech's back.
    Mount(body, "Back", &MissileType(), {-0.95f, 0.55f, -1.0f}).sortingIndex = 1;
  });
  // The builders below capture these colours by value because they are kept in the registry and
  // can run after this function has returned; a reference capture would dangle.
  const engine::Vector4 metal(0.25f, 0.27f, 0.3f, 1.0f), trim(0.85f, 0.55f, 0.15f, 1.0f);
  templates.Register(kAutocannon, [=](SceneObject& root) {
    MakeModule(root, "Autocannon", "Rapid hit-scan fire at medium range.", &GunType());
    ModelKit::Part(root, "Body", engine::PrimitiveMesh::BevelBox, {0, 0, 0}, {0.7f, 0.7f, 1.2f}, metal);
    ModelKit::Part(root, "Barrel", engine::PrimitiveMesh::Cylinder, {0, 0, 1.0f}, {0.25f, 0.8f, 0.25f}, trim,
                   {90.0f, 0.0f, 0.0f});
    HitScanGun(root, 0.12f, 400.0f, 8.0f);
  });
  templates.Register(kRailgun, [=](SceneObject& root) {
    MakeModule(root, "Railgun", "Slow, heavy shots that reach far.", &GunType());
    ModelKit::Part(root, "Body", engine::PrimitiveMesh::BevelBox, {0, 0, 0.2f}, {0.5f, 0.5f, 1.6f}, metal);
    ModelKit::Part(root, "Rail", engine::PrimitiveMesh::Box, {0, 0.2f, 1.3f}, {0.15f, 0.1f, 2.0f}, trim);
    HitScanGun(root, 1.5f, 1200.0f, 90.0f);
  });
  templates.Register(kMissileRack, [=](SceneObject& root) {
    MakeModule(root, "Missile rack", "Fires shells at the locked target.", &MissileType());
    ModelKit::Part(root, "Pod", engine::PrimitiveMesh::BevelBox, {0, 0.3f, 0}, {1.4f, 0.8f, 1.0f}, metal);
    // These three tubes are only drawn. The firing is done by the single weapon unit further down.
    for (float x : {-0.4f, 0.0f, 0.4f}) {
      ModelKit::Part(root, "Tube", engine::PrimitiveMesh::Cylinder, {x, 0.3f, 0.45f}, {0.25f, 0.15f, 0.25f}, trim,
                     {90.0f, 0.0f, 0.0f});
    }
    auto& trigger = root.AddComponent<k::Triggerable>();
    // No trigger mode is set, unlike in HitScanGun, so the component's own default applies.
    trigger.actionInterval = 0.6f;
    // The launch point is a plain child at the root's origin, apart from the three drawn parts
    // that share its name.
    SceneObject& tube = root.GetScene().CreateObject("Tube", &root.GetTransform());
    auto& unit = tube.AddComponent<k::ProjectileWeaponUnit>();
    unit.projectileTemplate = engine::TemplateRef{CombatMech::kShell};
    auto& rack = root.AddComponent<k::MissileWeapon>();
    rack.triggerable = &trigger;
    rack.weaponUnits = {&unit};
  });
  // The shield carries neither type tag, so it is in no mount's mountableTypes; the Shoulders and
  // Nose mounts set no such list.
  templates.Register(kShield, [=](SceneObject& root) {
    MakeModule(root, "Shield", "Soaks up damage in front of the mech.", nullptr);
    ModelKit::Light(root, "Plate", engine::PrimitiveMesh::BevelBox, {0, 0.4f, 0.3f}, {1.6f, 1.0f, 0.12f},
                    engine::Vector4(0.3f, 0.7f, 1.0f, 1.0f));
  });
}

// Entries are appended and nothing is cleared, so calling this twice on one catalogue would list
// the items twice.
void LoadoutCatalogue::Fill(k::LoadoutItems& items) {
  auto vehicle = [&](const char* templ, const char* label, const char* description,
                     std::vector<engine::TemplateRef> defaults) {
    k::LoadoutVehicleItem item;
    item.vehicleTemplate = {templ};
    item.overrideVehicleLabel = true;
    item.overrideLabel = label;
    item.description = description;
    item.defaultLoadout = std::move(defaults);
    item.sprites = {"gem"};
    items.vehicles.push_back(std::move(item));
  };
  vehicle(kHeavyMech, "Heavy mech", "Two arm mounts for guns and a shoulder mount for anything.",
          {{kAutocannon}, {kRailgun}, {kMissileRack}});
  // The empty second entry keeps the list as long as the mech's two mounts: the nose starts with
  // the autocannon and the back with an unset reference.
  vehicle(kScoutWalker, "Scout walker", "Light and quick; a nose mount and a missile mount.", {{kAutocannon}, {}});
  // These texts repeat the descriptions given to MakeModule in the templates, so a change of
  // wording has to be made in both places.
  const std::pair<const char*, const char*> modules[] = {
      {kAutocannon, "Rapid hit-scan fire at medium range."},
      {kRailgun, "Slow, heavy shots that reach far."},
      {kMissileRack, "Fires shells at the locked target."},
      {kShield, "Soaks up damage in front of the mech."},
  };
  for (const auto& [templ, description] : modules) {
    k::LoadoutModuleItem item;
    item.moduleTemplate = {templ};
    item.description = description;
    items.modules.push_back(std::move(item));
  }
}

}  // namespace content
