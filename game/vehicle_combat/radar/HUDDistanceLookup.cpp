/*
 * Builds two tables of distance strings at creation and afterwards only indexes them, handing out
 * references to the stored text. The first component registers itself as the shared instance, and
 * a later one destroys its own object before building anything. Lookup uses the metre table below
 * the threshold and the kilometre table from there on, with the out-of-range label for what
 * neither holds.
 */
#include "game/vehicle_combat/radar/HUDDistanceLookup.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace tarsk::kestrel {

namespace {
engine::Handle<HUDDistanceLookup>& Current() {
  static engine::Handle<HUDDistanceLookup> current;
  return current;
}
// Steps are counted in doubles with a little slack, so 2,300 m reads 2.3 KM and not 2.2.
constexpr double kStepSlack = 1e-6;
}  // namespace

HUDDistanceLookup* HUDDistanceLookup::Instance() { return Current().Get(); }

void HUDDistanceLookup::OnCreate() {
  if (HUDDistanceLookup* first = Current().Get(); first != nullptr && first != this) {
    engine::Destroy(&Owner());
    return;
  }
  Current() = this;
  BuildTables();
}

void HUDDistanceLookup::BuildTables() {
  // A resolution of 0 (or nonsense) would ask for endless labels: keep it to 0.001..1 km.
  resolution_ = engine::Clamp(kilometreResolution, 0.001f, 1.0f);
  if (std::isnan(resolution_)) resolution_ = 0.1f;
  entriesPerKilometre_ = engine::RoundToInt(1.0 / resolution_);
  const int kilometres = engine::TruncateToInt(maxRangeInMetres / 1000.0f);
  kilometreLabels_.clear();
  // Entries run in steps within each kilometre, so the defaults make 10 * 10 = 100 labels and
  // entry 23 is "2.3 KM".
  for (int i = 0; i < kilometres; ++i) {
    for (int j = 0; j < entriesPerKilometre_; ++j) {
      kilometreLabels_.push_back(engine::FormatFixed(resolution_ * static_cast<float>(j) + static_cast<float>(i), 1) +
                                 " KM");
    }
  }
  metreLabels_.clear();
  for (int n = 0; n < thresholdKM; ++n) metreLabels_.push_back(engine::FormatInt(n) + " M");
}

const std::string& HUDDistanceLookup::Lookup(float distanceInMetres) const {
  const double d = std::isnan(distanceInMetres) || distanceInMetres < 0.0f ? 0.0 : distanceInMetres;
  if (d < static_cast<double>(thresholdKM)) {
    const auto index = static_cast<std::size_t>(d);
    return index < metreLabels_.size() ? metreLabels_[index] : outOfRangeLabel;
  }
  const double km = d / 1000.0;
  const double whole = std::floor(km);
  // For 2,300 m the fraction divided by 0.1 comes out just under 3; the slack lifts it over, and
  // the index is 3 + 2 * 10 = 23.
  const double step = std::floor((km - whole) / resolution_ + kStepSlack);
  const double index = step + whole * entriesPerKilometre_;
  // An infinite distance makes the index not-a-number, which fails every comparison; the negated
  // test sends it to the out-of-range label too.
  if (!(index < static_cast<double>(kilometreLabels_.size()))) return outOfRangeLabel;
  return kilometreLabels_[static_cast<std::size_t>(index)];
}

}  // namespace tarsk::kestrel
