#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::kestrel {

// One button of a menu list: its texts and icons, and two looks switched by state: selected
// (what the list points at) and deep-selected (what is equipped).
class ButtonController : public engine::Component {
 public:
  struct ButtonText {
    engine::Handle<engine::Text> text;
    engine::Vector4 selectedColor{1.0f}, unselectedColor{1.0f};
    bool toUpper = false;
  };
  struct ButtonIcon {
    engine::Handle<engine::Image> image;
    engine::Vector4 selectedColor{1.0f}, unselectedColor{1.0f};
  };
  struct ButtonImage {
    engine::Handle<engine::Image> image;
    engine::Vector4 selectedColor{1.0f}, unselectedColor{1.0f};
    std::string selectedSprite, unselectedSprite;  ///< empty: the sprite is left as it is
  };

  engine::Handle<engine::Button> button;  ///< the clickable; the own object's when unset
  int m_ID = 0;                           ///< its index in its list
  std::vector<engine::Handle<engine::SceneObject>> selectedActivatedObjects, unselectedActivatedObjects;
  std::vector<engine::Handle<engine::SceneObject>> deepSelectedActivatedObjects, deepUnselectedItemActivatedObjects;
  std::vector<ButtonText> buttonTexts;
  std::vector<ButtonIcon> buttonIcons;
  std::vector<ButtonImage> buttonImages;
  Event<> onClicked;

  int ID() const { return m_ID; }
  bool IsSelected() const { return selected_; }
  bool IsDeepSelected() const { return deepSelected_; }
  /// The text of a slot, as shown; empty beyond the slots.
  std::string GetText(int index) const;

  /// Text slot `index`, upper-cased when the slot says so; an index beyond the slots is ignored.
  void SetText(int index, const std::string& text);
  /// Icon slot `index`; an empty sprite hides the icon. Beyond the slots it is ignored.
  void SetIcon(int index, const std::string& sprite);
  void SetSelected(bool selected);
  void SetDeepSelected(bool deepSelected);

  void OnCreate() override;

 private:
  bool selected_ = false;
  bool deepSelected_ = false;
};

}  // namespace tarsk::kestrel
