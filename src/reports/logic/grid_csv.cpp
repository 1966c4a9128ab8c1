#include "reports/logic/grid_csv.h"

#include <algorithm>
#include <string_view>

#include "core/payout.h"
#include "core/prompts.h"
#include "core/text_format.h"
#include "reports/logic/report_format.h"

namespace qb {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number as a spreadsheet reads one from a report cell: blanks around, an
// optional sign and "$", digits with "," groups, a decimal part, a "%".
bool IsNumberText(std::string_view t) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < t.size() && t[i] == ' ') ++i;
  };
  skipBlanks();
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i < t.size() && t[i] == '$') ++i;
  bool digits = false;
  while (i < t.size() && (IsDigit(t[i]) || (digits && t[i] == ','))) digits |= IsDigit(t[i++]);
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && IsDigit(t[i]); ++i) digits = true;
  }
  if (i < t.size() && t[i] == '%') ++i;
  skipBlanks();
  return digits && i == t.size();
}

// Begins as a formula would: the sheet would compute it, not show it.
bool ReadsAsFormula(std::string_view t) {
  if (t.empty()) return false;
  switch (t.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return !IsNumberText(t);
    default:
      return false;
  }
}

}  // namespace

std::string CsvQuoted(const std::string& text) {
  // A leading blank, unlike an apostrophe, is not shown as a character of
  // its own; the sheet keeps the text as it is after it.
  const std::string shown = ReadsAsFormula(text) ? " " + text : text;
  return "\"" + ReplaceAll(shown, "\"", "\"\"") + "\"";
}

std::string GridCsvText(PoolState& pool, const Grid& grid, const std::string& title,
                        const std::tm& now) {
  const PoolHeader& p = pool.Pool;
  std::string out;
  auto line = [&out](const std::string& text) { out += CsvQuoted(text) + "\r\n"; };
  line(std::string(kAppTitle) + " by " + kMakerName + " Inc. " + kProductWebAddress);
  line(p.PoolName + " - " + title + " - " + ShortDate(now));
  line("Scoring per Round: ");
  const int rounds = std::clamp<int>(pool.NumRounds, 0, kMaxRounds);
  for (int r = 1; r <= rounds; ++r)
    line(OrdinalText(r) + ": " + FormatAmount(static_cast<double>(p.RoundPoints[r])) +
         pool.SeedMethodDescr[r]);
  if (p.TiebreakerUsed) line("Tiebreaker: " + p.TiebreakerType + "      ");
  std::string payouts = "Payout Percentages: ";
  for (int i = 1; i <= pool.NumPayoutPlaces && i <= kPayoutPlaces; ++i)
    payouts += Str(i) + "-" + Str(p.PayoutPct[i]) + "%;  ";
  if (p.PayoutPct[0] != 0) payouts += " Booby-" + Str(p.PayoutPct[0]) + "%  ";
  line(payouts);
  Currency pot = ComputePot(pool) - p.HoldbackAmt;
  if (pot < Currency()) pot = Currency();
  line("  Cost Per Entry is " + FormatMoney(p.CostPerEntry) + "  Total Pot is " + FormatMoney(pot));
  line(" ");
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c)
      if (grid.ColWidth(c) > 0) out += CsvQuoted(grid.TextMatrix(r, c)) + ",";
    out += "\r\n";
  }
  return out;
}

}  // namespace qb
