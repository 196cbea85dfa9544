#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "sdk/AdsSdk.h"
#include "sdk/CardAdPresenter.h"

namespace layout_testing {

struct WindowSize {
  int width, height;
};
// Landscape at two densities and a portrait phone.
inline constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1920, 1080}, {720, 1280}};

inline std::string Describe(const WindowSize& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

inline bool Overlap(const engine::UiDrawList::Rect& a, const engine::UiDrawList::Rect& b) {
  constexpr float kSlack = 0.5f;  // touching edges are fine
  return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
         b.min.y < a.max.y - kSlack;
}

struct Control {
  std::string name;
  engine::UiDrawList::Rect rect;
};

// The controls a player can press on the screen as it is now: shown, usable and not covered
// at their centre.
inline std::vector<Control> PressableControls(const WindowSize& size) {
  engine::InputState::Current().SetScreenSize(size.width, size.height);
  engine::UiSystem& ui = engine::UiSystem::Current();
  std::vector<Control> out;
  for (const auto& placed : engine::UiLayout::Collect(engine::UiLayout::LoadedScenes(), size.width, size.height)) {
    auto* s = dynamic_cast<engine::Selectable*>(placed.element);
    if (s == nullptr || !s->CanBeUsed()) continue;
    const auto& r = placed.placement.rect;
    if (ui.HitTest((r.min + r.max) * 0.5f) != s) continue;
    out.push_back({s->Owner().Name(), r});
  }
  return out;
}

// What a player must be able to rely on for the screen shown now, at that window size: each
// control lies wholly inside the window, no two overlap, no label runs out of its box, and no
// banner the window draws covers a control.
inline void ExpectScreenFits(const std::string& screen, const WindowSize& size) {
  const std::string where = screen + " at " + Describe(size);
  const std::vector<Control> controls = PressableControls(size);
  EXPECT_FALSE(controls.empty()) << where << ": nothing to press";
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const auto& r = controls[i].rect;
    EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= w + 0.5f && r.max.y <= h + 0.5f)
        << where << ": " << controls[i].name << " reaches outside the window (" << r.min.x << ", " << r.min.y
        << ") - (" << r.max.x << ", " << r.max.y << ")";
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(r, controls[j].rect)) << where << ": " << controls[i].name << " overlaps "
                                                 << controls[j].name;
    }
  }
  engine::UiSystem& ui = engine::UiSystem::Current();
  for (const auto& item : ui.Paint(size.width, size.height).items) {
    if (item.kind != engine::UiDrawList::Item::Kind::Text) continue;
    const auto& t = item.text;
    const float width = engine::UiFont::Shared().Width(t.text, t.size);  // as the window draws it
    if (t.text.find('\n') == std::string::npos) {
      EXPECT_LE(width, t.rect.max.x - t.rect.min.x + 0.5f) << where << ": \"" << t.text << "\" runs out of its box";
    }
  }
  if (auto* ads = engine::Runtime::Current().GetServices().Get<sdk::AdsSdk>()) {
    engine::UiDrawList banners;
    sdk::CardAdPresenter::DrawBanners(ads->Banners(), banners, size.width, size.height);
    for (const auto& item : banners.items) {
      if (item.kind != engine::UiDrawList::Item::Kind::Quad) continue;
      for (const Control& c : controls) {
        EXPECT_FALSE(Overlap(item.quad.rect, c.rect)) << where << ": a banner covers " << c.name;
      }
    }
  }
}

}  // namespace layout_testing
