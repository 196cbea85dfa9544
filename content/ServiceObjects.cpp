/*
 * Looks up the SDK settings among the current runtime's services and, if they exist, stacks four
 * service components on one GameServices object.
 */
#include "content/ServiceObjects.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/services/AdIds.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppServicesInitialization.h"
#include "game/services/MainThreadWorker.h"
#include "sdk/SdkSettings.h"

namespace content {

void AddServiceObjects(engine::Scene& scene) {
  const sdk::SdkSettings* settings = engine::Runtime::Current().GetServices().Get<sdk::SdkSettings>();
  // Leaving before CreateObject means not even an empty GameServices object appears.
  if (settings == nullptr) return;
  engine::SceneObject& services = scene.CreateObject("GameServices");
  services.AddComponent<game::MainThreadWorker>();
  services.AddComponent<game::AnalyticsManager>();
  services.AddComponent<game::AppServicesInitialization>();
  auto& ads = services.AddComponent<game::AdManager>();
  // Set once AddComponent has returned, so whatever the ad manager does while being added runs
  // without these values.
  ads._adIds = game::AdIds::FromSettings(*settings);
  ads.tagForUnderAgeOfConsent = settings->tagForUnderAgeOfConsent;
}

}  // namespace content
