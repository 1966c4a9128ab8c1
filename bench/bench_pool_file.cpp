// Reading, scoring and writing a 64-team pool of 10,000 entries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "core/bracket.h"
#include "core/pool_file_reader.h"
#include "core/pool_file_writer.h"
#include "core/prompts.h"
#include "core/scoring.h"
#include "core/services.h"
#include "entries/logic/bettor_import.h"
#include "entries/logic/entry_import.h"

namespace qb {
namespace {

constexpr int kEntries = 10000;
constexpr int kBettors = 2500;

// A fixed time for the clock and for every written pool text, so the file each run writes comes
// out the same.
std::tm BenchNow() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 15;
  return t;
}

struct Services {
  RecordingPoolFileHost host;
  ScriptedPrompts prompts;
  FixedRandom random{0.5};
  FixedClock clock{BenchNow()};
  PoolFileServices svc{host, prompts, random, clock};
};

// Every entry picks a whole bracket; the first two rounds are played.
void MakeBigPool(PoolState& s, Services& services) {
  ClearPool(s);
  PoolHeader& p = s.Pool;
  p.PoolId = 4242;
  p.PoolName = "Company bracket";
  p.NumTeams = 64;
  p.CostPerEntry = Currency::FromDouble(10);
  p.TiebreakerType = "Points Final Game - Both Teams";
  for (int r = 1; r <= 6; ++r) {
    // Points double each round: round 1 is worth 1, round 3 is worth 4 and round 6 is worth 32.
    p.RoundPoints[r] = static_cast<float>(1 << (r - 1));
    p.SeedMethod[r] = r == 1 ? 1 : 4;
    p.SeedFactor[r] = 0.5f;
  }
  p.PayoutPct[1] = 60;
  p.PayoutPct[2] = 30;
  p.PayoutPct[3] = 10;
  for (int n = 1; n <= 64; ++n) {
    s.Teams[n].Number = static_cast<int16_t>(n);
    s.Teams[n].Name = "Team " + std::to_string(n);
    // Seeds run 1 to 16 four times over: team 16 has seed 16, team 17 has seed 1 and team 64 has
    // seed 16.
    s.Teams[n].Seed = static_cast<int16_t>((n - 1) % 16 + 1);
  }
  SetupBracketFromParameters(s, services.prompts);
  // A fixed seed makes every call build the same pool. The one generator state is shared by the
  // results and by all the entries, so each entry gets a different bracket.
  uint32_t state = 12345;
  auto coin = [&] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 1;
  };
  // Round-1 feeders are team slots. Later feeders are game numbers, looked up in w for that game's
  // pick. This relies on each feeder game being numbered before the game it feeds; a
  // later-numbered feeder would still read 0.
  auto playBracket = [&](auto pickOf) {
    std::array<int16_t, kMaxGames + 1> w{};
    for (int g = 1; g <= s.NumGames; ++g) {
      int a = s.Games[g].Feeder1, b = s.Games[g].Feeder2;
      if (s.GameRound[g] > 1) a = w[a], b = w[b];
      w[g] = static_cast<int16_t>(coin() ? a : b);
      pickOf(g, w[g]);
    }
  };
  // Only the games of rounds 1 and 2 get a result; every later game is left at 0.
  playBracket([&](int g, int16_t team) { p.Results[g] = g <= s.RoundEnd[2] ? team : 0; });
  s.NumBettors = kBettors;
  // Records are 1-based, so index 0 is an unused slot.
  s.Bettors.assign(kBettors + 1, BettorRecord{});
  for (int b = 1; b <= kBettors; ++b) {
    s.Bettors[b].Name = "Participant " + std::to_string(b);
    s.Bettors[b].EMail = "p" + std::to_string(b) + "@example.com";
  }
  s.NumEntries = kEntries;
  s.Entries.assign(kEntries + 1, EntryRecord{});
  s.Picks.Resize(s.NumGames + 1, kEntries + 1);
  for (int e = 1; e <= kEntries; ++e) {
    // Participants cycle every 2,500 entries. Entry 1 and entry 2501 both belong to participant 1,
    // as its entry numbers 1 and 2, so each participant ends up with four entries.
    s.Entries[e].BettorIndex = static_cast<int16_t>((e - 1) % kBettors + 1);
    s.Entries[e].EntryNumber = static_cast<int16_t>((e - 1) / kBettors + 1);
    // Tiebreakers range from 100 to 159.
    s.Entries[e].Tiebreaker = static_cast<float>(100 + e % 60);
    playBracket([&](int g, int16_t team) { s.Picks(g, e) = team; });
  }
}

const std::string& BigPoolText() {
  // Built once, on the first call, and shared by the read and import benchmarks. Each benchmark
  // calls this before its timed loop, so the build is never timed.
  static const std::string text = [] {
    PoolState s;
    Services services;
    MakeBigPool(s, services);
    return PoolFileText(s, PoolFileLayout::Full, BenchNow());
  }();
  return text;
}

void BM_ReadPoolFile(benchmark::State& state) {
  const std::string& text = BigPoolText();
  Services services;
  for (auto _ : state) {
    PoolState s;
    // A fresh state each iteration, so the path is set again each time.
    s.PoolFilePath = "/pools/Company.qbp";
    // As the open reads it: from the bytes the file was read into.
    if (!ReadPoolFile(s, std::string_view(text), services.svc))
      state.SkipWithError("the pool did not read");
    benchmark::DoNotOptimize(s.NumEntries);
  }
  // Reports throughput as the size of the text times the number of reads.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadPoolFile)->Unit(benchmark::kMillisecond);

void BM_ScoreAllEntries(benchmark::State& state) {
  PoolState s;
  Services services;
  MakeBigPool(s, services);
  for (auto _ : state) {
    ScoreAllEntries(s);
    // Keeps the scoring from being optimised away.
    benchmark::DoNotOptimize(s.Entries[kEntries].Points);
  }
}
BENCHMARK(BM_ScoreAllEntries)->Unit(benchmark::kMillisecond);

void BM_WritePoolFile(benchmark::State& state) {
  PoolState s;
  Services services;
  MakeBigPool(s, services);
  for (auto _ : state) {
    std::string text = PoolFileText(s, PoolFileLayout::Full, BenchNow());
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WritePoolFile)->Unit(benchmark::kMillisecond);

// The whole save on disk: the new file flushed, the backup, the rename.
void BM_SaveFile1N(benchmark::State& state) {
  PoolState s;
  Services services;
  MakeBigPool(s, services);
  // The folder is named after the process, so benchmark processes running at the same time do not
  // save into the same folder.
  auto dir = std::filesystem::temp_directory_path() / ("qb-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  s.PoolFilePath = (dir / "Company.qbp").string();
  for (auto _ : state) {
    // Every iteration saves to the same path, so from the second iteration on a file from the
    // previous save is already there.
    if (!SaveFile1N(s, s.PoolFilePath, true, services.svc)) state.SkipWithError("save failed");
  }
  // Removed only after the timed loop.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFile1N)->Unit(benchmark::kMillisecond);

// Bringing the 10,000 entries into a pool of the same bracket without them:
// the read, the rows, the participants' rows and both applies. It should cost
// about what opening the file costs.
void BM_ImportEntries(benchmark::State& state) {
  const std::string& text = BigPoolText();
  PoolState empty;
  Services services;
  MakeBigPool(empty, services);
  // Same bracket and results as the big pool, but with no entries and no participants. Only index
  // 0 plus one slot are kept, and the picks are cut to a single column.
  empty.NumEntries = 0;
  empty.Entries.assign(2, EntryRecord{});
  empty.NumBettors = 0;
  empty.Bettors.assign(2, BettorRecord{});
  empty.Picks.Resize(empty.NumGames + 1, 1);
  for (auto _ : state) {
    // Copied each iteration, so every import starts from the empty pool.
    PoolState s = empty;
    s.ImportFileList = {"Company.qbp"};
    if (!ReadImportBytes(s, text, "Company.qbp", services.prompts))
      state.SkipWithError("the file did not read");
    std::vector<ImportEntryRow> rows = FillImportRows(s);
    MarkImportParticipants(s, rows);
    ApplyBettorRows(s, FillBettorRows(s));
    // Every one of the 10,000 entries must be stored as new. If any is missing, the run is marked
    // as an error.
    if (ApplyImportRows(s, rows) != kEntries) state.SkipWithError("entries missing");
    benchmark::DoNotOptimize(s.NumEntries);
  }
}
BENCHMARK(BM_ImportEntries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb
