#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/device/Device.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

using engine::DateTime;
using engine::Device;
using engine::DeviceSettings;
using engine::NetworkReachability;
using store_tests::TempFolder;
using testing_support::TestContext;
namespace fs = std::filesystem;

namespace {

// A device on a temp folder whose launcher records instead of opening anything.
struct DeviceFixture : ::testing::Test {
  TempFolder folder;
  TestContext ctx;
  std::vector<std::string> launched;
  std::unique_ptr<Device> device;

  void SetUp() override {
    DeviceSettings settings;
    settings.dataFolder = folder.File("data");
    settings.urlHosts = {"play.example.com", "Allowed.com"};
    device = std::make_unique<Device>(settings);
    device->SetUrlLauncher([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }
};

class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST_F(DeviceFixture, OpenUrlRefusesEverythingButListedHttpsHosts) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://allowed.com", true},
      {"https://allowed.com/store/app?id=game&ref=menu", true},
      {"HTTPS://ALLOWED.COM/x", true},
      {"https://play.example.com:443/details", true},
      {"http://allowed.com", false},
      {"javascript:alert(1)", false},
      {"JavaScript://allowed.com/%0Aalert(1)", false},
      {"file:///etc/passwd", false},
      {"https://unlisted.org", false},
      {"https://allowed.com.evil.org", false},
      {"https://evil.org/allowed.com", false},
      {"https://evil.org?allowed.com", false},
      {"https://evil.org#allowed.com", false},
      {"https://allowed.com@evil.org", false},
      {"https://user:secret@allowed.com/", false},
      {"https://evil.org\\@allowed.com", false},
      {"https://sub.allowed.com", false},
      {"https://allowed.com./", false},
      {"https://%61llowed.com", false},
      {"https://allowed.com:99999", false},
      {"https://allowed.com:x", false},
      {"https:allowed.com", false},
      {"https:///allowed.com", false},
      {"https://allowed.com /x", false},
      {"https://allowed.com\n", false},
      {"", false},
      {"allowed.com", false},
  };
  for (const auto& c : cases) {
    launched.clear();
    ctx.ClearLog();
    EXPECT_EQ(device->OpenUrl(c.url), c.opened) << c.url;
    EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.url;
    if (c.opened) {
      EXPECT_EQ(launched[0], c.url) << "the address goes to the opener unchanged";
    } else {
      EXPECT_EQ(ctx.Lines().size(), 1u) << c.url;
    }
  }
}

TEST_F(DeviceFixture, RefusalLogNamesOnlySchemeAndHost) {
  device->OpenUrl("https://evil.org/path/to?token=abc123");
  device->OpenUrl("https://alice:hunter2@evil.org/x");
  device->OpenUrl("http://allowed.com/page?session=s3cr3t");
  ASSERT_EQ(ctx.Lines().size(), 3u);
  EXPECT_NE(ctx.Lines()[0].find("https://evil.org"), std::string::npos) << ctx.Lines()[0];
  EXPECT_NE(ctx.Lines()[1].find("https://evil.org"), std::string::npos) << ctx.Lines()[1];
  EXPECT_NE(ctx.Lines()[2].find("http:"), std::string::npos) << ctx.Lines()[2];
  for (const auto& line : ctx.Lines()) {
    for (const char* secret : {"token", "abc123", "path", "alice", "hunter2", "session", "s3cr3t", "page"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(DeviceFixture, OfflineOpensNothing) {
  device->SetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(device->IsNetworkReachable());
  EXPECT_FALSE(device->OpenUrl("https://allowed.com"));
  EXPECT_TRUE(launched.empty());
  device->SetReachability(NetworkReachability::Reachable);
  EXPECT_TRUE(device->OpenUrl("https://allowed.com"));
}

// The real launcher, pointed at a stand-in opener: the address arrives as one argument and no
// shell ever reads it.
TEST(DeviceLauncher, OpenerGetsTheAddressAsOneArgument) {
  TempFolder folder;
  const std::string record = folder.File("argv.txt");
  const std::string opener = folder.File("opener");
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" \"" << record
           << "\"\n";
  }
  fs::permissions(opener, fs::perms::owner_all);

  DeviceSettings settings;
  settings.dataFolder = folder.File("data");
  settings.urlHosts = {"allowed.com"};
  settings.urlOpener = opener;
  Device device(settings);
  const std::string url = "https://allowed.com/a;b$(touch${IFS}pwned)&c=`id`|x";
  ASSERT_TRUE(device.OpenUrl(url));

  // The opener runs detached; wait for its record.
  for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(device.ReadTextFile(record).has_value());
  EXPECT_EQ(*device.ReadTextFile(record), url + "\n");
  EXPECT_FALSE(fs::exists(folder.File("pwned")));
  EXPECT_FALSE(fs::exists("pwned"));

  settings.urlOpener = folder.File("no-such-opener");
  TestContext ctx;
  Device missing(settings);
  EXPECT_FALSE(missing.OpenUrl("https://allowed.com"));
  EXPECT_TRUE(ctx.Logged("could not start the URL opener"));
}

TEST_F(DeviceFixture, AtomicReplaceWritesTheWholeFileAndLeavesNoTemporaries) {
  const std::string path = *device->DataFilePath("SavedLoadout.json");
  std::string error;
  ASSERT_TRUE(device->AtomicReplaceFile(path, "{\"a\":1}", &error)) << error;
  ASSERT_TRUE(device->AtomicReplaceFile(path, std::string("second\0version", 14), &error)) << error;
  EXPECT_EQ(device->ReadTextFile(path), std::string("second\0version", 14));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(device->DataFolder())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"SavedLoadout.json"});
}

TEST_F(DeviceFixture, FailedReplaceKeepsTheOldFile) {
  const std::string path = *device->DataFilePath("SavedLoadout.json");
  ASSERT_TRUE(device->AtomicReplaceFile(path, "old"));

  // A file size limit makes the write itself fail, for root too.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  std::string error;
  const bool replaced = device->AtomicReplaceFile(path, "new contents, longer than the limit", &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(replaced);
  EXPECT_NE(error.find("SavedLoadout.json"), std::string::npos) << error;
  EXPECT_EQ(error.find(folder.Path()), std::string::npos) << "no folders in messages: " << error;
  EXPECT_EQ(device->ReadTextFile(path), "old");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(device->DataFolder())) ++files;
  EXPECT_EQ(files, 1u) << "the temporary file is removed";

  EXPECT_FALSE(device->AtomicReplaceFile(folder.File("missing/deeper/file.json"), "x", &error));
}

TEST_F(DeviceFixture, FileExistsReadAndDelete) {
  const std::string path = *device->DataFilePath("notes.txt");
  EXPECT_FALSE(device->FileExists(path));
  EXPECT_FALSE(device->ReadTextFile(path).has_value());
  EXPECT_TRUE(device->DeleteFile(path)) << "nothing there is as good as deleted";
  ASSERT_TRUE(device->AtomicReplaceFile(path, ""));
  EXPECT_TRUE(device->FileExists(path));
  EXPECT_EQ(device->ReadTextFile(path), "");
  EXPECT_TRUE(device->DeleteFile(path));
  EXPECT_FALSE(device->FileExists(path));

  EXPECT_FALSE(device->FileExists(device->DataFolder())) << "a folder is not a file";
  EXPECT_FALSE(device->ReadTextFile(device->DataFolder()).has_value());
  EXPECT_FALSE(device->DeleteFile(device->DataFolder()));
  EXPECT_TRUE(fs::is_directory(device->DataFolder()));
}

TEST_F(DeviceFixture, DataFilePathTakesOnlyPlainNames) {
  EXPECT_EQ(device->DataFilePath("SavedLoadout.json"), (fs::path(device->DataFolder()) / "SavedLoadout.json").string());
  EXPECT_TRUE(device->DataFilePath("..hidden").has_value());
  for (std::string_view bad : {"", ".", "..", "../escape.json", "a/b.json", "/etc/passwd", "a\\b"}) {
    EXPECT_FALSE(device->DataFilePath(bad).has_value()) << bad;
  }
  EXPECT_FALSE(device->DataFilePath(std::string_view("nul\0x", 5)).has_value());
}

TEST(DeviceDataFolder, DefaultFollowsXdgAndIsCreated) {
  TempFolder folder;
  {
    EnvironmentOverride xdg("XDG_DATA_HOME", folder.File("xdg").c_str());
    EXPECT_EQ(Device::DefaultDataFolder(), folder.File("xdg/ironfold"));
    Device device;
    EXPECT_TRUE(fs::is_directory(folder.File("xdg/ironfold")));
  }
  {
    EnvironmentOverride xdg("XDG_DATA_HOME", "relative/path");
    EnvironmentOverride home("HOME", folder.Path().c_str());
    EXPECT_EQ(Device::DefaultDataFolder(), folder.File(".local/share/ironfold"));
  }
  {
    EnvironmentOverride xdg("XDG_DATA_HOME", nullptr);
    EnvironmentOverride home("HOME", folder.Path().c_str());
    EXPECT_EQ(Device::DefaultDataFolder(), folder.File(".local/share/ironfold"));
  }
}

TEST_F(DeviceFixture, NowComesFromTheOverrideWhenSet) {
  const DateTime fixed = *DateTime::FromParts(2026, 12, 23, 4, 50, 0);
  device->SetNowSource([fixed] { return fixed; });
  EXPECT_EQ(device->Now(), fixed);
  device->SetNowSource(nullptr);
  EXPECT_GT(device->Now().Year(), 2000);
}

TEST(DeviceCurrent, IsTheRuntimesRegisteredDevice) {
  TempFolder folder;
  TestContext ctx;
  EXPECT_EQ(Device::Find(), nullptr);
  EXPECT_THROW(Device::Current(), engine::CheckFailure);
  DeviceSettings settings;
  settings.dataFolder = folder.Path();
  settings.reachability = NetworkReachability::NotReachable;
  ctx.runtime().GetServices().Set<Device>(std::make_shared<Device>(settings));
  EXPECT_FALSE(Device::Current().IsNetworkReachable());
}
