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
/// synchronous=NORMAL, every write its own committed transaction. Knows nothing of caching.
class StoreDatabase {
 public:
  enum class OpenStatus {
    Ok,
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
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  /// Each returns false and sets `error` when SQLite refused the write.
  bool Put(std::string_view key, const StoreValue& value, std::string& error);
  bool Remove(std::string_view key, std::string& error);
  bool RemoveAll(std::string& error);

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
