#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace engine {
class Button;
class Canvas;
class Component;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace content {

// Greybox UI for the scene builders: canvases laid out at 1280x720 and scaled to fit any
// window, panels, labels, buttons and bars. Positions are the element's centre relative to its
// parent's centre, +y up. Inside a parent that spans the screen, an element keeps to the edge
// it is near: left or right outside the middle third of the width, top or bottom outside the
// middle third of the height; one as long as the layout stretches. So a wider or taller window
// moves corner controls into its corners and never off it. Put a block that must stay
// together (a dialog's column) in a Group smaller than the screen.
class UiBuilder {
 public:
  static constexpr float kWidth = 1280.0f;
  static constexpr float kHeight = 720.0f;

  struct Box {
    float x = 0.0f, y = 0.0f, w = 100.0f, h = 40.0f;
  };

  // Colours used across the menus.
  static const engine::Vector4 kBackdrop;
  static const engine::Vector4 kPanel;
  static const engine::Vector4 kPopup;
  static const engine::Vector4 kButton;
  static const engine::Vector4 kAccent;
  static const engine::Vector4 kDanger;
  static const engine::Vector4 kTextLight;
  static const engine::Vector4 kTextDark;

  // `minWidth`: the narrowest the layout can be and keep its left and right clusters apart; a
  // narrower window shrinks the canvas to keep that much room.
  static engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0,
                                         float minWidth = kWidth);
  // The bar at the top of the screen where the adaptive banner shows, on a canvas of its own;
  // while it is shown the given canvases lay out below it.
  static engine::SceneObject& BannerStrip(engine::Scene& scene, std::initializer_list<engine::SceneObject*> below);
  // A full-size (inset) or boxed panel with a background, reported by the change log.
  static engine::SceneObject& FullPanel(engine::SceneObject& parent, const std::string& name,
                                        const engine::Vector4& colour, float inset = 0.0f);
  static engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, Box box,
                                    const engine::Vector4& colour);
  // An offer or notice over the HUD: a dimmed full-screen blocker named `name` round a centred
  // box ("Box") with a title (`name` + "Title") and, when given, a line of text (`name` +
  // "Text"); it starts hidden, and its buttons go in the box.
  struct Modal {
    engine::SceneObject& root;
    engine::SceneObject& box;
  };
  static Modal HiddenModal(engine::SceneObject& canvas, const std::string& name, const std::string& title,
                           const std::string& text = "");
  // The canvas a HUD group sits on (the group itself when it is the canvas).
  static engine::SceneObject& CanvasOf(engine::SceneObject& hud);
  // An empty layout node (no background), for grouping.
  static engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name, Box box);
  static engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                             Box box, float size = 24.0f, const engine::Vector4& colour = kTextLight);
  // A button with a centred label child named "Label".
  static engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                    Box box, const engine::Vector4& colour = kButton, float textSize = 24.0f);
  // A button bound to a named operation of target (with an optional static argument).
  static engine::Button& Bound(engine::SceneObject& parent, const std::string& name, const std::string& label,
                               Box box, engine::Component& target, const std::string& method);
  static engine::Button& BoundInt(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                  Box box, engine::Component& target, const std::string& method, int argument);
  // A button bound to a member function of target, checked when the builder compiles.
  template <typename C, typename T>
  static engine::Button& Bound(engine::SceneObject& parent, const std::string& name, const std::string& label,
                               Box box, C& target, void (T::*method)()) {
    engine::Button& button = MakeButton(parent, name, label, box);
    button.AddBinding(target, method);
    return button;
  }
  template <typename C, typename T, typename A>
  static engine::Button& BoundInt(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                  Box box, C& target, void (T::*method)(A), int argument) {
    engine::Button& button = MakeButton(parent, name, label, box);
    button.AddBinding(target, method, argument);
    return button;
  }
  static engine::Slider& Bar(engine::SceneObject& parent, const std::string& name, Box box, float maxValue);
  static engine::SceneObject& Block(engine::SceneObject& parent, const std::string& name, Box box,
                                    const engine::Vector4& colour);
  // An icon drawn from shapes (UiIconShape's names: a coin, a gem), decoration like a Block.
  static engine::SceneObject& Icon(engine::SceneObject& parent, const std::string& name, std::string_view sprite,
                                   Box box);
};

}  // namespace content
