/*
 * Detaches the object on each activation; the parent itself is not destroyed.
 */
#include "game/decor/DestroyParent.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void DestroyParent::OnActivate() { Owner().GetTransform().SetParent(nullptr); }

}  // namespace game
