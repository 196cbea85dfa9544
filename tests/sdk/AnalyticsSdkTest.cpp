/*
 * Follows analytics events from the call that makes them to the stored record, once through a real
 * file and once through an in-memory sink. The first test writes JSON lines into a per-process
 * temp folder from two successive SDK instances, then reads the file back. The second ties ads to
 * analytics, so that a paid ad becomes a revenue record, and searches the records and the captured
 * log for unit ids.
 */
#include "sdk/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "sdk/AdsSdk.h"
#include "sdk/JsonlFileSink.h"
#include "sdk/RecordingAnalyticsSink.h"
#include "tests/support/TestContext.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnalyticsSdk, AppendsOneTimestampedJsonLinePerEventToTheFile) {
  auto dir = std::filesystem::temp_directory_path() / ("ironfold-analytics-" + std::to_string(::getpid()));
  // Process ids are reused, so a folder left by an aborted run could hold old lines, and since the
  // sink appends they would upset the count below.
  std::filesystem::remove_all(dir);
  auto path = dir / "analytics.jsonl";
  {
    sdk::AnalyticsSdk analytics({}, std::make_shared<sdk::JsonlFileSink>(path));
    analytics.Initialize();
    analytics.NewProgressionEvent(sdk::ProgressionStatus::Fail, "_Carreer_Mode_L1");
    analytics.NewDesignEvent("RateUs");
  }
  {
    // A second run appends.
    sdk::AnalyticsSdk analytics({}, std::make_shared<sdk::JsonlFileSink>(path));
    analytics.NewDesignEvent("Say \"hi\"\n");
  }
  auto lines = ReadLines(path);
  // Three lines from the first run (initialize, progression, design) plus one from the second. A
  // second run that truncated would leave 1, and a raw line break in the last event would give 5.
  ASSERT_EQ(lines.size(), 4u);
  auto fail = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(fail["type"], "progression");
  EXPECT_EQ(fail["status"], "Fail");
  EXPECT_EQ(fail["event"], "_Carreer_Mode_L1");
  EXPECT_TRUE(std::regex_match(fail["ts"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  EXPECT_EQ(nlohmann::json::parse(lines[0])["type"], "initialize");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["event"], "Say \"hi\"\n");
  std::filesystem::remove_all(dir);
}

TEST(AnalyticsSdk, RecordsRevenueOfRegisteredAdsWithoutTheirIdsAndEchoesWhenAsked) {
  testing_support::TestContext ctx;  // captures the log
  auto sink = std::make_shared<sdk::RecordingAnalyticsSink>();
  sdk::AnalyticsSettings settings;
  settings.echoToLog = true;
  // The injected clock returns a fixed text, so the timestamp can be compared exactly.
  sdk::AnalyticsSdk analytics(settings, sink, [] { return std::string("T"); });
  sdk::AdsBehaviour b;
  b.callbackDelaySeconds = b.loadDelaySeconds = 0.0;
  b.paidValueMicros = 4200;
  sdk::AdsSdk ads(b);
  std::shared_ptr<sdk::FullScreenAd> ad;
  ads.LoadRewarded("unit-secret-id", {}, [&](std::shared_ptr<sdk::FullScreenAd> a, const auto&) { ad = a; });
  ads.WaitIdle();
  ASSERT_TRUE(ad);
  analytics.RegisterAdRevenue(*ad, "unit-secret-id");
  auto banner = ads.CreateBanner("banner-secret-id", sdk::AdSize::MediumRectangle(), 0);
  analytics.RegisterAdRevenue(*banner, "banner-secret-id");
  // Revenue is registered on both ads before Show and Load, the calls that lead to payment here.
  ad->Show();
  banner->Load({});
  ads.WaitIdle();
  auto records = sink->Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].adFormat, "rewarded");
  EXPECT_EQ(records[0].valueMicros, 4200);
  EXPECT_EQ(records[1].adFormat, "banner");
  EXPECT_EQ(records[1].timestamp, "T");
  EXPECT_TRUE(ctx.Logged("\"type\":\"ad_revenue\""));
  for (const auto& line : ctx.Lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  for (const auto& r : records) EXPECT_EQ(r.ToJsonLine().find("secret"), std::string::npos);
}

}  // namespace
