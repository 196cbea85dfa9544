#pragma once

namespace engine {
class ObjectTemplates;
}  // namespace engine

namespace tarsk::kestrel {
class LoadoutItems;
struct ModuleType;
}  // namespace tarsk::kestrel

namespace content {

// What the mech-battle loadout menu offers: two combat vehicles with their module mounts and
// four modules (two guns, a missile rack, a shield), as object templates and catalogue entries.
class LoadoutCatalogue {
 public:
  static constexpr const char* kHeavyMech = "LoadoutHeavyMech";
  static constexpr const char* kScoutWalker = "LoadoutScoutWalker";
  static constexpr const char* kAutocannon = "LoadoutAutocannon";
  static constexpr const char* kRailgun = "LoadoutRailgun";
  static constexpr const char* kMissileRack = "LoadoutMissileRack";
  static constexpr const char* kShield = "LoadoutShield";

  static const tarsk::kestrel::ModuleType& GunType();
  static const tarsk::kestrel::ModuleType& MissileType();

  static void RegisterTemplates(engine::ObjectTemplates& templates);
  /// Fills the catalogue; each vehicle comes with modules on its mounts.
  static void Fill(tarsk::kestrel::LoadoutItems& items);
};

}  // namespace content
