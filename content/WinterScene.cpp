/*
 * Builds the winter scene with the city's own builder and its variant flag set, so changes to the
 * city reach both.
 */
#include "content/WinterScene.h"

#include "content/CityScene.h"

namespace content {

void WinterScene::Build(engine::Scene& scene) { CityScene::BuildVariant(scene, true); }

}  // namespace content
