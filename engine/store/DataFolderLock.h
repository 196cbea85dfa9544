#pragma once
#include <string>

namespace engine {

/// One copy of the game per data folder: an advisory lock (flock) on a lock file in the
/// folder, held as long as this object lives and dropped by the system when the process
/// ends, however it ends. A second copy on the same folder sees it as taken.
class DataFolderLock {
 public:
  /// The lock file's name inside the data folder.
  static constexpr const char* kFileName = "ironfold.lock";

  enum class Status {
    Held,         ///< this run owns the folder
    InUse,        ///< another running copy owns it
    Unavailable,  ///< no lock file could be made (a read-only folder): nobody can write there
  };

  /// Tries once, without waiting, to lock the file at `lockFilePath`.
  static DataFolderLock Acquire(const std::string& lockFilePath);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  Status GetStatus() const { return status_; }
  bool InUseElsewhere() const { return status_ == Status::InUse; }

 private:
  DataFolderLock(int fd, Status status) : fd_(fd), status_(status) {}
  int fd_ = -1;
  Status status_ = Status::Unavailable;
};

}  // namespace engine
