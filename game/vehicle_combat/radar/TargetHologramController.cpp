/*
 * Turns each newly selected target into a HUD hologram, a text label and a team colour. The
 * selector's event calls SetTarget, which reads the template name and label from the target's
 * variables, takes the model from its own map or the pool, and hands it to the base class to show.
 * Models are kept by template name, so two targets naming the same template share one.
 */
#include "game/vehicle_combat/radar/TargetHologramController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/pooling/PoolManager.h"

namespace tarsk::kestrel::radar {

void TargetHologramController::OnCreate() {
  if (TargetSelector* s = targetSelector.Get()) {
    s->onSelectedTargetChanged.Subscribe([this](Trackable* t) { SetTarget(t); }, this);
  }
}

Hologram* TargetHologramController::HologramFor(const std::string& templateName) {
  // An entry whose hologram is gone falls through to a new spawn, which then overwrites it.
  if (auto it = made_.find(templateName); it != made_.end()) {
    if (Hologram* h = it->second.Get()) return h;
  }
  if (!engine::Runtime::Current().Templates().Has(templateName)) {
    engine::Log::Error("No hologram template named " + templateName);
    return nullptr;
  }
  engine::SceneObject* object =
      tarsk::pooling::PoolManager::GetOrSpawn(engine::TemplateRef{templateName}, engine::Vector3(0.0f),
                                              engine::IdentityRotation());
  if (object == nullptr) return nullptr;
  Hologram* h = object->GetComponentInChildren<Hologram>(true);
  if (h == nullptr) {
    engine::Log::Error("The hologram object " + object->Name() + " has no Hologram component");
    return nullptr;
  }
  made_[templateName] = h;
  return h;
}

engine::Vector4 TargetHologramController::ColorFor(const Trackable& t) const {
  if (t.team == nullptr) return defaultColor;
  engine::Vector4 c = t.team->defaultColor;
  // The loop runs on after a match, so the last entry for a team wins; a team with no entry keeps
  // its own default colour.
  for (const TeamColor& tc : teamColors) {
    if (tc.team == t.team) c = tc.color;
  }
  return c;
}

void TargetHologramController::SetTarget(Trackable* t) {
  targetTrackable = t;
  const std::string* templateName = t != nullptr ? t->FindVariable(hologramTemplateKey) : nullptr;
  if (templateName == nullptr) {
    // The orientation target keeps its old value here, which has no effect because OnLateFrame
    // returns early without a hologram.
    SetHologram(nullptr);
    if (engine::Text* text = label.Get(); text != nullptr && disableLabelIfValueMissing) text->Owner().SetActive(false);
    return;
  }
  orientationTarget = &t->Owner();
  if (engine::Text* text = label.Get()) {
    const std::string* value = t->FindVariable(labelKey);
    if (value != nullptr) {
      text->Owner().SetActive(true);
      text->SetText(*value);
    } else if (disableLabelIfValueMissing) {
      text->Owner().SetActive(false);
    }
  }
  SetHologram(HologramFor(*templateName));
  // Must come after SetHologram, which puts the default colour on the model.
  SetColor(ColorFor(*t));
}

}  // namespace tarsk::kestrel::radar
