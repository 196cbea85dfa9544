#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/StoreDatabase.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Every row of the progress store by key, but the one stamped with the wall clock.
std::map<std::string, engine::StoreValue> StoreRows(const fs::path& file) {
  std::map<std::string, engine::StoreValue> rows;
  engine::StoreDatabase::OpenResult opened = engine::StoreDatabase::Open(
      file.string(), [&](std::string key, engine::StoreValue value) { rows[std::move(key)] = std::move(value); });
  EXPECT_EQ(opened.status, engine::StoreDatabase::OpenStatus::Ok) << opened.error;
  // A daily reward claimed records the device's wall clock, like the analytics timestamps.
  rows.erase("Reward_Claim_Datetime");
  return rows;
}

// The analytics events in order, their wall-clock timestamps taken out.
std::vector<std::string> AnalyticsEvents(const fs::path& file) {
  std::vector<std::string> events;
  std::ifstream in(file);
  const std::regex timestamp(R"re("ts":"[^"]*",?)re");
  for (std::string line; std::getline(in, line);) events.push_back(std::regex_replace(line, timestamp, ""));
  return events;
}

// The same seed and flags give the same run: the ads, analytics and app-platform stand-ins
// answer on the game clock, so two runs leave the same store and the same events.
TEST(RepeatableRun, SameSeedSameStoreAndSameAnalyticsEvents) {
  std::map<std::string, engine::StoreValue> rows[2];
  std::vector<std::string> events[2];
  fs::path data[2];
  int status[2] = {-1, -1};
  std::string output[2];
  {
    // Side by side: the two runs also compete for the machine, which must not matter.
    std::vector<std::thread> runs;
    for (int run = 0; run < 2; ++run) {
      data[run] = e2e::FreshDataDir("repeatable-" + std::to_string(run));
      runs.emplace_back([&, run] {
        output[run] = e2e::RunGame(e2e::GameBinary().string() +
                                       " --headless --autoplay monkey --seed 3 --seconds 90 --data-dir '" +
                                       data[run].string() + "' 2>&1",
                                   status[run]);
      });
    }
    for (std::thread& t : runs) t.join();
  }
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(status[run], 0) << output[run];
    rows[run] = StoreRows(data[run] / "progress.db");
    events[run] = AnalyticsEvents(data[run] / "analytics.jsonl");
  }
  // What each run said besides its screen changes, for a failure's report.
  std::string said[2];
  for (int run = 0; run < 2; ++run) {
    std::istringstream lines(output[run]);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("[ui]") == std::string::npos && line.find("[monkey]") == std::string::npos) said[run] += line + "\n";
    }
  }
  EXPECT_GE(rows[0].size(), 3u) << "the run got far enough to save progress\n" << said[0];
  EXPECT_EQ(rows[0], rows[1]) << said[0] << "----\n" << said[1];
  std::size_t revenue = 0;
  for (const std::string& e : events[0]) revenue += e.find("ad_revenue") != std::string::npos ? 1 : 0;
  EXPECT_GT(revenue, 0u) << "ads answered during the run";
  ASSERT_EQ(events[0].size(), events[1].size());
  for (std::size_t i = 0; i < events[0].size(); ++i) ASSERT_EQ(events[0][i], events[1][i]) << "event " << i;
}

}  // namespace
