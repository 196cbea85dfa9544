#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The SQLite side of the persistent store: one table (key, type, value) in WAL mode with
/// synchronous=NORMAL, every write its own committed transaction unless a transaction is
/// open. Knows nothing of caching.
///
/// A file is looked at through a read-only connection before anything is changed: a file
/// that is damaged or is some other program's database is reported as unreadable while
/// still byte for byte what it was, so that it can be moved aside untouched.
class StoreDatabase {
 public:
  enum class OpenStatus {
    Ok,
    ReadOnly,    ///< the rows were read, but the file or its folder cannot be written
    Unreadable,  ///< not a database, damaged, or not our layout: the file needs moving aside
    Failed,      ///< could not be opened for another reason (permissions, a folder, I/O)
  };
  struct OpenResult {
    std::unique_ptr<StoreDatabase> database;  ///< set when status is Ok
    OpenStatus status = OpenStatus::Failed;
    std::string error;
  };
  using RowSink = std::function<void(std::string key, StoreValue value)>;

  /// Opens or creates the file (":memory:" for a store that lives only as long as this object)
  /// and hands every readable row to `sink`.
  static OpenResult Open(const std::string& path, const RowSink& sink);
  /// Hands every readable row of an existing file to `sink` and changes nothing, on disk or
  /// beside it. Ok when the rows were read (or there is no file yet); never a database.
  static OpenResult Read(const std::string& path, const RowSink& sink);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  /// Each returns false and sets `error` when SQLite refused the write.
  bool Put(std::string_view key, const StoreValue& value, std::string& error);
  bool Remove(std::string_view key, std::string& error);
  bool RemoveAll(std::string& error);

  /// One transaction: the writes between Begin and Commit reach the file together or not at
  /// all. A failed Commit leaves the file as it was before Begin.
  bool Begin(std::string& error);
  bool Commit(std::string& error);
  void Rollback();

 private:
  explicit StoreDatabase(sqlite3* db) : db_(db) {}
  bool Prepare(std::string& error);
  bool Finish(sqlite3_stmt* statement, std::string& error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace engine
