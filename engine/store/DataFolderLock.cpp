#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {

DataFolderLock DataFolderLock::Acquire(const std::string& lockFilePath) {
  int fd = open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // An existing lock file in a folder that cannot be written still takes a lock.
  if (fd < 0) fd = open(lockFilePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return DataFolderLock(-1, Status::Unavailable);
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return DataFolderLock(fd, Status::Held);
  const Status status = errno == EWOULDBLOCK ? Status::InUse : Status::Unavailable;
  close(fd);
  return DataFolderLock(-1, status);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), status_(other.status_) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    status_ = other.status_;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  // Closing the only descriptor releases the lock.
  if (fd_ >= 0) close(fd_);
}

}  // namespace engine
