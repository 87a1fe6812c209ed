// Latency of one profile write and one profile read, beside a bare prepared SQLite write and
// SELECT on the same table in the same journal and sync mode; of one purchase saved as one change; and what the
// journal folding between frames adds to a frame. Each benchmark reports the median and the 99th
// percentile in microseconds per call (counters p50_us, p99_us), the folds also the longest.
// The files live in the system's temporary folder (TMPDIR): put it on the disk to be measured.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/ProfileChange.h"
#include "platform/store/ProfileCheckpointSystem.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/store/detail/SqliteStatements.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "haulway-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
}

double MicrosSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

constexpr int kWrites = 20000;
constexpr int kReads = 200000;   // per side
constexpr int kReadRound = 1000;

void BM_StoreWrite(benchmark::State& state) {
  BenchDir dir;
  hw::SqliteProfileStore store(dir / "profile.db");
  store.SetInt("level_current_reach", 3);
  std::vector<double> micros;
  micros.reserve(kWrites);
  int32_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(store.SetInt("coins", ++n));
    micros.push_back(MicrosSince(t0));
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_StoreWrite)->Iterations(kWrites);

// The same upsert through a bare connection set up as the store sets up its own.
void BM_RawSqliteWrite(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  sqlite3_exec(db,
               "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 4000;"
               "PRAGMA journal_mode = WAL;",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, hw::SqliteStatements::kCreateTable, nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v3(db, hw::SqliteStatements::kPutInt, -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
  const std::string key = "coins";
  std::vector<double> micros;
  micros.reserve(kWrites);
  int32_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put, 2, ++n);
    benchmark::DoNotOptimize(sqlite3_step(put));
    sqlite3_reset(put);
    micros.push_back(MicrosSince(t0));
  }
  sqlite3_finalize(put);
  sqlite3_close_v2(db);
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_RawSqliteWrite)->Iterations(kWrites);

// One read of one key among a garage's worth of others, per call: through the store, and as a
// bare prepared SELECT on a table with the same rows, taking turns in rounds so that a busy
// moment on the machine slows both alike. Each call is timed on its own; the clock's own cost
// (the median of two back-to-back readings) is reported beside it as clock_ns and not taken off.
void BM_ReadStoreAndRawSelect(benchmark::State& state) {
  BenchDir dir;
  hw::SqliteProfileStore store(dir / "profile.db");
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL;", nullptr,
               nullptr, nullptr);
  sqlite3_exec(db, hw::SqliteStatements::kCreateTable, nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v3(db, hw::SqliteStatements::kPutInt, -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
  auto rawPut = [&](const std::string& key, int value) {
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, value);
    sqlite3_step(put);
    sqlite3_reset(put);
  };
  for (int i = 0; i < 20; ++i) {
    std::string speed = "vehicle_" + std::to_string(i) + "_speed", price = speed + "_price";
    store.SetFloat(speed, 120.f);
    store.SetInt(price, 100);
    rawPut(price, 100);
  }
  sqlite3_finalize(put);
  sqlite3_stmt* get = nullptr;
  sqlite3_prepare_v3(db, hw::SqliteStatements::kGetOne, -1, SQLITE_PREPARE_PERSISTENT, &get, nullptr);
  const std::string key = "vehicle_7_speed_price";
  std::vector<double> storeUs, rawUs, clockUs;
  storeUs.reserve(kReads);
  rawUs.reserve(kReads);
  int64_t sum = 0;
  for (auto _ : state) {
    for (int round = 0; round < kReads / kReadRound; ++round) {
      for (int i = 0; i < kReadRound; ++i) {
        auto t0 = Clock::now();
        sum += store.GetInt(key, 0);
        storeUs.push_back(MicrosSince(t0));
      }
      for (int i = 0; i < kReadRound; ++i) {
        auto t0 = Clock::now();
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(get) == SQLITE_ROW) sum += sqlite3_column_int(get, 1);
        sqlite3_reset(get);
        rawUs.push_back(MicrosSince(t0));
      }
      for (int i = 0; i < kReadRound; ++i) clockUs.push_back(MicrosSince(Clock::now()));
    }
  }
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(get);
  sqlite3_close_v2(db);
  auto percentiles = [&](const char* who, std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * q))]; };
    state.counters[std::string(who) + "_p50_us"] = at(0.5);
    state.counters[std::string(who) + "_p99_us"] = at(0.99);
    state.counters[std::string(who) + "_p999_us"] = at(0.999);
  };
  percentiles("store", storeUs);
  percentiles("raw", rawUs);
  std::sort(clockUs.begin(), clockUs.end());
  state.counters["clock_ns"] = clockUs[clockUs.size() / 2] * 1000.0;
  state.counters["store_over_raw_p50"] = storeUs[storeUs.size() / 2] / rawUs[rawUs.size() / 2];
}
BENCHMARK(BM_ReadStoreAndRawSelect)->Iterations(1);

// An upgrade as the garage saves it: coins, stat, price and flag in one change.
void BM_PurchaseChange(benchmark::State& state) {
  BenchDir dir;
  hw::SqliteProfileStore store(dir / "profile.db");
  std::vector<double> micros;
  micros.reserve(kWrites);
  int32_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    hw::ProfileChange change(store);
    store.SetInt("coins", 100000 - ++n);
    store.SetFloat("vehicle_0_acceleration", static_cast<float>(n));
    store.SetInt("vehicle_0_acceleration_price", 150 + n);
    store.SetInt("vehicle_0_acceleration_upgraded", 1);
    benchmark::DoNotOptimize(change.Commit());
    micros.push_back(MicrosSince(t0));
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_PurchaseChange)->Iterations(kWrites);

// A long scene of saves, one purchase a frame, with the checkpoint system's step after each: the
// time the game's own part of a frame takes (the purchase's commit and the system's step), on the
// frames where a fold begins or may still run, beside the other frames. The rest of a frame (its
// drawing, 4 ms here) passes as a pause, so a fold on the worker has the time it has in the game.
// Arg 0: folds within the frame; arg 1: on the store's worker thread (the game's way).
void BM_JournalFoldInTheFrameLoop(benchmark::State& state) {
  BenchDir dir;
  hw::SqliteProfileStore store(dir / "profile.db");
  hw::Engine engine;
  const auto where = state.range(0) ? hw::ProfileCheckpointSystem::FoldOn::Worker
                                    : hw::ProfileCheckpointSystem::FoldOn::Frame;
  hw::ProfileCheckpointSystem checkpoints(engine, store, where);
  std::vector<double> folding, plain;
  int32_t n = 0;
  int foldsBefore = 0;
  bool beganLast = false;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      hw::ProfileChange change(store);
      store.SetInt("coins", 100000 - ++n);
      store.SetFloat("vehicle_" + std::to_string(n % 5) + "_speed", static_cast<float>(n));
      store.SetInt("vehicle_" + std::to_string(n % 5) + "_speed_price", 150 + n);
      change.Commit();
    }
    checkpoints.AfterUpdate();
    const double micros = MicrosSince(t0);
    // This frame began a fold, or the one before did (its fold may still be running).
    const bool began = checkpoints.folds() != foldsBefore;
    (began || beganLast ? folding : plain).push_back(micros);
    beganLast = began;
    foldsBefore = checkpoints.folds();
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    engine.RunFrames(1);
    state.ResumeTiming();
  }
  store.WaitForCheckpoint();
  state.counters["folds"] = static_cast<double>(checkpoints.folds());
  ReportPercentiles(state, folding);
  std::sort(plain.begin(), plain.end());
  if (!plain.empty()) {
    state.counters["plain_p50_us"] = plain[plain.size() / 2];
    state.counters["plain_p99_us"] = plain[plain.size() * 99 / 100];
  }
}
BENCHMARK(BM_JournalFoldInTheFrameLoop)->Arg(0)->Arg(1)->Iterations(1500);

}  // namespace
