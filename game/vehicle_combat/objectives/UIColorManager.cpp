/*
 * Tints a group of elements with one new colour. Creation records the colour parameters of the
 * elements in three lists parallel to the groups; SetColor then mixes the new colour with the
 * recorded ones by index. Because the mix starts from the record and not from the current colour,
 * repeated recolouring does not drift.
 */
#include "game/vehicle_combat/objectives/UIColorManager.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarsk::utilities::ui {

void UIColorManager::OnCreate() {
  imageColorParameters.clear();
  textColorParameters.clear();
  rendererColorParameters.clear();
  // A missing element still gets its entry, so the lists stay in step with the groups.
  for (const auto& h : images) {
    imageColorParameters.push_back(ColorParameters::From(h ? h->Colour() : engine::Vector4(1.0f)));
  }
  for (const auto& h : texts) {
    textColorParameters.push_back(ColorParameters::From(h ? h->Colour() : engine::Vector4(1.0f)));
  }
  for (const auto& h : renderers) {
    rendererColorParameters.push_back(ColorParameters::From(h ? h->GetMaterial().Color() : engine::Vector4(1.0f)));
  }
}

engine::Vector4 UIColorManager::Mix(const engine::Vector4& newColor, const ColorParameters& own) const {
  engine::Vector3 hsv = engine::RgbToHsv(newColor);
  // The hue comes from the new colour in every case; these two switches put back the element's own
  // brightness and saturation.
  if (preserveLightness) hsv.z = own.lightness;
  if (preserveSaturation) hsv.y = own.saturation;
  engine::Vector4 rgb = engine::HsvToRgb(hsv.x, hsv.y, hsv.z);  // no clamping: bright colours stay bright
  // The new colour's alpha is not used: an element recorded at 0.5 stays at 0.5, or becomes 1 when
  // alpha is not preserved.
  rgb.a = preserveAlpha ? own.alpha : 1.0f;
  return rgb;
}

void UIColorManager::SetColor(const engine::Vector4& newColor) {
  // Both lengths are checked since the lists are public: an element added after creation has no
  // record and is left as it is.
  for (std::size_t i = 0; i < images.size() && i < imageColorParameters.size(); ++i) {
    if (engine::Image* image = images[i].Get()) image->SetColour(Mix(newColor, imageColorParameters[i]));
  }
  for (std::size_t i = 0; i < texts.size() && i < textColorParameters.size(); ++i) {
    if (engine::Text* text = texts[i].Get()) text->SetColour(Mix(newColor, textColorParameters[i]));
  }
  for (std::size_t i = 0; i < renderers.size() && i < rendererColorParameters.size(); ++i) {
    if (engine::Renderer* r = renderers[i].Get()) r->GetMaterial().SetColor(Mix(newColor, rendererColorParameters[i]));
  }
}

}  // namespace tarsk::utilities::ui
