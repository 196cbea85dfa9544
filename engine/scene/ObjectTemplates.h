#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Transform;

// A configured reference to an object template, by its registered name.
struct TemplateRef {
  std::string name;
  bool IsSet() const { return !name.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// Object templates: builder functions registered by name. A builder dresses the given root
// (pose, components, children) and wires references inside the copy it builds.
class ObjectTemplates {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  void Clear() { builders_.clear(); }

  struct SpawnOptions {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    Transform* parent = nullptr;
    bool inactive = false;
  };
  // Spawns a copy into the active scene, named template name + "(Clone)". Creation and
  // activation run inside this call; scene start waits until the calling callback returns.
  // Fails (checked) when no template has that name.
  SceneObject& Spawn(std::string_view name, const SpawnOptions& options);

 private:
  std::unordered_map<std::string, Builder> builders_;
};

}  // namespace engine
