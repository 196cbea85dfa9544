// Progress store costs: a committed write to the WAL-backed file, and a cached read (goal: a
// read well under a microsecond, since game code reads keys every frame).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PersistentStore.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temp folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "ironfold-bench-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern's own buffer, so after a successful call pattern
    // holds the path of the new folder.
    folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : fs::temp_directory_path().string();
    store_ = engine::PersistentStore::OpenFile((fs::path(folder_) / "progress.db").string());
    // Seeds Player0 to Player199, each holding its own number, so the reads below find stored keys
    // instead of falling back to their defaults.
    for (int i = 0; i < 200; ++i) {
      keys_.push_back("Player" + std::to_string(i));
      store_->SetInt(keys_.back(), i);
    }
    store_->SetString("PlayerName", "Ironfold");
  }
  ~BenchStore() {
    // The store goes before its folder: left to the member destructors, it would outlive the
    // remove_all below.
    store_.reset();
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  engine::PersistentStore& Store() { return *store_; }
  // The index wraps around the 200 keys, so a benchmark's counter can grow freely: 205 gives
  // Player5.
  const std::string& Key(std::size_t i) const { return keys_[i % keys_.size()]; }

 private:
  std::string folder_;
  std::unique_ptr<engine::PersistentStore> store_;
  std::vector<std::string> keys_;
};

void BM_StoreWriteFile(benchmark::State& state) {
  BenchStore bench;
  std::size_t i = 0;
  for (auto _ : state) {
    bench.Store().SetInt(bench.Key(i), static_cast<int>(i));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWriteFile);

void BM_StoreAddSaturatingFile(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state) benchmark::DoNotOptimize(bench.Store().AddIntSaturating("CashEarned", 100));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreAddSaturatingFile);

void BM_StoreReadIntCached(benchmark::State& state) {
  BenchStore bench;
  std::size_t i = 0;
  for (auto _ : state) {
    // The modulo in Key is timed along with the read; the literal-key case below leaves it out.
    benchmark::DoNotOptimize(bench.Store().GetInt(bench.Key(i), 0));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreReadIntCached);

void BM_StoreReadLiteralKeyCached(benchmark::State& state) {
  BenchStore bench;
  // Player117 is among the seeded keys, so this reads a stored value.
  for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("Player117", 0));
}
BENCHMARK(BM_StoreReadLiteralKeyCached);

void BM_StoreReadStringCached(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetString("PlayerName", ""));
}
BENCHMARK(BM_StoreReadStringCached);

}  // namespace
