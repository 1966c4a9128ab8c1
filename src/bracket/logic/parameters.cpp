/*
 * Turns the parameters dialog's typed text into bounded values, applies the team count and
 * dual-sided rules, and carries out the dialog's OK. RunParmsOk drives the store. It refuses a
 * team count outside 4..64 or bad amounts, then asks ConfirmChange, which asks only when the pool
 * holds entries and DiffersFromPool finds a change. StoreParameters then writes the header,
 * results are wiped when the slot count changes, and the bracket is set up again.
 * ComputePayoutFigures works apart from that path: it swaps in the typed cost per entry for the
 * duration of the call, so the pot reflects values not yet stored.
 */
#include "bracket/logic/parameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/bracket.h"
#include "core/payout.h"
#include "core/services.h"
#include "core/text_format.h"

namespace qb {

namespace {

constexpr double kMaxAmount = 100000000.0;
constexpr double kMaxPercent = 1000.0;

float ClampToSingle(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -kMax, kMax));
}

}  // namespace

Currency ReadAmount(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  std::string rest = text;
  // Only a "$" that is the first non-blank character is stripped, so "  $12.50" reads as 12.50;
  // text with no non-blank character is passed on as it is.
  if (i != std::string::npos && text[i] == '$') rest = text.substr(i + 1);
  double v = std::clamp(BoxNumber(rest), -kMaxAmount, kMaxAmount);
  return Currency::FromDouble(v);
}

float ReadPercent(const std::string& text) {
  return static_cast<float>(std::clamp(BoxNumber(text), -kMaxPercent, kMaxPercent));
}

float ReadSingle(const std::string& text) { return ClampToSingle(BoxNumber(text)); }

int16_t TeamCountOf(double value) {
  double v = std::clamp(value, -32768.0, 32767.0);
  // nearbyint uses the current rounding mode, which by default rounds halves to even, so 7.5 gives
  // 8 and 6.5 gives 6.
  return static_cast<int16_t>(std::nearbyint(v));
}

// Takes a double so a fractional count is judged as typed; 8.5 falls in no range and gives 0.
int RoundsForTeamCount(double teams) {
  if (teams == 4) return 2;
  if (teams >= 5 && teams <= 8) return 3;
  if (teams >= 9 && teams <= 16) return 4;
  if (teams >= 17 && teams <= 32) return 5;
  if (teams >= 33 && teams <= 64) return 6;
  return 0;
}

int SlotsForTeamCount(int teams) {
  int rounds = RoundsForTeamCount(teams);
  // Slots are 2 to the power of the rounds, so 12 teams give 4 rounds and 16 slots.
  return rounds == 0 ? 0 : 1 << rounds;
}

DualSidedChange DualSidedForTeamCount(double teams, bool textChanged) {
  // Dual-sided is cleared below 8 teams. Above 31 it is set only when the box's text changed, so
  // leaving the box untouched keeps the user's choice. From 8 to 31 it is always kept.
  if (teams < 8) return DualSidedChange::Clear;
  if (teams > 31 && textChanged) return DualSidedChange::Set;
  return DualSidedChange::Keep;
}

bool DualSidedAllowed(double teams) { return teams >= 5; }

PayoutFigures ComputePayoutFigures(PoolState& s, const std::array<float, kPayoutPlaces + 1>& pct,
                                   Currency holdback, int rounding, Currency costPerEntry) {
  // The pot is counted from the pool's entries at the cost being typed; the
  // stored cost is put back whatever happens.
  struct CostSwap {
    PoolState& s;
    Currency stored;
    ~CostSwap() { s.Pool.CostPerEntry = stored; }
  } swap{s, s.Pool.CostPerEntry};
  s.Pool.CostPerEntry = costPerEntry;

  PayoutFigures f;
  f.Pot = ComputePot(s);
  ComputePrizePool(s, pct, f.Amounts, holdback, rounding);
  Currency paid;
  float pctLeft = 100;
  // Index 0 is summed along with every place, so both unallocated figures cover all kPayoutPlaces
  // + 1 entries.
  for (int i = 0; i <= kPayoutPlaces; ++i) {
    paid += f.Amounts[i];
    pctLeft -= pct[i];
  }
  f.TotalUnallocated = f.Pot - paid;
  // Single-precision sums such as 33.3 + 33.3 + 33.4 miss 100 by a hair.
  f.PctUnallocated = std::round(static_cast<double>(pctLeft) * 10000.0) / 10000.0;
  if (f.PctUnallocated == 0) f.PctUnallocated = 0;  // no "-0"
  return f;
}

bool DiffersFromPool(const ParmsEdit& e, const PoolState& s) {
  const PoolHeader& p = s.Pool;
  if (e.CostPerEntry != p.CostPerEntry) return true;
  if (e.Teams != p.NumTeams) return true;
  if (e.PoolName != p.PoolName) return true;
  for (int i = 0; i <= kPayoutPlaces; ++i) {
    if (e.PayoutPct[i] != p.PayoutPct[i]) return true;
    if (e.PayoutAmt[i] != s.PayoutAmt[i]) return true;
  }
  if (e.HoldbackAmt != p.HoldbackAmt) return true;
  if (e.PayoutRounding != p.PayoutRounding) return true;
  for (int r = 1; r <= kMaxRounds; ++r) {
    if (e.SeedFactor[r] != p.SeedFactor[r]) return true;
    // The header keeps the seed method as a float while the dialog keeps the chosen item as an
    // int, so it is cast before comparing.
    if (static_cast<float>(e.SeedMethod[r]) != p.SeedMethod[r]) return true;
  }
  if (e.TiebreakerUsed != p.TiebreakerUsed) return true;
  if (e.TiebreakerType != p.TiebreakerType) return true;
  for (int r = 1; r <= kMaxRounds; ++r) {
    if (e.RoundPoints[r] != p.RoundPoints[r]) return true;
  }
  if (e.RoundByRound != p.RoundByRound) return true;
  if (e.RePair != p.RePair) return true;
  return false;
}

MsgAnswer ConfirmChange(PoolState& s, Prompts& prompts, const ParmsEdit& e,
                        MsgAnswer previous) {
  // With no entries there is nothing to warn about, so the dialog's previous answer passes through
  // unchanged.
  if (s.NumEntries < 1) return previous;
  if (!DiffersFromPool(e, s)) return MsgAnswer::Yes;
  prompts.Beep();
  return prompts.Ask(kEntriesWarning, MsgButtons::YesNoCancel, MsgIcon::Exclamation);
}

void StoreParameters(PoolState& s, const ParmsEdit& e) {
  PoolHeader& p = s.Pool;
  p.CostPerEntry = e.CostPerEntry;
  // The value is rounded and clamped to 16 bits, so 12.6 is stored as 13.
  p.NumTeams = TeamCountOf(e.Teams);
  p.PoolName = e.PoolName;
  for (int i = 0; i <= kPayoutPlaces; ++i) {
    p.PayoutPct[i] = e.PayoutPct[i];
    s.PayoutAmt[i] = e.PayoutAmt[i];
  }
  p.HoldbackAmt = e.HoldbackAmt;
  p.PayoutRounding = e.PayoutRounding;
  p.TiebreakerUsed = e.TiebreakerUsed;
  p.TiebreakerType = e.TiebreakerType;
  for (int r = 1; r <= kMaxRounds; ++r) {
    p.RoundPoints[r] = e.RoundPoints[r];
    p.SeedFactor[r] = e.SeedFactor[r];
    // A -1 method means no item is chosen, and the stored method is left as it was.
    if (e.SeedMethod[r] >= 0) p.SeedMethod[r] = static_cast<float>(e.SeedMethod[r]);
  }
  // DiffersFromPool ignores dual-sided, so changing only this value never raises the entries
  // warning.
  p.DualSided = e.DualSided;
  p.RoundByRound = e.RoundByRound;
  p.RePair = e.RePair;
}

std::string CheckParmsAmounts(const ParmsEdit& e) {
  if (e.CostPerEntry < Currency()) return "The cost per entry cannot be negative.";
  if (e.HoldbackAmt < Currency()) return "The holdback amount cannot be negative.";
  // The negated test also rejects NaN, which fails both comparisons.
  for (float pct : e.PayoutPct)
    if (!(pct >= 0 && pct <= 100))
      return "A payout percentage must lie between 0 and 100; the pool file holds no other.";
  return "";
}

ParmsOkOutcome RunParmsOk(PoolState& s, Prompts& prompts, Random& random, const ParmsEdit& e,
                          bool& changed, MsgAnswer& answer) {
  // This is called before any check, so it runs even when OK is refused.
  EnsurePoolId(s, random);
  if (e.Teams < 4 || e.Teams > 64) {
    prompts.Beep();
    prompts.Show(kTeamCountOkMessage, MsgIcon::None);
    return ParmsOkOutcome::Refused;
  }
  if (const std::string why = CheckParmsAmounts(e); !why.empty()) {
    prompts.Beep();
    prompts.Show(why, MsgIcon::Exclamation);
    return ParmsOkOutcome::Refused;
  }
  answer = ConfirmChange(s, prompts, e, answer);
  // The flag is reset on every pass that reaches the warning and set again only on Cancel.
  s.DialogCancelled = false;
  if (answer == MsgAnswer::Cancel) {
    s.DialogCancelled = true;
    return ParmsOkOutcome::Cancelled;
  }
  if (answer == MsgAnswer::No) return ParmsOkOutcome::NotStored;

  // Both are read before StoreParameters overwrites NumTeams and before the bracket is set up
  // again.
  const bool teamsChanged = TeamCountOf(e.Teams) != s.Pool.NumTeams;
  const int oldSlots = s.NumSlots;
  StoreParameters(s, e);
  // Results are kept by game number; another bracket size numbers the games
  // differently, so the old winners would land on the wrong games.
  if (SlotsForTeamCount(s.Pool.NumTeams) != oldSlots) s.Pool.Results.fill(0);
  SetupBracketFromParameters(s, prompts);
  // The dialog's changed flag is folded into the pool's flag and then cleared, so a later OK does
  // not mark the pool again.
  if (changed) s.PoolChanged = true;
  changed = false;
  if (teamsChanged) {
    // Empty, but with room for every entry index in use (deleted ones too).
    s.Picks.Resize(s.NumGames + 1, std::max(1, s.NumEntries + 1));
  }
  return ParmsOkOutcome::Stored;
}

}  // namespace qb
