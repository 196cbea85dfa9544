#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kits/tween/Tween.h"

namespace kits {

// The parameter-table way of making tweens, over the same engine:
//   TweenTable::RotateBy(gun, {{"z", 180}, {"time", 0.5}, {"delay", 0.1}, {"easeType", "linear"}});
// Keys: "x", "y", "z"; "time" (seconds, default 1); "delay" (0); "easeType" (default
// "easeOutExpo"); "looptype" ("none", "loop", "pingPong"); "ignoretimescale" (bool);
// "islocal" (moves only). Relative rotations count in whole turns: "z" 180 is 180 turns.
class TweenTable {
 public:
  class Value {
   public:
    Value(int v) : number_(static_cast<double>(v)), isNumber_(true) {}        // NOLINT: table literals
    Value(double v) : number_(v), isNumber_(true) {}                          // NOLINT
    Value(float v) : number_(static_cast<double>(v)), isNumber_(true) {}      // NOLINT
    Value(bool v) : number_(v ? 1.0 : 0.0), isNumber_(true) {}                // NOLINT
    Value(const char* v) : text_(v) {}                                        // NOLINT
    Value(std::string v) : text_(std::move(v)) {}                             // NOLINT
    bool IsNumber() const { return isNumber_; }
    float Number() const { return static_cast<float>(number_); }
    const std::string& Text() const { return text_; }

   private:
    double number_ = 0.0;
    std::string text_;
    bool isNumber_ = false;
  };
  using Params = std::vector<std::pair<std::string, Value>>;

  static Tween& RotateBy(engine::SceneObject& target, const Params& params);
  static Tween& RotateTo(engine::SceneObject& target, const Params& params);
  static Tween& MoveTo(engine::SceneObject& target, const Params& params);
  static Tween& MoveBy(engine::SceneObject& target, const Params& params);
  static Tween& ScaleTo(engine::SceneObject& target, const Params& params);
};

}  // namespace kits
