/*
 * Gives the game its clock, its data files and a way to open web pages, using POSIX calls. File
 * work usually starts with DataFilePath, which turns a bare name into a path; the methods that
 * take a path do not check that it lies in the data folder. File failures come back through return
 * values. OpenUrl passes an address through the allow-list and the reachability setting before
 * handing it to the replacement launcher, if set, or to LaunchOpener.
 */
#include "engine/device/Device.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Takes the code as an argument so callers can save errno before cleanup calls overwrite it.
std::string ErrnoText(int code) { return std::strerror(code); }

// Messages name the file only: full paths would put the player's folders in logs.
std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Tries HOME when it is absolute, then the user's password database entry, and finally the working
// directory.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return ".";
}

// write may accept only part of the data, so the loop drops what was written and goes on with the
// rest. On failure errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Starts the opener detached, with the address as one argument and no shell in between. The
// middle child exits at once so no zombie is left; a close-on-exec pipe tells whether the
// opener itself could be started.
bool LaunchOpener(const std::string& opener, const std::string& url) {
  // Built before fork because allocating memory is not allowed in the child. execvp needs the
  // closing nullptr.
  std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) return false;
  const pid_t middle = fork();
  if (middle < 0) {
    close(status[0]);
    close(status[1]);
    return false;
  }
  if (middle == 0) {
    // Only async-signal-safe calls from here on: the parent may have other threads.
    close(status[0]);
    // The second fork leaves the opener without a parent here, so the system reaps it and this
    // process has no need to wait for it.
    const pid_t child = fork();
    if (child == 0) {
      // A session of its own keeps the opener apart from the game's terminal and its signals.
      setsid();
      execvp(argv[0], argv.data());
      // Reached only when execvp failed; a successful one never returns and closes the pipe
      // through O_CLOEXEC.
      const int code = errno;
      ssize_t ignored = write(status[1], &code, sizeof code);
      (void)ignored;
      // _exit skips the exit handlers and buffered output copied from the parent, which must not
      // run twice.
      _exit(127);
    }
    _exit(child < 0 ? 1 : 0);
  }
  // The parent's copy of the write end has to go, or the read below would never see the end of the
  // pipe.
  close(status[1]);
  int middleStatus = 0;
  while (waitpid(middle, &middleStatus, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  do {
    // Waits until the opener has started or failed: 0 bytes means the exec closed the pipe, while
    // an error code means it did not start.
    got = read(status[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(status[0]);
  if (!WIFEXITED(middleStatus) || WEXITSTATUS(middleStatus) != 0) return false;
  if (got > 0) {
    Log::Error("could not start the URL opener: " + ErrnoText(execError));
    return false;
  }
  return true;
}

}  // namespace

Device::Device(DeviceSettings settings)
    : reachability_(settings.reachability),
      dataFolder_(settings.dataFolder.empty() ? DefaultDataFolder() : settings.dataFolder),
      allowList_(std::move(settings.urlHosts)),
      opener_(settings.urlOpener.empty() ? "xdg-open" : settings.urlOpener) {
  // The error_code overloads report failure without throwing, so a bad folder does not stop the
  // Device from being built.
  std::error_code ec;
  fs::create_directories(dataFolder_, ec);
  if (ec || !fs::is_directory(dataFolder_, ec)) {
    Log::Error("the data folder cannot be created: " + ec.message() + "; progress will not be kept");
  }
}

Device& Device::Current() {
  Device* device = Find();
  if (device == nullptr) Fail("no device is registered");
  return *device;
}

Device* Device::Find() {
  // Checked first so that Find can answer nullptr when there is no current runtime.
  if (!Runtime::HasCurrent()) return nullptr;
  return Runtime::Current().GetServices().Get<Device>();
}

DateTime Device::Now() const { return now_ ? now_() : DateTime::LocalNow(); }

std::optional<std::string> Device::DataFilePath(std::string_view fileName) const {
  // The explicit length 3 keeps the NUL in the set of refused characters; a plain literal would
  // end before it. Only the exact names "." and ".." are refused, so "a..b" passes.
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    return std::nullopt;
  }
  return (fs::path(dataFolder_) / fs::path(fileName)).string();
}

bool Device::AtomicReplaceFile(const std::string& path, std::string_view contents, std::string* error) const {
  auto failed = [&](const std::string& why) {
    if (error != nullptr) *error = "could not write " + FileName(path) + ": " + why;
    return false;
  };
  const fs::path target(path);
  // A bare file name has no parent path, and the folder flush below needs one to open.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  static std::atomic<unsigned> counter{0};
  // Sits beside the target because rename replaces a file in one step only within one filesystem.
  // The process id and counter keep simultaneous writes apart, as in "save.tmp-4321-0".
  const std::string temp =
      path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));

  // O_EXCL makes the call fail if the name is taken, so an existing file is never overwritten.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return failed(ErrnoText(errno));
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete contents.
  if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return failed(ErrnoText(code));
  }
  // close can still report a delayed write error, so the old file is not replaced until it
  // succeeds.
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return failed(ErrnoText(code));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return failed(ErrnoText(code));
  }
  // The rename is done; flushing the folder makes it survive a power cut. If that flush fails
  // the new contents are still in place, so this is only worth a warning.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || ::fsync(dirFd) != 0) {
    Log::Warning("could not flush the folder of " + FileName(path) + ": " + ErrnoText(errno));
  }
  if (dirFd >= 0) ::close(dirFd);
  return true;
}

std::optional<std::string> Device::ReadTextFile(const std::string& path) const {
  std::error_code ec;
  // Folders are turned away here, since opening one as a stream can succeed on Linux.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Tests the input stream only: copying an empty file sets the fail bit on the output stream, yet
  // it is a valid read that returns "".
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

bool Device::FileExists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

bool Device::DeleteFile(const std::string& path) const {
  std::error_code ec;
  // fs::remove would also delete an empty folder, so folders are refused first.
  if (fs::is_directory(path, ec)) return false;
  fs::remove(path, ec);
  // Removing a missing file sets no error and therefore counts as success.
  return !ec;
}

bool Device::OpenUrl(const std::string& url) {
  const UrlAllowList::Verdict verdict = allowList_.Check(url);
  if (!verdict.allowed) {
    Log::Warning("OpenUrl refused " + verdict.origin + ": " + verdict.reason);
    return false;
  }
  if (!IsNetworkReachable()) {
    Log::Warning("OpenUrl skipped " + verdict.origin + ": no network");
    return false;
  }
  // A replacement launcher is reached only after both checks, just like the real opener.
  return launcher_ ? launcher_(url) : LaunchOpener(opener_, url);
}

std::string Device::DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is to be ignored.
  const fs::path base = (xdg != nullptr && xdg[0] == '/') ? fs::path(xdg) : fs::path(HomeFolder()) / ".local/share";
  return (base / "ironfold").string();
}

}  // namespace engine
