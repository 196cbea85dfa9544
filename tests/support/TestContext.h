#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/World.h"

namespace testing_support {

// A fresh runtime on the virtual clock (60 frames a second), with the log captured.
class TestContext {
 public:
  explicit TestContext(double frameSeconds = 1.0 / 60.0);
  ~TestContext();

  engine::Runtime& runtime() { return *runtime_; }

  // Registers a scene builder at a build index and loads it at once.
  engine::Scene& LoadScene(std::function<void(engine::Scene&)> builder, int buildIndex = 0,
                           std::string name = "test");
  void StepFrames(std::uint64_t n = 1) { runtime_->RunFrames(n); }
  void Simulate(double seconds) { runtime_->RunSeconds(seconds); }

  const std::vector<std::string>& Errors() const { return errors_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Logged(const std::string& fragment) const;
  void ClearLog() {
    errors_.clear();
    lines_.clear();
  }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Log::Sink previousSink_;
  std::vector<std::string> errors_;
  std::vector<std::string> lines_;
};

}  // namespace testing_support
