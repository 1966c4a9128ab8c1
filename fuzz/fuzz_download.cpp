// libFuzzer target: any bytes read as the download list and as a downloaded
// results file for pools of every size. Reading must only ever give a list
// (of addresses the fetch takes as the log shows them),
// mismatches or a read error; winners that go into the pool are team slots
// of its bracket.
// fuzz-sources: src/core src/web/logic
// fuzz-libs: -lcurl
// fuzz-seeds: tests/fixtures
// fuzz-dict: fuzz/download.dict
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/bracket.h"
#include "core/prompts.h"
#include "web/logic/download.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  qb::DownloadList list = qb::ReadDownloadList(bytes);
  if (!list.headerFound && !list.choices.empty()) __builtin_trap();
  if (list.readError.empty() != (list.readErrorNumber == 0)) __builtin_trap();
  // What the list offers is fetched as the log shows it, and its description
  // can go into a pool file: no NUL in either, no control character in an address.
  for (const qb::DownloadChoice& c : list.choices) {
    if (c.description.find('\0') != std::string::npos) __builtin_trap();
    for (char ch : c.address)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) __builtin_trap();
  }

  qb::PoolState pool;
  qb::ScriptedPrompts prompts;
  pool.Pool.NumTeams = static_cast<int16_t>(4 + (size ? data[0] % 61 : 0));
  qb::SetupBracketFromParameters(pool, prompts);
  for (int n = 1; n <= pool.NumSlots; ++n) {
    pool.Teams[n].Name = "Team " + std::to_string(n);
    pool.Teams[n].Seed = static_cast<int16_t>(n % 17);
  }
  const bool compare = size % 2 == 0;
  qb::DownloadedResults r = qb::ReadDownloadedResults(bytes, pool, compare);
  // The bracket's size is named only to explain a file that does not fit.
  if (!r.sizeMismatchLine.empty()) {
    if (r.sizeMismatchLine.rfind("\r\nMismatch on bracket size:  Results file has ", 0) != 0)
      __builtin_trap();
    if (!r.readError && r.mismatchLines.empty()) __builtin_trap();
  }
  if (r.readError) {
    if (qb::DownloadReadErrorMessage(r).empty()) __builtin_trap();
    return 0;
  }
  if (r.mismatchLines.size() > static_cast<size_t>(pool.NumSlots)) __builtin_trap();
  if (!compare && !r.mismatchLines.empty()) __builtin_trap();
  if (!r.hasWinners) return 0;
  qb::MergeDownloadedResults(pool, r);
  for (int g = 1; g <= pool.NumGames; ++g)
    if (pool.Pool.Results[g] < 0 || pool.Pool.Results[g] > pool.NumSlots) __builtin_trap();
  return 0;
}
