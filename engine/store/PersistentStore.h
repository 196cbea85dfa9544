#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/StoreValue.h"

namespace engine {

class StoreDatabase;

/// The progress store: int32, float and string values by case-sensitive key, kept on disk in
/// SQLite. Every Set is committed before it returns, so a normal exit, a crash or a killed
/// process keeps the last committed value. Reads come from an in-memory copy the store keeps
/// in step with every write, so they never touch the disk. A write the file refuses (another
/// program holding it longer than the busy wait, a full disk) stays in memory and is written
/// again after the next write that succeeds, and when the store closes.
///
/// A value is read only as the type it was written with: reading an int key holding a float
/// (or a string) gives the caller's default. Setting a key with another type replaces it.
///
/// Main thread only: nothing here takes a lock. Work from other threads (ads callbacks) goes
/// through the main-thread job queue first.
class PersistentStore {
 public:
  /// The store's file name inside the data folder.
  static constexpr const char* kFileName = "progress.db";

  /// The store in the given file, created when missing. A file that is not a readable store
  /// (damaged, not a database, another program's database) is moved aside, as it was found, to
  /// "<name>.corrupt-YYYYMMDD-HHMMSS"; an error is logged and a fresh store is started in its
  /// place; the old file is never deleted. When the
  /// file cannot be opened at all (no permission, a folder in the way), the error is logged and
  /// the store lives in memory for this run. A store that can be read but not written (a
  /// read-only file or folder) keeps its values for the run and says once that progress is
  /// not saved.
  static std::unique_ptr<PersistentStore> OpenFile(const std::string& path);
  /// The values of the store in the given file, for a run that must not write it (another
  /// copy of the game owns the folder): the file is never changed nor moved. Logs once that
  /// progress is not saved, with `reason`.
  static std::unique_ptr<PersistentStore> OpenFileReadOnly(const std::string& path, std::string_view reason);
  /// A store that lives only as long as the object (tests).
  static std::unique_ptr<PersistentStore> InMemory();

  /// The current runtime's store; fails the current callback when none is registered.
  static PersistentStore& Current();
  /// The current runtime's store, or nullptr.
  static PersistentStore* Find();

  ~PersistentStore();
  PersistentStore(const PersistentStore&) = delete;
  PersistentStore& operator=(const PersistentStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  /// True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Reads the int (or `defaultValue`), adds `delta` in 64 bits, stores the result held to the
  /// int32 range and returns it. Balances use this so that they stop at the limit instead of
  /// wrapping negative.
  int AddIntSaturating(std::string_view key, std::int64_t delta, int defaultValue = 0);
  /// Takes `price` off the int balance when it covers it (a missing balance counts as
  /// `defaultBalance`). False, and nothing written, when the balance is short or the price is
  /// negative.
  bool TrySpend(std::string_view key, int price, int defaultBalance = 0);

  /// Runs `changes` as one commit: the writes inside reach the disk together or not at all,
  /// so a purchase killed half way neither charges without granting nor grants for free.
  /// When `changes` returns false or throws, or the commit fails, every write inside is
  /// undone, in memory as on disk, and false is returned (a throw is passed on). A nested
  /// call joins the outer commit; undoing it undoes only its own writes. Main thread only.
  bool Atomically(const std::function<bool()>& changes);

  /// False when the store could not reach its file and keeps values in memory only.
  bool IsFileBacked() const { return fileBacked_; }
  /// True when the values came from a file that this run does not write.
  bool IsReadOnly() const { return readOnly_; }
  std::size_t KeyCount() const { return values_.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  PersistentStore(std::unique_ptr<StoreDatabase> database, bool fileBacked);
  static std::unique_ptr<PersistentStore> OpenMemory();
  void Write(std::string_view key, StoreValue value);
  void ReportWrite(bool ok, const std::string& error);
  // After a write of `key` (empty: every key) reached the disk or failed. A refused change is
  // kept and written again after the next write that succeeds and when the store closes, so
  // a store that another program holds busy for a while loses nothing.
  void Track(std::string_view key, bool ok, const std::string& error);
  void RetryUnsaved();
  // Keeps a key's value before its first change inside a transaction.
  void Remember(std::string_view key);
  // Puts back every value changed since undo entry `mark`; the disk follows unless the whole
  // transaction is being rolled back there anyway.
  void UndoTo(std::size_t mark, bool rewriteDisk);

  struct UndoEntry {
    std::string key;
    std::optional<StoreValue> previous;
  };

  std::unique_ptr<StoreDatabase> database_;
  std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>> values_;
  bool fileBacked_ = false;
  bool readOnly_ = false;
  bool writeFailing_ = false;  // one log line per run of failed writes, not one per write
  int transactionDepth_ = 0;
  bool transactionBroken_ = false;  // a write inside failed: the commit must not go ahead
  std::vector<UndoEntry> undo_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose last change the disk refused
  bool unsavedDeleteAll_ = false;
};

}  // namespace engine
