/*
 * Registers a light with the current RenderWorld on activation and removes it on deactivation.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnActivate() { RenderWorld::Current().lights.Add(*this); }

void Light::OnDeactivate() { RenderWorld::Current().lights.Remove(*this); }

}  // namespace engine
