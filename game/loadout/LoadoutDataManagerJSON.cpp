/*
 * Stores the loadout as JSON text in one file of the data folder, reads it back and deletes it.
 * GetFilePath comes first in all three operations, and without a path none of them touches the
 * disk. Loading clears leftovers of interrupted saves, reads a limited number of bytes and passes
 * them to the JSON reader. A failure at any of these steps returns no data, so the caller needs
 * only one fallback.
 */
#include "game/loadout/LoadoutDataManagerJSON.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/loadout/LoadoutJson.h"

namespace tarsk::kestrel {

std::optional<std::string> LoadoutDataManagerJSON::GetFilePath() const {
  const engine::Device* device = engine::Device::Find();
  // An empty name is refused here, as it would otherwise become a file called just ".json".
  if (device == nullptr || fileName.empty()) return std::nullopt;
  return device->DataFilePath(fileName + ".json");
}

bool LoadoutDataManagerJSON::SaveData(const LoadoutData& data) {
  const std::optional<std::string> path = GetFilePath();
  if (!path) {
    engine::Log::Warning("The loadout was not saved: the file name " + engine::Log::Quoted(fileName) +
                         " is not a plain file name, or there is no data folder.");
    return false;
  }
  // The whole text is built before the file is touched, so the replacement step gets complete
  // contents.
  const std::string text = LoadoutJson::Write(data);
  std::string error;
  if (!engine::Device::Current().AtomicReplaceFile(*path, text, &error)) {
    engine::Log::Warning("The loadout was not saved (" + error + "); the previous file is kept.");
    return false;
  }
  if (debug) {
    engine::Log::Info("Saved loadout to file at path " + *path);
    engine::Log::Info("Saved data: " + text);
  }
  return true;
}

std::optional<std::string> LoadoutDataManagerJSON::ReadBounded(const std::string& path, std::size_t limit,
                                                               std::string& error) {
  error.clear();
  // Non-blocking, so a pipe put in the file's place cannot hang the menu.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the normal first run: error stays empty, and LoadData then warns about
    // nothing.
    if (errno != ENOENT) error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  // Checks the opened descriptor, not the path, so the file examined is the one read even if the
  // path is replaced in between.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "it is not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  // The extra byte tells a file that is too long from one exactly at the limit: with a limit of
  // 10, a 50-byte file returns 11 bytes and a 10-byte file returns 10.
  std::string bytes(limit + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    // A read may deliver fewer bytes than asked for, so each one continues at the end of the last
    // until the buffer is full or the file ends. An interrupted call is simply repeated.
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // Cuts off the unused zero bytes, which would otherwise reach the parser as text. An empty file
  // gives an empty string, not a missing value.
  bytes.resize(got);
  return bytes;
}

void LoadoutDataManagerJSON::RemoveUnfinishedSaves(const std::string& path) {
  // A save writes a temporary file beside the loadout and renames it over; one killed before
  // the rename leaves its temporary behind. The data folder has one game at a time, so no
  // temporary of this name is still being written.
  std::error_code ec;
  const std::filesystem::path file(path);
  // For the default name the prefix is "SavedLoadout.json.tmp-", which the saved file itself does
  // not match.
  const std::string prefix = file.filename().string() + ".tmp-";
  // With the error code passed in, a folder that cannot be opened gives an empty range instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(ec))
      std::filesystem::remove(entry.path(), ec);
  }
}

std::optional<LoadoutData> LoadoutDataManagerJSON::LoadData() {
  const std::optional<std::string> path = GetFilePath();
  if (!path) {
    engine::Log::Warning("The saved loadout was not read: the file name " + engine::Log::Quoted(fileName) +
                         " is not a plain file name, or there is no data folder.");
    return std::nullopt;
  }
  RemoveUnfinishedSaves(*path);
  const std::string shown = fileName + ".json";
  std::string error;
  // An empty error together with no text means the file does not exist; any other reason is worth
  // a warning.
  const std::optional<std::string> text = ReadBounded(*path, LoadoutJson::kMaxBytes, error);
  if (!text) {
    if (!error.empty()) {
      engine::Log::Warning("The saved loadout " + shown + " cannot be read (" + error +
                           "); starting from the default loadout.");
    } else if (debug) {
      engine::Log::Info("Load failed, file at " + *path + " does not exist.");
    }
    return std::nullopt;
  }
  LoadoutJson::ReadResult read = LoadoutJson::Read(*text);
  if (!read.data) {
    engine::Log::Warning("The saved loadout " + shown + " is not a loadout (" + read.error +
                         "); starting from the default loadout. The file is left as it is.");
    return std::nullopt;
  }
  if (debug) {
    engine::Log::Info("Loaded file at path " + *path);
    engine::Log::Info("Loaded data: " + engine::Log::Quoted(*text, LoadoutJson::kMaxBytes));
  }
  return read.data;
}

void LoadoutDataManagerJSON::DeleteSaveData() {
  const std::optional<std::string> path = GetFilePath();
  if (!path) return;
  engine::Device& device = engine::Device::Current();
  // Must be asked before the deletion, since afterwards the two debug messages could not be told
  // apart.
  const bool existed = device.FileExists(*path);
  device.DeleteFile(*path);
  if (!debug) return;
  if (existed) {
    engine::Log::Info("Deleted file at path " + *path);
  } else {
    engine::Log::Info("Delete failed, file not found at path " + *path);
  }
}

}  // namespace tarsk::kestrel
