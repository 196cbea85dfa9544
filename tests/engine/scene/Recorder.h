#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace testing_support {

// Shared log of callbacks, so tests can assert the order across objects.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Records every lifecycle callback as "<object>.<callback>".
class Recorder : public engine::Component {
 public:
  bool recordFrames = true;
  void OnCreate() override { Note("create"); }
  void OnActivate() override { Note("activate"); }
  void OnSceneStart() override { Note("start"); }
  void OnFrame() override {
    if (recordFrames) Note("frame");
  }
  void OnPhysicsStep() override {
    if (recordFrames) Note("physics");
  }
  void OnLateFrame() override {
    if (recordFrames) Note("late");
  }
  void OnDeactivate() override { Note("deactivate"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* what) { Calls().push_back(Name() + "." + what); }
};

}  // namespace testing_support
