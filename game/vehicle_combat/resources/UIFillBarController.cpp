/*
 * Passes a level unchanged to the bar's image, when one is set, and switches the whole bar object
 * on or off.
 */
#include "game/vehicle_combat/resources/UIFillBarController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace tarsk::utilities::ui {

void UIFillBarController::SetFillAmount(float fillAmount) {
  if (engine::Image* image = barFill.Get()) image->SetFillAmount(fillAmount);
}

void UIFillBarController::Show() { Owner().SetActive(true); }
void UIFillBarController::Hide() { Owner().SetActive(false); }

}  // namespace tarsk::utilities::ui
