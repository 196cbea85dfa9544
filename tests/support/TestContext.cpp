/*
 * Sets up and takes down the runtime a test drives, and diverts the engine log into memory for as
 * long as the context lives.
 */
#include "tests/support/TestContext.h"

#include "engine/core/CheckFailure.h"
#include "tests/support/TestSystems.h"

namespace testing_support {

TestContext::TestContext(double frameSeconds)
    : runtime_(std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(frameSeconds))) {
  previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
    // The view is copied into a string, as its text may not outlive the call. Errors go into both
    // lists.
    lines_.emplace_back(text);
    if (level == engine::LogLevel::Error) errors_.emplace_back(text);
  });
  // Each test is a run of its own: failures reported once per run are reported again.
  engine::ForgetReportedFailures();
  RegisterTestSystems(*runtime_);
}

TestContext::~TestContext() {
  // The runtime goes first, so what it logs while shutting down is still captured. The sink points
  // at this object and must be replaced before the lists are destroyed.
  runtime_.reset();
  engine::Log::SetSink(std::move(previousSink_));
}

engine::Scene& TestContext::LoadScene(std::function<void(engine::Scene&)> builder, int buildIndex,
                                      std::string name) {
  runtime_->Scenes().Register(buildIndex, std::move(name), std::move(builder));
  runtime_->Scenes().LoadNow(buildIndex);
  return runtime_->Scenes().Active();
}

bool TestContext::Logged(const std::string& fragment) const {
  for (const auto& l : lines_) {
    if (l.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support
