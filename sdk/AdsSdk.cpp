/*
 * Answers the game's consent, initialisation, load and banner calls by deciding the outcome at
 * once and posting the callback to the core's callback thread. The core is shared with the ads and
 * banners handed out and holds the settings, counters and thread; this class adds the list of
 * banner views. Settings are copied at the call, so a later SetBehaviour leaves an answer already
 * queued as it was.
 */
#include "sdk/AdsSdk.h"

#include <algorithm>

#include "sdk/AdsSdkCore.h"

namespace sdk {

namespace {
const char* const kDomain = "ironfold.ads.standin";
}

AdsSdk::AdsSdk(AdsBehaviour behaviour, std::shared_ptr<AdPresenter> presenter, SdkTiming timing)
    : core_(std::make_shared<AdsSdkCore>(std::move(behaviour), std::move(presenter), timing)) {}

// The core may outlive this object, so its destructor cannot be relied on to stop the thread at
// this point; the stop has to be explicit.
AdsSdk::~AdsSdk() {
  // Ads the game still holds keep the core alive; no callback may arrive after the SDK goes.
  core_->Thread().Stop();
}

// The request is recorded straight away, before the answer is delivered. Unlike in Initialize,
// done is called without a check for an empty function, so it must be callable.
void AdsSdk::RequestConsentInfoUpdate(const ConsentRequest& request, ConsentCallback done) {
  core_->RecordConsentRequest(request);
  std::string error = core_->Behaviour().consentInfoError;
  core_->Deliver([done = std::move(done), error] {
    if (!error.empty()) {
      done(AdError{2, error, kDomain});
    } else {
      done(std::nullopt);
    }
  });
}

void AdsSdk::LoadAndShowConsentFormIfRequired(ConsentCallback done) {
  AdsBehaviour behaviour = core_->Behaviour();
  // Headless the person accepts the form at once; no form, no error.
  core_->Deliver([done = std::move(done), required = behaviour.consentRequired, error = behaviour.consentFormError] {
    // A configured form error counts only when consent is required; otherwise no form would be
    // shown and the answer is success.
    if (required && !error.empty()) {
      done(AdError{4, error, kDomain});
    } else {
      done(std::nullopt);
    }
  });
}

void AdsSdk::Initialize(std::function<void(const InitStatus&)> done) {
  core_->RecordInitialize();
  core_->Deliver([done = std::move(done)] {
    if (done) done(InitStatus{true, "standin adapter ready"});
  });
}

// The result is decided and counted during the call, while the answer waits for the callback delay
// plus the load delay: with the default settings 0.05 + 0.5 = 0.55 seconds. A failed load takes no
// response number.
void AdsSdk::LoadAd(FullScreenAdKind kind, const std::string& adUnitId, const AdRequest&, LoadCallback done) {
  std::optional<AdError> error = core_->DecideLoad(adUnitId);
  std::string response = error ? std::string() : core_->NextResponseInfo();
  // The task is queued on a thread the core itself owns, so a strong pointer in it would make the
  // core keep itself alive for as long as the task is pending.
  std::weak_ptr<AdsSdkCore> weakCore = core_;
  core_->Deliver(
      [weakCore, kind, adUnitId, error, response, done = std::move(done)] {
        std::shared_ptr<AdsSdkCore> core = weakCore.lock();
        if (!core) return;
        if (error) {
          done(nullptr, error);
          return;
        }
        auto ad = std::make_shared<FullScreenAd>(core, kind, adUnitId, response);
        // Lets go of the local reference before the game's code runs, so that this task does not
        // prolong the core's life during the callback.
        core.reset();
        done(std::move(ad), std::nullopt);
      },
      core_->Behaviour().loadDelaySeconds);
}

std::shared_ptr<BannerView> AdsSdk::CreateBanner(const std::string& adUnitId, AdSize size, int positionCode) {
  auto view = std::make_shared<BannerView>(core_, adUnitId, size, positionCode);
  // The caller owns the view and the list only watches it. Expired entries are swept out on each
  // creation, which keeps the list from growing with every banner ever made.
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  banners_.push_back(view);
  return view;
}

std::shared_ptr<BannerView> AdsSdk::CreateBanner(const std::string& adUnitId, AdSize size, int x, int y) {
  auto view = std::make_shared<BannerView>(core_, adUnitId, size, x, y);
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  banners_.push_back(view);
  return view;
}

std::vector<std::shared_ptr<BannerView>> AdsSdk::Banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (const auto& w : banners_) {
    // The returned pointers are strong, so a view cannot vanish while the caller draws it.
    if (auto b = w.lock(); b && !b->IsDestroyed()) out.push_back(std::move(b));
  }
  return out;
}

AdsBehaviour AdsSdk::Behaviour() const { return core_->Behaviour(); }
void AdsSdk::SetBehaviour(AdsBehaviour behaviour) { core_->SetBehaviour(std::move(behaviour)); }
void AdsSdk::SetPresenter(std::shared_ptr<AdPresenter> presenter) { core_->SetPresenter(std::move(presenter)); }
void AdsSdk::AdvanceTo(double seconds) { core_->Thread().AdvanceTo(seconds); }
void AdsSdk::WaitIdle() { core_->Thread().WaitIdle(); }
void AdsSdk::WaitForDue() { core_->Thread().WaitForDue(); }
int AdsSdk::LoadCount(const std::string& adUnitId) const { return core_->LoadCount(adUnitId); }
int AdsSdk::TotalLoads() const { return core_->TotalLoads(); }
std::vector<std::string> AdsSdk::ShownUnits() const { return core_->ShownUnits(); }
int AdsSdk::InitializeCount() const { return core_->InitializeCount(); }
int AdsSdk::ConsentRequestCount() const { return core_->ConsentRequestCount(); }
std::optional<ConsentRequest> AdsSdk::LastConsentRequest() const { return core_->LastConsentRequest(); }

}  // namespace sdk
