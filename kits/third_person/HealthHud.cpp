#include "kits/third_person/HealthHud.h"

#include <cmath>

#include "engine/core/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kits/third_person/CharacterHealth.h"

namespace kits {

void HealthHud::Refresh(const CharacterHealth& health) {
  if (engine::Slider* bar = healthBar.Get()) {
    bar->SetMaxValue(health.MaxHealth());
    bar->SetValueWithoutNotify(health.CurrentHealth());
  }
  if (engine::Text* text = healthText.Get()) {
    // Whole points up, so a sliver of health left never reads as 0.
    text->SetText(engine::FormatInt(static_cast<int>(std::ceil(health.CurrentHealth()))) + "/" +
                  engine::FormatInt(engine::TruncateToInt(health.MaxHealth())));
  }
}

}  // namespace kits
