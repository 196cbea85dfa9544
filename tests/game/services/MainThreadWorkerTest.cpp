/*
 * Checks the job queue behind the worker: the order jobs run in, what a failing or ownerless job
 * does to the rest, what a scene reload leaves, and whether jobs from many threads all arrive.
 * Jobs enter through the static AddJob and run when StepFrames advances a frame with a worker in
 * the scene. Queue and worker are static state, so the fixture resets them before and after a test
 * to keep one test's jobs out of the next.
 */
#include "game/services/MainThreadWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/TestContext.h"

namespace {

using game::MainThreadWorker;

class MainThreadWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadWorker::ResetForTests(); }
  void TearDown() override { MainThreadWorker::ResetForTests(); }

  void LoadWorker() {
    ctx.LoadScene([](engine::Scene& scene) { scene.CreateObject("Worker").AddComponent<MainThreadWorker>(); });
  }
  testing_support::TestContext ctx;
};

TEST_F(MainThreadWorkerTest, KeepsJobsAddedBeforeAnyWorkerAndRunsThemInOrderOnceOneExists) {
  std::vector<int> ran;
  MainThreadWorker::AddJob([&] { ran.push_back(1); });
  MainThreadWorker::AddJob([&] { ran.push_back(2); });
  ctx.LoadScene([](engine::Scene& scene) { scene.CreateObject("nothing"); });
  ctx.StepFrames(2);
  EXPECT_TRUE(ran.empty());
  LoadWorker();
  ctx.StepFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(MainThreadWorker::wkr);
}

TEST_F(MainThreadWorkerTest, JobsAddedWhileDrainingRunInTheSameFrameAndAFailingJobEndsAlone) {
  LoadWorker();
  std::vector<std::string> ran;
  MainThreadWorker::AddJob([&] {
    ran.push_back("first");
    MainThreadWorker::AddJob([&] { ran.push_back("added while draining"); });
  });
  MainThreadWorker::AddJob([] { engine::Fail("broken job"); });
  MainThreadWorker::AddJob([&] { ran.push_back("after the failure"); });
  ctx.StepFrames(1);
  // The job added from inside "first" joins the back of the queue, behind the two already waiting,
  // yet still runs within the single frame stepped above.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure", "added while draining"}));
  EXPECT_EQ(MainThreadWorker::PendingJobs(), 0u);
  ASSERT_EQ(ctx.Errors().size(), 1u);
  EXPECT_NE(ctx.Errors()[0].find("broken job"), std::string::npos);
}

TEST_F(MainThreadWorkerTest, AJobWhoseOwnerIsGoneIsSkipped) {
  LoadWorker();
  engine::SceneObject& owner = engine::CreateObject("Owner");
  engine::Handle<engine::SceneObject> handle(&owner);
  int ran = 0;
  MainThreadWorker::AddJob(handle, [&](engine::SceneObject&) { ++ran; });
  // The owner goes before the frame that would run the job, so its handle is already dead when the
  // job's turn comes.
  engine::Destroy(&owner);
  ctx.StepFrames(1);
  EXPECT_EQ(ran, 0);
}

TEST_F(MainThreadWorkerTest, OneWorkerForTheRunACopyInAReloadedSceneGoes) {
  LoadWorker();
  MainThreadWorker* first = MainThreadWorker::wkr.Get();
  ctx.runtime().Scenes().ReloadActive();
  ctx.StepFrames(2);
  EXPECT_EQ(MainThreadWorker::wkr.Get(), first);
  EXPECT_EQ(engine::FindObjectsOfType<MainThreadWorker>(true).size(), 1u);
}

// Producers on 8 threads while the main thread drains frame after frame: every job runs once,
// each producer's jobs in the order it added them. Run under TSan too.
TEST_F(MainThreadWorkerTest, EightProducersAHundredThousandJobsNoneLostNoneTwiceInOrder) {
  constexpr int kProducers = 8;
  constexpr int kTotal = 100'000;
  // 100,000 / 8 = 12,500 without a remainder. With one, the producers would add fewer than kTotal
  // jobs and the loop below would spin to its frame limit.
  constexpr int kPerProducer = kTotal / kProducers;
  LoadWorker();
  // Written by jobs only, so only on the main thread.
  std::vector<std::vector<int>> seen(kProducers);
  std::atomic<bool> go{false};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerProducer; ++i) {
        // p and i are copied because the job runs after this iteration has moved on.
        MainThreadWorker::AddJob([&seen, p, i] { seen[p].push_back(i); });
      }
    });
  }
  go = true;
  int ran = 0;
  int frames = 0;
  // The frame limit turns a lost job into a failed size check instead of an endless loop.
  while (ran < kTotal && frames < 1'000'000) {
    ctx.StepFrames(1);
    ++frames;
    ran = 0;
    for (const auto& s : seen) ran += static_cast<int>(s.size());
  }
  for (auto& t : producers) t.join();
  // One more frame after the producers have ended, so that a job queued twice would run and push a
  // size above 12,500.
  ctx.StepFrames(1);
  EXPECT_GT(frames, 0);
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kPerProducer)) << "producer " << p;
    for (int i = 0; i < kPerProducer; ++i) {
      ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
  }
  EXPECT_EQ(MainThreadWorker::PendingJobs(), 0u);
}

}  // namespace
