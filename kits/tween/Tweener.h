#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/RuntimeSystem.h"
#include "kits/tween/Tween.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace kits {

// Runs every tween in the animation phase (after timed sequences, before late callbacks).
// A tween made during a frame takes its first step on the next frame. Several tweens on one
// target all run ("stack"); each writes its own value every frame, the last made wins.
class Tweener : public engine::RuntimeSystem {
 public:
  // The current runtime's tweener (registered at start with the engine's other systems).
  static Tweener& Current();

  // ---- factory functions (each returns the new tween for configuration) ----
  static Tween& Move(engine::SceneObject& target, const engine::Vector3& worldPosition, float duration);
  static Tween& MoveLocal(engine::SceneObject& target, const engine::Vector3& localPosition, float duration);
  static Tween& Scale(engine::SceneObject& target, const engine::Vector3& localScale, float duration);
  static Tween& Scale(engine::SceneObject& target, float localScale, float duration);
  // To a local rotation by the shortest way.
  static Tween& Rotate(engine::SceneObject& target, const engine::Vector3& localEulerDegrees, float duration);
  // Turns by an amount of degrees about the object's own axes, every degree of it (720 is two
  // full turns), ending where the sum of the turns says.
  static Tween& RotateBy(engine::SceneObject& target, const engine::Vector3& eulerDegrees, float duration);
  static Tween& SliderValue(engine::Slider& slider, float value, float duration);
  // Getter/setter tweens; integers are rounded to the nearest whole number.
  static Tween& Int(std::function<int()> get, std::function<void(int)> set, int value, float duration);
  static Tween& Float(std::function<float()> get, std::function<void(float)> set, float value, float duration);

  // Ends every tween on the object (optionally at its end value); returns how many.
  static int Kill(engine::SceneObject& target, bool complete = false);
  static int Count(engine::SceneObject& target);
  void KillAll();
  std::size_t Size() const { return tweens_.size() + incoming_.size(); }

  engine::SystemOrder Order() const override { return engine::SystemOrder::Tweens; }
  void OnAnimate(double scaledDelta) override;

 private:
  Tween& Add(std::unique_ptr<Tween> tween);

  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> incoming_;  // made during a pass; they join after it
  bool running_ = false;
};

}  // namespace kits
