/*
 * Checks the app platform SDK's dependencies at scene start and, when they are available, creates
 * its default instance. The answer crosses from the SDK's thread to the main thread as a
 * MainThreadWorker job, so OnDependencies runs only once a worker drains the queue. OnCreate must
 * come first, as it settles which copy is the one for the run.
 */
#include "game/services/AppServicesInitialization.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/services/MainThreadWorker.h"
#include "sdk/AppPlatformSdk.h"

namespace game {

engine::Handle<AppServicesInitialization> AppServicesInitialization::Instance;

void AppServicesInitialization::OnCreate() {
  if (AppServicesInitialization* other = Instance.Get(); other != nullptr && other != this) {
    // Makes OnSceneStart do nothing for this copy, so the dependency check is not started twice.
    duplicate_ = true;
    engine::Destroy(&Owner());
    return;
  }
  Instance = this;
  engine::SurviveLoads(Owner());
}

void AppServicesInitialization::OnSceneStart() {
  if (duplicate_) return;
  auto* platform = engine::Runtime::Current().GetServices().Get<sdk::AppPlatformSdk>();
  if (platform == nullptr) return;
  // A handle rather than a raw this: the job is skipped if the component is destroyed before its
  // turn.
  engine::Handle<AppServicesInitialization> self(this);
  // The answer comes on the SDK's thread; it only crosses over as a job.
  platform->CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
    MainThreadWorker::AddJob(self, [status](AppServicesInitialization& s) { s.OnDependencies(status); });
  });
}

void AppServicesInitialization::OnDependencies(sdk::DependencyStatus status) {
  if (status == sdk::DependencyStatus::Available) {
    // Looked up again because this runs in a later job, not within OnSceneStart.
    auto* platform = engine::Runtime::Current().GetServices().Get<sdk::AppPlatformSdk>();
    if (platform != nullptr) platform->DefaultInstance();
    if (ShowDebugs) engine::Log::Info("<color=green>App platform initialized</color>");
    return;
  }
  engine::Log::Error(std::string("Could not resolve all app platform dependencies: ") + sdk::ToString(status));
}

}  // namespace game
