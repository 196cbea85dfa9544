/*
 * Shows one of two gun sets and hides the other. Both the switch key and Change end in SwitchGuns,
 * which re-applies the stored type to the guns and the button pictures. The scene start reaches
 * SwitchGuns through a delayed call by name, so the configured type is applied once even if nobody
 * switches.
 */
#include "game/combat/SwitchBetweenGuns.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "kits/touch_controls/TouchControls.h"

namespace game {

engine::Handle<SwitchBetweenGuns> SwitchBetweenGuns::Instance;

namespace {
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* object = o.Get()) object->SetActive(shown);
}
}  // namespace

SwitchBetweenGuns::SwitchBetweenGuns() { ExposeMethod("SwitchGuns", [this] { SwitchGuns(); }); }

void SwitchBetweenGuns::OnCreate() { Instance = this; }

// The name must match the one exposed in the constructor.
void SwitchBetweenGuns::OnSceneStart() { Invoke("SwitchGuns", kFirstSwitchSeconds); }

void SwitchBetweenGuns::OnFrame() {
  if (!switchKey.empty() && kits::TouchControls::GetKeyDown(switchKey)) ChangeToOther();
}

void SwitchBetweenGuns::Change(int c) {
  if (c == 0 || c == 1) gunsTypeToChange = static_cast<GunsTypeToChange>(c);
  SwitchGuns();
}

void SwitchBetweenGuns::ChangeToOther() {
  Change(gunsTypeToChange == GunsTypeToChange::Gattling ? 1 : 0);
}

void SwitchBetweenGuns::SwitchGuns() {
  const bool gattling = gunsTypeToChange == GunsTypeToChange::Gattling;
  // A list longer than the other has no partner to swap with: its extra guns stay as they are.
  const std::size_t pairs = std::min(GunsGattling.size(), GunsContantBeam.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    Show(GunsGattling[i], gattling);
    Show(GunsContantBeam[i], !gattling);
  }
  for (std::size_t i = 0; i < gunPictures.size(); ++i) {
    // The index is the type's number: with type 1 only gunPictures[1] is shown, and a picture past
    // the last type stays hidden.
    Show(gunPictures[i], static_cast<int>(i) == static_cast<int>(gunsTypeToChange));
  }
}

}  // namespace game
