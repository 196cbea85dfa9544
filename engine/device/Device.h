#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/DateTime.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/UrlAllowList.h"

namespace engine {

/// What the game asks of the device: network reachability, the local clock, the data folder
/// and its files, and opening web pages. The app registers one as a runtime service; game
/// code reaches it through Device::Current(). Main thread only.
class Device {
 public:
  /// Starts the opener for an allowed address; true when it was started.
  using UrlLauncher = std::function<bool(const std::string& url)>;
  using NowSource = std::function<DateTime()>;

  /// Creates the data folder when it is missing (a failure is logged; file calls then fail).
  explicit Device(DeviceSettings settings = {});

  /// The registered device; fails the current callback when none is registered.
  static Device& Current();
  /// The registered device, or nullptr.
  static Device* Find();

  NetworkReachability Reachability() const { return reachability_; }
  bool IsNetworkReachable() const { return reachability_ != NetworkReachability::NotReachable; }
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

  /// Local date and time now, from the override when one is set (tests, debug time shifts).
  DateTime Now() const;
  /// Replaces the clock; an empty function goes back to the device's local time.
  void SetNowSource(NowSource source) { now_ = std::move(source); }

  const std::string& DataFolder() const { return dataFolder_; }
  /// Path of a file directly inside the data folder. Only a plain file name is accepted (no
  /// folder separators, not "." or "..", no NUL): the name may come from editable data.
  std::optional<std::string> DataFilePath(std::string_view fileName) const;

  /// Replaces the file's contents as one step: a temporary file beside it is written, flushed
  /// to disk and renamed over it, then the folder is flushed. On failure the old file is left
  /// as it was and `error` (when given) says why.
  bool AtomicReplaceFile(const std::string& path, std::string_view contents, std::string* error = nullptr) const;
  /// Whole file as bytes; no value when it cannot be read.
  std::optional<std::string> ReadTextFile(const std::string& path) const;
  /// True for an existing file (a folder does not count).
  bool FileExists(const std::string& path) const;
  /// True when no file is left at the path (also when there was none).
  bool DeleteFile(const std::string& path) const;

  /// Opens an https address whose host is on the allow-list, in the desktop's browser or store
  /// app. A refused address returns false and logs one line naming only its scheme and host.
  bool OpenUrl(const std::string& url);
  /// Replaces the launcher (tests record instead of opening anything).
  void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

  /// $XDG_DATA_HOME/ironfold when that is an absolute path, else ~/.local/share/ironfold.
  static std::string DefaultDataFolder();

 private:
  NetworkReachability reachability_;
  std::string dataFolder_;
  UrlAllowList allowList_;
  std::string opener_;
  UrlLauncher launcher_;
  NowSource now_;
};

}  // namespace engine
