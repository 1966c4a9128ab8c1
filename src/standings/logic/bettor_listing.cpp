/*
 * Fills grids for two listings: bettors with their entry counts and amounts owed, and each live
 * entry's picks round by round. ComputeBettorTotals tallies each bettor's entries; FillBettorGrid
 * writes one row per named bettor, and SortBettorGrid reorders those rows. EntryPicksListing::Fill
 * lays out one block of rows per live entry, sorted by participant name. It keeps each row's
 * measured text width and the line height, so FitToWidth can resize the picks column and row
 * heights when the grid width changes. Fill must run before FitToWidth.
 */
#include "standings/logic/bettor_listing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/text_format.h"
#include "standings/logic/analysis_common.h"
#include "standings/logic/report_grid.h"

namespace qb {
namespace {

int BettorCount(const PoolState& s) {
  // Bettor index 0 is unused, so the count cannot exceed Bettors.size() - 1.
  return std::clamp<int>(s.NumBettors, 0, std::max(static_cast<int>(s.Bettors.size()) - 1, 0));
}

// Lines of a text of width w in a column: the wrap estimate of the listing.
int Lines(double w, int columnWidth) {
  // With columnWidth 6000, a text 4500 wide gives floor(0.75) + 1 = 1 line, and one 12500 wide
  // gives 3.
  return columnWidth > 0 ? static_cast<int>(std::floor(w / columnWidth)) + 1 : 1;
}

}  // namespace

BettorTotals ComputeBettorTotals(const PoolState& s) {
  BettorTotals t;
  const int bettors = std::max<int>(s.NumBettors, 0);
  // Sized bettors + 2 so indexes 1..bettors+1 fit; index 0 stays unused.
  t.EntryCount.assign(bettors + 2, 0);
  t.AmountOwed.assign(bettors + 2, Currency());
  const int entries = HeldEntryCount(s);
  for (int e = 1; e <= entries; ++e) {
    const EntryRecord& rec = s.Entries[e];
    const int b = rec.BettorIndex;
    // Entries with bettor 0, or one beyond bettors + 1, are not tallied.
    if (b <= 0 || b > bettors + 1) continue;
    ++t.EntryCount[b];
    // Only uncollected entries add CostPerEntry to what is owed.
    if (!rec.Collected) t.AmountOwed[b] += s.Pool.CostPerEntry;
  }
  return t;
}

void FillBettorGrid(Grid& grid, const PoolState& s, const BettorTotals& totals) {
  grid.SetVisible(false);
  // Fixed rows and columns are zeroed before the shape changes, and the header row is fixed again
  // once the grid has its rows.
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetCols(6);
  grid.SetRows(1);
  grid.SetFixedRows(1);
  const char* headers[] = {"ID", "Name", "E-Mail", "Phone", "# Entries", "Amt Owed"};
  // A zero width keeps the ID column out of sight while it still holds each row's bettor index.
  const int widths[] = {0, 2200, 2500, 1500, 750, 800};
  for (int c = 0; c < 6; ++c) {
    grid.SetTextMatrix(0, c, headers[c]);
    grid.SetColWidth(c, widths[c]);
  }
  grid.SetRowHeight(0, 2 * kGridDefaultRowHeight);
  const int bettors = BettorCount(s);
  int rows = 1;
  // Named bettors are counted first so the grid is sized once; both loops skip unnamed bettors, so
  // the counts match.
  for (int b = 1; b <= bettors; ++b) rows += !s.Bettors[b].Name.empty();
  grid.SetRows(rows);
  int row = 1;
  for (int b = 1; b <= bettors; ++b) {
    const BettorRecord& p = s.Bettors[b];
    if (p.Name.empty()) continue;
    // The totals can be shorter than the bettor list, since they are sized from NumBettors; a
    // bettor beyond them shows 0 entries and 0 owed.
    const bool counted = b < static_cast<int>(totals.EntryCount.size());
    grid.SetTextMatrix(row, 0, std::to_string(b));
    grid.SetTextMatrix(row, 1, p.Name);
    grid.SetTextMatrix(row, 2, p.EMail);
    grid.SetTextMatrix(row, 3, p.Phone);
    grid.SetTextMatrix(row, 4, std::to_string(counted ? totals.EntryCount[b] : 0));
    grid.SetTextMatrix(row, 5, NumberText(counted ? totals.AmountOwed[b].ToDouble() : 0.0));
    ++row;
  }
  SetupGrid(grid, 0, -1, 4, 5);
  grid.SetVisible(true);
}

void SortBettorGrid(Grid& grid, int column, const std::string& choiceText) {
  // Column 0, the hidden ID, is never a sort key. Columns 1-3 sort as text ignoring case,
  // ascending; columns 4-5 sort as numbers, descending.
  if (grid.Rows() < 2 || column < 1 || column > 5 || column >= grid.Cols()) return;
  SortGridRows(grid, 1, column,
               column <= 3 ? flexSortStringNoCaseAscending : flexSortNumericDescending);
  grid.SetRow(0);
  grid.SetCol(0);
  grid.SetColSel(grid.Cols() - 1);
  // Tag keeps the sort's description, such as " By Name".
  grid.Tag = " By " + choiceText;
}

void EntryPicksListing::Fill(Grid& grid, const PoolState& s, const TextMeasure& measure,
                             int gridWidth) {
  const int R = std::clamp<int>(s.NumRounds, 0, kMaxRounds);
  const int entries = HeldEntryCount(s), games = HeldGameCount(s);
  // Each entry gets one row per round plus one separator row.
  const int blockRows = R + 1;
  lineHeight_ = measure.LineHeight();
  fittedWidth_ = 0;

  // A row's sort key is the participant's name, the entry number and the
  // row's position in entry order, each number right-aligned in 7
  // characters. Within a block only the position differs, so sorting the
  // blocks on name and number, entry order breaking ties, puts the rows in
  // key order; each key is folded to lower case once, not per comparison.
  struct Block {
    int entry;
    std::string prefix, folded;
  };
  std::vector<Block> blocks;
  for (int e = 1; e <= entries; ++e) {
    if (!IsLiveEntry(s, e)) continue;
    Block b{e, ParticipantName(s, e) + PadText(std::to_string(s.Entries[e].EntryNumber), 7), {}};
    b.folded = FoldCaseText(b.prefix);
    blocks.push_back(std::move(b));
  }
  std::vector<int> filledAt(blocks.size());  // position of each block in entry order
  for (size_t i = 0; i < blocks.size(); ++i) filledAt[i] = static_cast<int>(i);
  std::vector<int> order = filledAt;
  // stable_sort keeps entry order among equal folded keys, which breaks the ties.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return blocks[a].folded < blocks[b].folded; });

  grid.SetVisible(false);
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetCols(5);
  grid.SetRows(1 + static_cast<int>(blocks.size()) * blockRows);
  grid.SetFixedRows(1);
  const char* headers[] = {"Entry ID", "Name and Entry", "Rnd", "Winners Picked", "Sort fields"};
  const int colWidths[] = {0, 2200, 500, 6000, 0};
  for (int c = 0; c < 5; ++c) {
    grid.SetTextMatrix(0, c, headers[c]);
    grid.SetColWidth(c, colWidths[c]);
  }
  // Indexed by grid row; the header and separator rows keep width 0.
  textWidth_.assign(grid.Rows(), 0);

  // Every team's name measured once; a row's picks are as wide as their
  // names and the separators between them.
  std::array<int, kMaxSlots + 1> nameWidth{};
  for (int t = 0; t <= std::min<int>(s.NumSlots, kMaxSlots); ++t)
    nameWidth[t] = s.Teams[t].Name.empty() ? 0 : measure.Width(s.Teams[t].Name);
  const int separatorWidth = measure.Width(", ");
  std::array<std::string, kMaxRounds + 1> ordinals;
  for (int r = 1; r <= R; ++r) ordinals[r] = OrdinalText(r);

  std::array<std::string, kMaxRounds + 1> picks;
  std::array<int, kMaxRounds + 1> widths{}, count{};
  int row = 1;
  for (int i : order) {
    const Block& b = blocks[i];
    const int e = b.entry;
    for (int r = 1; r <= R; ++r) picks[r].clear(), widths[r] = 0, count[r] = 0;
    for (int g = 1; g <= games; ++g) {
      const int r = s.GameRound[g];
      if (r < 1 || r > R) continue;
      const int p = PickedSlot(s, g, e);
      // A separator goes before each pick of a round except the first, and its width is counted
      // too.
      if (count[r]++ > 0) picks[r] += ", ", widths[r] += separatorWidth;
      // A missing pick is slot 0, whose name and width were measured with the rest.
      picks[r] += s.Teams[p].Name;
      widths[r] += nameWidth[p];
    }
    grid.SetTextMatrix(row, 0, std::to_string(e));
    grid.SetTextMatrix(row, 1, EntryCaption(s, e));
    // The rounds, then the separator with its key alone.
    for (int r = 1; r <= blockRows; ++r, ++row) {
      // The position part of the key is filledAt[i] * blockRows + r; for example, the third block
      // in entry order with 6 rounds (blockRows 7) gets keys 15 to 21.
      grid.SetTextMatrix(row, 4,
                         b.prefix + PadText(std::to_string(filledAt[i] * blockRows + r), 7));
      if (r > R) continue;
      grid.SetTextMatrix(row, 2, ordinals[r]);
      grid.SetTextMatrix(row, 3, picks[r]);
      textWidth_[row] = widths[r];
      // Heights here assume the picks column's starting width of 6000 twips.
      grid.SetRowHeight(row, Lines(widths[r], colWidths[kPicksColumn]) * lineHeight_);
    }
  }
  SetupGrid(grid, 0, -1, 2, 2);
  // A gridWidth of 0 or less keeps the starting column widths.
  if (gridWidth > 0) FitToWidth(grid, gridWidth);
  grid.SetVisible(true);
}

void EntryPicksListing::FitToWidth(Grid& grid, int gridWidth) {
  // A width already fitted is skipped; Fill resets fittedWidth_ to 0, so a refilled grid is always
  // fitted again.
  if (grid.Cols() < 5 || gridWidth == fittedWidth_) return;
  fittedWidth_ = gridWidth;
  const bool visible = grid.Visible();
  grid.SetVisible(false);
  const int width =
      std::max(gridWidth - grid.ColWidth(1) - grid.ColWidth(2) - grid.ColWidth(4) - 300, 1);
  grid.SetColWidth(kPicksColumn, width);
  const int rows = std::min(grid.Rows(), static_cast<int>(textWidth_.size()));
  for (int row = 1; row < rows; ++row)
    grid.SetRowHeight(row, Lines(1.1 * textWidth_[row], width) * (lineHeight_ + 50));
  // Restores the earlier visibility instead of forcing the grid visible.
  grid.SetVisible(visible);
}

}  // namespace qb
