#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// Types its text out when the scene starts: the element is cleared, then shows one more
// character every typingSpeed seconds (scaled time) until the whole text stands.
class TextWriteEffect : public engine::Component {
 public:
  float typingSpeed = 0.05f;  ///< seconds per character
  std::string fullText;
  std::string currentText;
  engine::Handle<engine::Text> textComponent;  ///< unset: the text on this object

  void OnSceneStart() override;

 private:
  engine::Sequence TypeText();
};

}  // namespace game
