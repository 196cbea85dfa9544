#include "sdk/JsonlFileSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestContext.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("ironfold-sink-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

sdk::AnalyticsRecord Event(int n) {
  sdk::AnalyticsRecord r;
  r.type = sdk::AnalyticsRecord::Type::Design;
  r.timestamp = "T";
  r.event = "E" + std::to_string(n);
  return r;
}

// Past the limit a new file starts and the full one is kept as "<name>.1"; older lines go.
TEST(JsonlFileSink, StartsANewFileAtTheLimitKeepingTheFullOne) {
  const fs::path dir = FreshDir("rotate");
  const fs::path path = dir / "analytics.jsonl";
  const std::size_t lineBytes = Event(10).ToJsonLine().size() + 1;
  {
    sdk::JsonlFileSink sink(path, static_cast<long long>(lineBytes * 4));
    for (int n = 10; n < 20; ++n) sink.Write(Event(n));
    EXPECT_EQ(sink.PreviousPath(), dir / "analytics.jsonl.1");
  }
  EXPECT_EQ(Lines(dir / "analytics.jsonl.1"), (std::vector<std::string>{Event(14).ToJsonLine(), Event(15).ToJsonLine(),
                                                                        Event(16).ToJsonLine(), Event(17).ToJsonLine()}));
  EXPECT_EQ(Lines(path), (std::vector<std::string>{Event(18).ToJsonLine(), Event(19).ToJsonLine()}));
  // A later run counts what the file already holds.
  {
    sdk::JsonlFileSink sink(path, static_cast<long long>(lineBytes * 4));
    for (int n = 20; n < 23; ++n) sink.Write(Event(n));
  }
  EXPECT_EQ(Lines(path), (std::vector<std::string>{Event(22).ToJsonLine()}));
  EXPECT_EQ(Lines(dir / "analytics.jsonl.1").front(), Event(18).ToJsonLine());
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_LE(fs::file_size(entry.path()), lineBytes * 4);
  fs::remove_all(dir);
}

// A full disk: every write fails, one warning says so, and it is said again only after a
// write has worked in between.
TEST(JsonlFileSink, AFailingWriteWarnsOnceNotOncePerRecord) {
  testing_support::TestContext ctx;  // captures the log
  const fs::path dir = FreshDir("full");
  const fs::path full = dir / "analytics.jsonl";
  fs::create_symlink("/dev/full", full);
  {
    sdk::JsonlFileSink sink(full);
    ASSERT_TRUE(sink.IsOpen());
    for (int n = 0; n < 5; ++n) sink.Write(Event(n));
  }
  int warnings = 0;
  for (const std::string& line : ctx.Lines()) warnings += line.find("cannot write the events file") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  fs::remove_all(dir);
}

}  // namespace
