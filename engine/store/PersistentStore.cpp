/*
 * Keeps typed values by key in memory and mirrors each change to a database when one is open.
 * Reads use values_ alone, which is filled at opening; a change goes to values_ first and then to
 * disk. A change the disk refuses outside a transaction is noted in unsaved_ or unsavedDeleteAll_
 * and written again after a later success. Atomically pairs one disk transaction with undo_, a log
 * of earlier values that puts the memory back when the set is abandoned. With database_ null the
 * same calls work on memory only.
 */
#include "engine/store/PersistentStore.h"

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/store/StoreDatabase.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves the store and the journal files SQLite keeps beside it out of the way, under one new
// name so they stay together. Returns the new file name, or an empty string when it failed.
std::string MoveAside(const fs::path& file) {
  std::string base = file.string() + ".corrupt-" + Timestamp();
  std::string target = base;
  std::error_code ec;
  // The timestamp has whole seconds, so a second move within one second needs the counter: -1,
  // then -2. A leftover -wal also rules a name out, since SQLite would pair it with the store
  // moved there.
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  fs::rename(file, target, ec);
  if (ec) return {};
  // A journal left under the old name would be taken for that of the fresh store opened at the
  // same path.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path side = file.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
  }
  return fs::path(target).filename().string();
}

}  // namespace

PersistentStore::PersistentStore(std::unique_ptr<StoreDatabase> database, bool fileBacked)
    : database_(std::move(database)), fileBacked_(fileBacked) {}

PersistentStore::~PersistentStore() {
  // A last try for changes a busy or full disk refused earlier.
  RetryUnsaved();
}

std::unique_ptr<PersistentStore> PersistentStore::OpenMemory() {
  std::unique_ptr<PersistentStore> store(new PersistentStore(nullptr, false));
  // A new in-memory database has no rows, so the loader has nothing to do. If even this fails,
  // database_ stays null and the store still works from values_.
  auto opened = StoreDatabase::Open(":memory:", [](std::string, StoreValue) {});
  store->database_ = std::move(opened.database);
  if (!store->database_) Log::Error("progress store: in-memory store failed: " + opened.error);
  return store;
}

std::unique_ptr<PersistentStore> PersistentStore::InMemory() { return OpenMemory(); }

// Returns a usable store whatever the file's state. A good file keeps its database open; a
// read-only one gives its values but no database; an unreadable one is moved aside and opened
// anew; other failures end in an empty in-memory store.
std::unique_ptr<PersistentStore> PersistentStore::OpenFile(const std::string& path) {
  // Log lines name the file only, never the player's folders.
  const fs::path file(path);
  const std::string name = file.filename().string();
  std::unique_ptr<PersistentStore> store(new PersistentStore(nullptr, true));
  auto load = [&store](std::string key, StoreValue value) { store->values_.insert_or_assign(std::move(key), std::move(value)); };

  auto opened = StoreDatabase::Open(path, load);
  if (opened.status == StoreDatabase::OpenStatus::Unreadable) {
    // The load may have delivered some rows before it failed, and they must not mix with the fresh
    // store.
    store->values_.clear();
    const std::string movedTo = MoveAside(file);
    if (movedTo.empty()) {
      Log::Error("progress store: " + name + " cannot be read (" + opened.error +
                 ") and could not be moved aside; progress is kept in memory only for this run");
      return OpenMemory();
    }
    Log::Error("progress store: " + name + " cannot be read (" + opened.error + "); it was moved to " + movedTo +
               " and a fresh store was started");
    // Tried once more only: if this open reports Unreadable too, the checks below end in the
    // in-memory store instead of moving files again.
    opened = StoreDatabase::Open(path, load);
  }
  if (opened.status == StoreDatabase::OpenStatus::ReadOnly) {
    Log::Warning("progress store: " + name + " can be read but not written (" + opened.error +
                 "); progress is not saved this run");
    // The loaded values stay, but database_ is left null, so later writes change memory only.
    store->fileBacked_ = false;
    store->readOnly_ = true;
    return store;
  }
  if (opened.status != StoreDatabase::OpenStatus::Ok) {
    Log::Error("progress store: " + name + " cannot be opened (" + opened.error +
               "); progress is kept in memory only for this run");
    return OpenMemory();
  }
  store->database_ = std::move(opened.database);
  return store;
}

std::unique_ptr<PersistentStore> PersistentStore::OpenFileReadOnly(const std::string& path, std::string_view reason) {
  const std::string name = fs::path(path).filename().string();
  std::unique_ptr<PersistentStore> store(new PersistentStore(nullptr, false));
  store->readOnly_ = true;
  auto load = [&store](std::string key, StoreValue value) {
    store->values_.insert_or_assign(std::move(key), std::move(value));
  };
  // Loads the values without keeping a database, so nothing this store does later reaches the
  // file.
  const auto read = StoreDatabase::Read(path, load);
  if (read.status != StoreDatabase::OpenStatus::Ok) {
    // Not ours to move aside: the copy that owns the folder decides about its file.
    store->values_.clear();
    Log::Warning("progress store: " + std::string(reason) + ", and " + name + " cannot be read (" + read.error +
                 "); the run starts from a fresh store and progress is not saved");
    return store;
  }
  Log::Warning("progress store: " + std::string(reason) + "; progress is not saved this run");
  return store;
}

PersistentStore& PersistentStore::Current() {
  PersistentStore* store = Find();
  if (store == nullptr) Fail("no persistent store is registered");
  return *store;
}

PersistentStore* PersistentStore::Find() {
  if (!Runtime::HasCurrent()) return nullptr;
  return Runtime::Current().GetServices().Get<PersistentStore>();
}

int PersistentStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value of another type counts as missing and is not converted: a key holding the float 3.0
  // gives defaultValue here. GetFloat and GetString follow the same rule.
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float PersistentStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

void PersistentStore::SetInt(std::string_view key, int value) { Write(key, std::int32_t{value}); }
void PersistentStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PersistentStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool PersistentStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PersistentStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // Must come before the erase, because it copies the value still held in values_.
  Remember(key);
  values_.erase(it);
  std::string error;
  if (database_) Track(key, database_->Remove(key, error), error);
}

void PersistentStore::DeleteAll() {
  // One undo entry per key, so an abandoned transaction can bring the whole store back.
  if (transactionDepth_ > 0) {
    for (const auto& [key, value] : values_) Remember(key);
  }
  values_.clear();
  std::string error;
  if (!database_) return;
  const bool ok = database_->RemoveAll(error);
  // Wiping everything replaces the pending single-key retries; a refused wipe is itself pending,
  // as one flag. Inside a transaction both are left alone, since the commit may still fail.
  if (transactionDepth_ == 0) {
    unsaved_.clear();
    unsavedDeleteAll_ = !ok;
  }
  Track({}, ok, error);
}

// Adds in 64 bits and clamps to the 32-bit range instead of wrapping: 2,000,000,000 plus
// 500,000,000 is stored as 2,147,483,647. A missing key starts from defaultValue, and the result
// is written even when it equals the old value.
int PersistentStore::AddIntSaturating(std::string_view key, std::int64_t delta, int defaultValue) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int64_t current = GetInt(key, defaultValue);
  // Held to ±2^62 first so the 64-bit sum itself cannot overflow.
  const std::int64_t step = delta > (std::int64_t{1} << 62) ? (std::int64_t{1} << 62)
                            : delta < -(std::int64_t{1} << 62) ? -(std::int64_t{1} << 62)
                                                               : delta;
  const std::int64_t sum = current + step;
  const int result = static_cast<int>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
  SetInt(key, result);
  return result;
}

bool PersistentStore::TrySpend(std::string_view key, int price, int defaultBalance) {
  // A negative price would raise the balance, so it is refused.
  if (price < 0) return false;
  const int balance = GetInt(key, defaultBalance);
  if (balance < price) return false;
  // A price of 0 succeeds without a write, so a missing key stays missing. A price equal to the
  // balance is allowed and leaves 0.
  if (price > 0) SetInt(key, balance - price);
  return true;
}

void PersistentStore::Write(std::string_view key, StoreValue value) {
  // The copy in memory is updated even when the disk refuses the write, so the run stays
  // consistent with what the player saw; the failure is logged.
  Remember(key);
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  std::string error;
  if (database_) Track(key, database_->Put(key, it->second, error), error);
}

void PersistentStore::ReportWrite(bool ok, const std::string& error) {
  // Only the first of a row of failures is logged; the next success arms the message again.
  if (!ok && !writeFailing_) {
    Log::Error(transactionDepth_ > 0 || error.rfind("begin", 0) == 0 || error.rfind("commit", 0) == 0
                   ? "progress store: a set of changes could not be saved (" + error + "); none of them was made"
                   : "progress store: a change could not be saved (" + error +
                         "); it is kept and written again with the next change");
  }
  writeFailing_ = !ok;
  // One refused write spoils the set: the outermost Atomically then rolls back even if its changes
  // returned true.
  if (!ok && transactionDepth_ > 0) transactionBroken_ = true;
}

void PersistentStore::Track(std::string_view key, bool ok, const std::string& error) {
  ReportWrite(ok, error);
  // Inside a transaction the commit decides for all its writes together.
  if (transactionDepth_ > 0 || key.empty()) {
    if (ok && transactionDepth_ == 0) RetryUnsaved();
    return;
  }
  if (!ok) {
    // Only the key is noted. The retry reads the value held at that time, so several refused
    // writes to one key become a single write of the latest.
    unsaved_.emplace(key);
    return;
  }
  // This write already stored the newest state of the key, so its older retry is void.
  if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
  RetryUnsaved();
}

void PersistentStore::RetryUnsaved() {
  if (!database_ || (unsaved_.empty() && !unsavedDeleteAll_)) return;
  std::string error;
  if (unsavedDeleteAll_) {
    if (!database_->RemoveAll(error)) return ReportWrite(false, error);
    unsavedDeleteAll_ = false;
    // The delayed wipe also removes rows written since it was asked for, so every key now in
    // memory has to be written again.
    for (const auto& [key, value] : values_) unsaved_.insert(key);
  }
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    auto value = values_.find(*it);
    // A key no longer in memory was deleted after or by the refused change, so the disk row goes
    // too.
    const bool ok = value != values_.end() ? database_->Put(*it, value->second, error) : database_->Remove(*it, error);
    if (!ok) return ReportWrite(false, error);
    // Dropped one at a time, so a failure partway leaves just the remaining keys pending.
    it = unsaved_.erase(it);
  }
  writeFailing_ = false;
  Log::Info("progress store: the changes that could not be saved before are saved now");
}

void PersistentStore::Remember(std::string_view key) {
  if (transactionDepth_ == 0) return;
  auto it = values_.find(key);
  // Every change adds an entry, repeats included; an empty previous value means the key did not
  // exist.
  undo_.push_back({std::string(key), it != values_.end() ? std::optional<StoreValue>(it->second) : std::nullopt});
}

void PersistentStore::UndoTo(std::size_t mark, bool rewriteDisk) {
  std::string error;
  // Newest first, so the oldest value lands last: a key changed from 1 to 2 to 3 logged 1 and 2,
  // and goes back to 2, then to 1.
  while (undo_.size() > mark) {
    UndoEntry entry = std::move(undo_.back());
    undo_.pop_back();
    if (entry.previous) {
      values_.insert_or_assign(entry.key, *entry.previous);
      // Rewriting happens for a nested call, inside the outer transaction, so a refusal here also
      // keeps the outer one from committing.
      if (rewriteDisk && database_) ReportWrite(database_->Put(entry.key, *entry.previous, error), error);
    } else {
      values_.erase(entry.key);
      if (rewriteDisk && database_) ReportWrite(database_->Remove(entry.key, error), error);
    }
  }
}

// Nested calls share the outermost call's disk transaction. A nested call that returns false or
// throws undoes its own part, and the outer one may go on; the outermost commits or drops
// everything. False means that none of this call's changes remain in memory.
bool PersistentStore::Atomically(const std::function<bool()>& changes) {
  const bool outermost = transactionDepth_ == 0;
  std::string error;
  if (outermost) {
    transactionBroken_ = false;
    if (database_ && !database_->Begin(error)) {
      // Nothing is changed when the file cannot even take the transaction.
      ReportWrite(false, error);
      return false;
    }
  }
  const std::size_t mark = undo_.size();
  // The outermost call undoes in memory only: the disk drops the whole transaction itself.
  auto abandon = [&] {
    UndoTo(outermost ? 0 : mark, !outermost);
    if (outermost && database_) database_->Rollback();
  };
  ++transactionDepth_;
  bool done = false;
  try {
    done = changes();
  } catch (...) {
    --transactionDepth_;
    abandon();
    throw;
  }
  --transactionDepth_;
  if (!done) {
    abandon();
    return false;
  }
  // The nested entries stay in undo_, because the outer call may still fail and must then undo
  // them as well.
  if (!outermost) return true;
  bool committed = !transactionBroken_;
  if (committed && database_) {
    committed = database_->Commit(error);
    if (!committed) ReportWrite(false, error);
  }
  if (!committed) {
    abandon();
    return false;
  }
  writeFailing_ = false;
  // The commit stored the final state of each key still logged here, so earlier refused writes to
  // these keys need no retry.
  for (const UndoEntry& entry : undo_) {
    if (auto it = unsaved_.find(entry.key); it != unsaved_.end()) unsaved_.erase(it);
  }
  undo_.clear();
  // Runs after the commit with the depth back at 0, so these writes stand outside the finished
  // transaction.
  RetryUnsaved();
  return true;
}

}  // namespace engine
