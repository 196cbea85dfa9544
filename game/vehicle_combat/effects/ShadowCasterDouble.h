#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

// Stand-alone shadow-casting copies of a model that can be hung on another transform (the model
// as shown in a hangar or a cockpit view) and brought back.
class ShadowCasterDouble : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> shadowCasterObjects;

  /// Each copy goes under anchor at its origin, unturned.
  virtual void AnchorDouble(engine::Transform& anchor);
  /// Each copy comes back under this object, the same way.
  virtual void UnanchorDouble();
};

}  // namespace tarsk::kestrel
