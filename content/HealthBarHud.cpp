/*
 * Builds a captioned red slider and a number beside it, then hands both to a HealthHud on the same
 * group, which is returned to the caller.
 */
#include "content/HealthBarHud.h"

#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kits/third_person/HealthHud.h"

namespace content {

using B = UiBuilder;

kits::HealthHud& HealthBarHud::Build(engine::SceneObject& parent) {
  engine::SceneObject& group = B::Group(parent, "HealthBar", {0, -135, 320, 30});
  B::Label(group, "HealthCaption", "Health", {-118, 0, 84, 30}, 20.0f, B::kAccent);
  engine::Slider& bar = B::Bar(group, "HealthFill", {0, 0, 140, 16}, 100.0f);
  bar.SetColours(engine::Vector4(0.15f, 0.05f, 0.05f, 0.8f), engine::Vector4(0.9f, 0.15f, 0.1f, 1.0f),
                 engine::Vector4(0.0f));
  // Starts full without notifying listeners. The value, the bar's maximum and the "100/100" text
  // have to agree.
  bar.SetValueWithoutNotify(100.0f);
  engine::Text& text = B::Label(group, "HealthText", "100/100", {115, 0, 90, 30}, 18.0f);
  auto& hud = group.AddComponent<kits::HealthHud>();
  hud.healthBar = &bar;
  hud.healthText = &text;
  return hud;
}

}  // namespace content
