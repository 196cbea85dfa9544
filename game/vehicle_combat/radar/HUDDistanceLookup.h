#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace tarsk::kestrel {

// Distance labels for target boxes, made once so the HUD builds no text per frame: whole metres
// below a threshold ("150 M"), tenths of a kilometre above it ("2.3 KM"), and an out-of-range
// label past the table.
class HUDDistanceLookup : public engine::Component {
 public:
  float maxRangeInMetres = 10000.0f;
  std::string outOfRangeLabel = "OutOfRange";
  float kilometreResolution = 0.1f;  ///< km per label step
  int thresholdKM = 200;             ///< in metres: below it labels count metres

  /// The first lookup made; later ones remove their own objects.
  static HUDDistanceLookup* Instance();

  /// The label for a distance in metres; a negative or not-a-number distance reads as 0 m.
  const std::string& Lookup(float distanceInMetres) const;
  /// Labels per kilometre (1 ÷ resolution, rounded half to even).
  int EntriesPerKilometre() const { return entriesPerKilometre_; }

  void OnCreate() override;

 private:
  void BuildTables();

  int entriesPerKilometre_ = 10;
  float resolution_ = 0.1f;  // the resolution the tables were built with
  std::vector<std::string> kilometreLabels_;
  std::vector<std::string> metreLabels_;
};

}  // namespace tarsk::kestrel
