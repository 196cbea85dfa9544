/*
 * Stores a material's values by property name, with floats, vectors and texture placements in
 * separate maps. The main colour is the exception: it lives in its own field, and the vector and
 * colour calls are routed to it by name. Reading a property that was never set gives a zero or
 * default value and adds nothing to the maps.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {

constexpr std::string_view kMainColour = "_Color";

// Returns a copy, so the result stays valid when the map changes later or the fallback was a
// temporary.
template <typename Map, typename Value>
Value Lookup(const Map& map, std::string_view key, const Value& fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

Material::Material(std::string name, const Vector4& colour) : name_(std::move(name)), colour_(colour) {}

// A property already set is updated in place: no new key, so per-frame writes (a shield's hit
// spots) allocate nothing.
void Material::SetFloat(std::string_view property, float value) {
  if (auto it = floats_.find(property); it != floats_.end()) {
    it->second = value;
    return;
  }
  floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const { return Lookup(floats_, property, 0.0f); }

void Material::SetVector(std::string_view property, const Vector4& value) {
  // Kept out of vectors_ so the colour has one home: a value written here is the one GetVector and
  // GetColor read back.
  if (property == kMainColour) {
    colour_ = value;
    return;
  }
  if (auto it = vectors_.find(property); it != vectors_.end()) {
    it->second = value;
    return;
  }
  vectors_.emplace(std::string(property), value);
}

Vector4 Material::GetVector(std::string_view property) const {
  if (property == kMainColour) return colour_;
  return Lookup(vectors_, property, Vector4(0.0f));
}

void Material::SetColor(std::string_view property, const Vector4& colour) { SetVector(property, colour); }

Vector4 Material::GetColor(std::string_view property) const { return GetVector(property); }

bool Material::HasProperty(std::string_view property) const {
  // The main colour always exists, since the constructor sets it. For textures, setting just an
  // offset or a scale is enough to count.
  return property == kMainColour || floats_.contains(property) || vectors_.contains(property) ||
         textures_.contains(property);
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  // try_emplace leaves an existing placement alone, so setting the offset keeps a scale set
  // earlier. A new one starts from the default placement.
  auto it = textures_.try_emplace(std::string(property)).first;
  it->second.offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  // An unknown texture reads as the default placement, without creating an entry that HasProperty
  // would then report.
  return Lookup(textures_, property, Placement{}).offset;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
  auto it = textures_.try_emplace(std::string(property)).first;
  it->second.scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  return Lookup(textures_, property, Placement{}).scale;
}

}  // namespace engine
