#pragma once
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace store_tests {

// Puts a fault at the N-th file write SQLite makes from the moment it is armed: the process
// is killed before that write (as a crash would), or the write fails (as a full disk would).
// Installed as SQLite's default file system, in a child process or for one test; files opened
// while disarmed behave as usual.
class WriteFaults {
 public:
  enum class Mode { Count, Kill, Fail };

  static void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    State().real = real;
    static sqlite3_vfs vfs;
    std::memcpy(&vfs, real, sizeof vfs);
    vfs.zName = "write-faults";
    vfs.xOpen = &Open;
    sqlite3_vfs_register(&vfs, 1);
  }
  // From now on, fault at write `at` (1 = the next one); Count only counts.
  static void Arm(Mode mode, int at = 0) {
    State().mode = mode;
    State().at = at;
    State().writes = 0;
  }
  static int Writes() { return State().writes; }

 private:
  struct Shared {
    sqlite3_vfs* real = nullptr;
    Mode mode = Mode::Count;
    int at = 0;
    int writes = 0;
    // The file kinds (database, journal, WAL) can come with different methods; each gets its
    // own patched copy.
    struct Patch {
      const sqlite3_io_methods* real = nullptr;
      sqlite3_io_methods patched{};
    };
    Patch patches[8];
  };
  static Shared& State() {
    static Shared shared;
    return shared;
  }

  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    Shared& s = State();
    const int n = ++s.writes;
    if (s.mode == Mode::Kill && n >= s.at) kill(getpid(), SIGKILL);
    if (s.mode == Mode::Fail && n >= s.at) return SQLITE_IOERR_WRITE;
    for (const auto& p : s.patches) {
      if (file->pMethods == &p.patched) return p.real->xWrite(file, data, amount, offset);
    }
    return SQLITE_IOERR_WRITE;
  }

  // The real file handle is used as it is; only its write entry is swapped.
  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    Shared& s = State();
    const int code = s.real->xOpen(s.real, name, file, flags, outFlags);
    if (code != SQLITE_OK || file->pMethods == nullptr) return code;
    for (auto& p : s.patches) {
      if (p.real == nullptr) {
        p.real = file->pMethods;
        p.patched = *file->pMethods;
        p.patched.xWrite = &Write;
      }
      if (p.real == file->pMethods) {
        file->pMethods = &p.patched;
        break;
      }
    }
    return code;
  }
};

}  // namespace store_tests
