#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 2000;

bool IsUnreadable(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int code) {
  return std::string(sqlite3_errstr(code)) + (db != nullptr ? std::string(" (") + sqlite3_errmsg(db) + ")" : "");
}

// Runs a statement that returns at most one text column; `firstText` gets that text.
int RunSql(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (firstText != nullptr && firstText->empty()) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      if (text != nullptr) *firstText = reinterpret_cast<const char*>(text);
    }
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

float StoredFloat(double value) {
  // Out-of-range doubles (a hand-edited file) become infinities instead of undefined casts.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

std::int32_t StoredInt(sqlite3_int64 value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

int LoadRows(sqlite3* db, const StoreDatabase::RowSink& sink, int& skipped) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM store", -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(statement, 0);
    const int keyBytes = sqlite3_column_bytes(statement, 0);
    if (keyText == nullptr) {
      ++skipped;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<std::size_t>(keyBytes));
    switch (sqlite3_column_int(statement, 1)) {
      case 0:
        sink(std::move(key), StoredInt(sqlite3_column_int64(statement, 2)));
        break;
      case 1:
        // SQLite keeps a NaN as NULL.
        sink(std::move(key), sqlite3_column_type(statement, 2) == SQLITE_NULL
                                 ? std::numeric_limits<float>::quiet_NaN()
                                 : StoredFloat(sqlite3_column_double(statement, 2)));
        break;
      case 2: {
        const unsigned char* text = sqlite3_column_text(statement, 2);
        const int bytes = sqlite3_column_bytes(statement, 2);
        sink(std::move(key), std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                                         static_cast<std::size_t>(bytes)));
        break;
      }
      default:
        ++skipped;
    }
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

StoreDatabase::OpenResult StoreDatabase::Open(const std::string& path, const RowSink& sink) {
  OpenResult result;
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int failedCode, const std::string& what) {
    result.status = IsUnreadable(failedCode) ? OpenStatus::Unreadable : OpenStatus::Failed;
    result.error = what + ": " + Describe(db, failedCode);
    sqlite3_close(db);
    return std::move(result);
  };
  if (code != SQLITE_OK) return fail(code, "open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  const bool inMemory = path == ":memory:";
  // The journal mode is the first read of the file, so a file that is not a database fails here.
  std::string mode;
  if ((code = RunSql(db, inMemory ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) {
    return fail(code, "journal mode");
  }
  if (!inMemory && mode != "wal") Log::Warning("progress store: journal mode is " + mode + ", not wal");
  // NORMAL under WAL: a crash of the game never loses a commit; a power cut may lose the last
  // few, but never leaves a damaged store.
  if ((code = RunSql(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(code, "synchronous");
  std::string check;
  if ((code = RunSql(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(code, "integrity check");
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check");
  code = RunSql(db,
                "CREATE TABLE IF NOT EXISTS store ("
                "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
  if (code != SQLITE_OK) return fail(code, "create table");

  std::unique_ptr<StoreDatabase> database(new StoreDatabase(db));
  std::string error;
  if (!database->Prepare(error)) {
    // The table exists but does not take our statements: some other layout.
    result.status = OpenStatus::Unreadable;
    result.error = error;
    return result;  // the database object closes the connection
  }
  int skipped = 0;
  if ((code = LoadRows(db, sink, skipped)) != SQLITE_OK) {
    result.status = IsUnreadable(code) ? OpenStatus::Unreadable : OpenStatus::Failed;
    result.error = std::string("read: ") + sqlite3_errstr(code);
    return result;
  }
  if (skipped > 0) Log::Warning("progress store: skipped " + std::to_string(skipped) + " unreadable entries");
  result.status = OpenStatus::Ok;
  result.database = std::move(database);
  return result;
}

StoreDatabase::~StoreDatabase() {
  sqlite3_finalize(put_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  // Closing the last connection checkpoints the WAL into the main file.
  sqlite3_close(db_);
}

bool StoreDatabase::Prepare(std::string& error) {
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&put_,
       "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&remove_, "DELETE FROM store WHERE key = ?1"},
      {&removeAll_, "DELETE FROM store"},
  };
  for (const auto& s : statements) {
    const int code = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
    if (code != SQLITE_OK) {
      error = "prepare: " + Describe(db_, code);
      return false;
    }
  }
  return true;
}

bool StoreDatabase::Finish(sqlite3_stmt* statement, std::string& error) {
  // Outside a transaction, a finished step is a committed one.
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE) return true;
  error = Describe(db_, code);
  return false;
}

bool StoreDatabase::Put(std::string_view key, const StoreValue& value, std::string& error) {
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(put_, 2, static_cast<int>(value.index()));
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(put_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(put_, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return Finish(put_, error);
}

bool StoreDatabase::Remove(std::string_view key, std::string& error) {
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return Finish(remove_, error);
}

bool StoreDatabase::RemoveAll(std::string& error) { return Finish(removeAll_, error); }

}  // namespace engine
