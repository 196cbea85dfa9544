#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 2000;

bool IsUnreadable(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  // The connection's message belongs to its last call, which may have gone well.
  if (db != nullptr && sqlite3_extended_errcode(db) != SQLITE_OK) {
    const std::string detail = sqlite3_errmsg(db);
    if (detail != text) text += " (" + detail + ")";
  }
  return text;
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

namespace {

enum class FileKind { Missing, Fresh, Ours, NotOurs, Unreadable, Failed };

struct Probe {
  FileKind kind = FileKind::Failed;
  std::string error;
};

bool IsReadOnlyKind(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_AUTH || primary == SQLITE_IOERR;
}

// "file:" URI of a path, for the immutable read of a store in a folder nothing may be
// written to (a store in WAL mode needs its index file beside it otherwise).
std::string ImmutableUri(const std::string& path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri + "?immutable=1";
}

// The integrity check's report, its first lines joined ("ok" for a sound file).
int QuickCheck(sqlite3* db, std::string& report) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(8)", -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (!report.empty()) report += "; ";
    // One log line: the report's own line breaks become separators.
    for (const char* c = text != nullptr ? reinterpret_cast<const char*>(text) : ""; *c != '\0'; ++c) {
      if (*c == '\n') {
        report += "; ";
      } else {
        report += *c;
      }
    }
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The file's own tables, with their columns: ours is exactly store(key, type, value).
FileKind Classify(sqlite3* db, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                -1, &statement, nullptr);
  if (code != SQLITE_OK) {
    error = "schema: " + Describe(db, code);
    return IsUnreadable(code) ? FileKind::Unreadable : FileKind::Failed;
  }
  std::string objects;
  int count = 0;
  bool storeTable = false;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const std::string t = type != nullptr ? type : "";
    const std::string n = name != nullptr ? name : "";
    if (t == "table" && n == "store") storeTable = true;
    objects += (count++ == 0 ? "" : ", ") + t + " " + n;
  }
  sqlite3_finalize(statement);
  if (code != SQLITE_DONE) {
    error = "schema: " + Describe(db, code);
    return IsUnreadable(code) ? FileKind::Unreadable : FileKind::Failed;
  }
  if (count == 0) return FileKind::Fresh;
  if (!storeTable || count != 1) {
    error = "not a progress store (holds " + objects + ")";
    return FileKind::NotOurs;
  }
  std::string columns;
  if ((code = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('store') ORDER BY cid", -1, &statement,
                                 nullptr)) != SQLITE_OK) {
    error = "schema: " + Describe(db, code);
    return FileKind::Failed;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    columns += (columns.empty() ? "" : ", ") + std::string(name != nullptr ? name : "");
  }
  sqlite3_finalize(statement);
  if (columns != "key, type, value") {
    error = "not a progress store (its store table has the columns " + columns + ")";
    return FileKind::NotOurs;
  }
  return FileKind::Ours;
}

// Reads the checks and, for our own store, the rows, through a read-only connection: it
// neither switches the journal mode nor checkpoints on close, so the file stays as it was.
FileKind InspectWith(sqlite3* db, const std::string& path, const StoreDatabase::RowSink& sink, std::string& error) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::string check;
  int code = QuickCheck(db, check);
  if (code != SQLITE_OK) {
    error = "integrity check: " + Describe(db, code);
    return IsUnreadable(code) ? FileKind::Unreadable : FileKind::Failed;
  }
  if (check != "ok") {
    // SQLite's own words go to the info log; the store's error line says what it means.
    Log::Info("progress store: integrity check of " + FileName(path) + " reports: " + check);
    error = "failed its integrity check";
    return FileKind::Unreadable;
  }
  const FileKind kind = Classify(db, error);
  if (kind != FileKind::Ours) return kind;
  int skipped = 0;
  if ((code = LoadRows(db, sink, skipped)) != SQLITE_OK) {
    error = "read: " + Describe(db, code);
    return IsUnreadable(code) ? FileKind::Unreadable : FileKind::Failed;
  }
  if (skipped > 0) Log::Warning("progress store: skipped " + std::to_string(skipped) + " unreadable entries");
  return FileKind::Ours;
}

Probe Inspect(const std::string& path, const StoreDatabase::RowSink& sink) {
  Probe probe;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    probe.kind = ec ? FileKind::Failed : FileKind::Missing;
    if (ec) probe.error = "open: " + ec.message();
    return probe;
  }
  // A read-only look at a WAL-mode file may create its (empty) side files; those are ours
  // to remove again, so that a file moved aside goes alone, as it was found.
  const std::string wal = path + "-wal";
  const std::string shm = path + "-shm";
  const bool hadWal = std::filesystem::exists(wal, ec);
  const bool hadShm = std::filesystem::exists(shm, ec);
  struct SideFiles {
    const std::string& wal;
    const std::string& shm;
    bool hadWal, hadShm;
    ~SideFiles() {
      std::error_code e;
      if (!hadWal && std::filesystem::exists(wal, e) && std::filesystem::file_size(wal, e) == 0) {
        std::filesystem::remove(wal, e);
      }
      if (!hadShm && !std::filesystem::exists(wal, e)) std::filesystem::remove(shm, e);
    }
  } sideFiles{wal, shm, hadWal, hadShm};

  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (code != SQLITE_OK) {
    probe.kind = IsUnreadable(code) ? FileKind::Unreadable : FileKind::Failed;
    probe.error = "open: " + Describe(db, code);
    sqlite3_close(db);
    return probe;
  }
  probe.kind = InspectWith(db, path, sink, probe.error);
  sqlite3_close(db);
  if (probe.kind == FileKind::Failed) {
    // A store in WAL mode in a folder that cannot be written: read the file as it stands.
    std::string immutableError;
    code = sqlite3_open_v2(ImmutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK) {
      const FileKind kind = InspectWith(db, path, sink, immutableError);
      if (kind != FileKind::Failed) probe = {kind, immutableError};
    }
    sqlite3_close(db);
  }
  return probe;
}

StoreDatabase::OpenResult FromProbe(const Probe& probe) {
  StoreDatabase::OpenResult result;
  result.error = probe.error;
  switch (probe.kind) {
    case FileKind::NotOurs:
    case FileKind::Unreadable: result.status = StoreDatabase::OpenStatus::Unreadable; break;
    case FileKind::Failed: result.status = StoreDatabase::OpenStatus::Failed; break;
    default: result.status = StoreDatabase::OpenStatus::Ok; break;
  }
  return result;
}

}  // namespace

StoreDatabase::OpenResult StoreDatabase::Read(const std::string& path, const RowSink& sink) {
  return FromProbe(Inspect(path, sink));
}

StoreDatabase::OpenResult StoreDatabase::Open(const std::string& path, const RowSink& sink) {
  const bool inMemory = path == ":memory:";
  Probe probe;
  probe.kind = FileKind::Missing;
  if (!inMemory) {
    probe = Inspect(path, sink);
    if (probe.kind != FileKind::Missing && probe.kind != FileKind::Fresh && probe.kind != FileKind::Ours) {
      return FromProbe(probe);
    }
  }

  OpenResult result;
  sqlite3* db = nullptr;
  // Our rows are in memory by now: a store that cannot be written to is still shown.
  const bool rowsRead = probe.kind == FileKind::Ours;
  auto fail = [&](int failedCode, const std::string& what) {
    result.status = rowsRead || (probe.kind == FileKind::Fresh && IsReadOnlyKind(failedCode)) ? OpenStatus::ReadOnly
                                                                                               : OpenStatus::Failed;
    result.error = what + ": " + Describe(db, failedCode);
    sqlite3_close(db);
    return std::move(result);
  };
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(code, "open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (!inMemory && sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "open");

  std::string mode;
  if ((code = RunSql(db, inMemory ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) {
    return fail(code, "journal mode");
  }
  if (!inMemory && mode != "wal") Log::Warning("progress store: journal mode is " + mode + ", not wal");
  // NORMAL under WAL: a crash of the game never loses a commit; a power cut may lose the last
  // few, but never leaves a damaged store.
  if ((code = RunSql(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(code, "synchronous");
  code = RunSql(db,
                "CREATE TABLE IF NOT EXISTS store ("
                "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
  if (code != SQLITE_OK) return fail(code, "create table");

  std::unique_ptr<StoreDatabase> database(new StoreDatabase(db));
  std::string error;
  if (!database->Prepare(error)) {
    result.status = rowsRead ? OpenStatus::ReadOnly : OpenStatus::Failed;
    result.error = error;
    return result;  // the database object closes the connection
  }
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

bool StoreDatabase::Begin(std::string& error) {
  // IMMEDIATE takes the write lock now, waiting out another writer, so that the writes
  // inside cannot meet a busy file half way.
  const int code = RunSql(db_, "BEGIN IMMEDIATE");
  if (code == SQLITE_OK) return true;
  error = "begin: " + Describe(db_, code);
  return false;
}

bool StoreDatabase::Commit(std::string& error) {
  const int code = RunSql(db_, "COMMIT");
  if (code == SQLITE_OK) return true;
  error = "commit: " + Describe(db_, code);
  Rollback();
  return false;
}

void StoreDatabase::Rollback() {
  if (sqlite3_get_autocommit(db_) == 0) RunSql(db_, "ROLLBACK");
}

}  // namespace engine
