/*
 * Shared helpers for standings analysis that bound entry, game and slot indexes by what the pool
 * actually holds, so later loops never index past its tables.
 */
#include "standings/logic/analysis_common.h"

#include <algorithm>
#include <string>

#include "core/bracket.h"

namespace qb {

int HeldEntryCount(const PoolState& s) {
  // Bounded by both HeldEntries and the pick table's width; a negative MaxEntry counts as 0.
  return std::min(HeldEntries(s), std::max(s.Picks.MaxEntry(), 0));
}

int HeldGameCount(const PoolState& s) {
  // NumGames is clamped to 0..min(kMaxGames, MaxGame).
  return std::clamp(static_cast<int>(s.NumGames), 0, std::min(kMaxGames, s.Picks.MaxGame()));
}

int32_t CountLiveEntries(const PoolState& s) {
  const int n = HeldEntryCount(s);
  int32_t live = 0;
  for (int e = 1; e <= n; ++e) live += IsLiveEntry(s, e);
  return live;
}

int PickedSlot(const PoolState& s, int game, int entry) {
  const int p = s.Picks(game, entry);
  // A pick outside 1..NumSlots or above kMaxSlots reads as slot 0.
  return p >= 1 && p <= s.NumSlots && p <= kMaxSlots ? p : 0;
}

const std::string& ParticipantName(const PoolState& s, int e) {
  static const std::string kNone;
  const int b = s.Entries[e].BettorIndex;
  // Bettor 0 and out-of-range indexes give the static empty name, so the returned reference is
  // always valid.
  return b > 0 && b < static_cast<int>(s.Bettors.size()) ? s.Bettors[b].Name : kNone;
}

std::string EntryCaption(const PoolState& s, int e) {
  return ParticipantName(s, e) + " #" + std::to_string(s.Entries[e].EntryNumber);
}

bool IsByeSlot(const TeamRecord& t) {
  return IsByeName(t.Name);
}

}  // namespace qb
