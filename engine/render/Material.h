#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// What a surface looks like: a name, a main colour and named properties. Renderers hold
// materials through shared pointers, so one material can colour many renderers at once.
// The main colour is also the "_Color" property.
class Material {
 public:
  explicit Material(std::string name = "Default-Material", const Vector4& colour = Vector4(1.0f));

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const Vector4& Color() const { return colour_; }
  void SetColor(const Vector4& colour) { colour_ = colour; }

  // Named properties. Reading one that was never set gives 0 (colours and vectors: all 0).
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetVector(std::string_view property, const Vector4& value);
  Vector4 GetVector(std::string_view property) const;
  void SetColor(std::string_view property, const Vector4& colour);
  Vector4 GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // Texture placement by texture property name ("_MainTex"): offset defaults to 0, scale to 1.
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view property) const;

 private:
  struct Placement {
    Vector2 offset{0.0f};
    Vector2 scale{1.0f};
  };

  std::string name_;
  Vector4 colour_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;  // colours and vectors share one table
  std::map<std::string, Placement, std::less<>> textures_;
};

}  // namespace engine
