/*
 * Tests the grid's cell text, sizing, sorting, row removal, block setup and reading numbers from
 * cell text. The helpers build grids whose row 0 is a fixed header, read one column below the
 * fixed rows, and select every value row before sorting. Sort works only on the rows from Row to
 * RowSel and uses the key columns from Col to ColSel, so the selection has to be set before Sort
 * is called.
 */
#include "platform/grid.h"

#include <gtest/gtest.h>

#include "support/comma_locale.h"

#include <string>
#include <vector>

namespace qb {
namespace {

// A grid with one fixed header row and one text column per value list.
Grid MakeGrid(const std::vector<std::vector<std::string>>& rows) {
  // The extra row is the header. The column count is taken from the first value row, so rows must
  // not be empty. Value row r is written to grid row r+1.
  Grid g(static_cast<int>(rows.size()) + 1, static_cast<int>(rows.front().size()), 1, 0);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      g.SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
  return g;
}

std::vector<std::string> Column(const Grid& g, int c) {
  std::vector<std::string> out;
  // Starting at FixedRows skips the header, so the vector holds only the rows a sort may move.
  for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, c));
  return out;
}

// SetRow collapses RowSel onto the new row, so RowSel must be set after Row. A negative colSel
// makes col the only key column.
void SortAll(Grid& g, int col, int mode, int colSel = -1) {
  g.SetRow(g.FixedRows());
  g.SetRowSel(g.Rows() - 1);
  g.SetCol(col);
  g.SetColSel(colSel < 0 ? col : colSel);
  g.Sort(mode);
}

TEST(Grid, CurrentCellTextAndSizeChangesKeepWhatFits) {
  Grid g(3, 3, 1, 1);
  g.SetRow(2);
  g.SetCol(1);
  g.SetText("x");
  EXPECT_EQ(g.TextMatrix(2, 1), "x");
  EXPECT_EQ(g.RowSel(), 2);
  g.SetRowSel(1);
  g.SetRow(1);  // setting Row collapses the selection onto it
  EXPECT_EQ(g.RowSel(), 1);

  // Growing keeps the text already there and adds empty cells. Shrinking to two rows keeps the
  // current Row 1 because it still fits, and row 2 then throws.
  g.SetRows(5);
  g.SetCols(4);
  EXPECT_EQ(g.TextMatrix(2, 1), "x");
  EXPECT_EQ(g.TextMatrix(4, 3), "");
  g.SetRows(2);
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_THROW(g.TextMatrix(2, 0), std::out_of_range);
  EXPECT_THROW(g.SetRow(-1), std::out_of_range);
  EXPECT_THROW(g.SetCol(4), std::out_of_range);
}

TEST(Grid, DefaultsAndHiddenSizes) {
  Grid g(2, 2);
  EXPECT_EQ(g.ColWidth(0), kGridDefaultColWidth);
  EXPECT_EQ(g.RowHeight(1), kGridDefaultRowHeight);
  EXPECT_EQ(g.CellAlignmentAt(1, 1), flexAlignGeneral);
  // A size of zero hides the row or column. ColWidthIsDefault then turns false, so a width set to
  // zero is not the same as an unset one.
  g.SetColWidth(1, 0);
  g.SetRowHeight(1, 0);
  EXPECT_EQ(g.ColWidth(1), 0);
  EXPECT_EQ(g.RowHeight(1), 0);
  EXPECT_FALSE(g.ColWidthIsDefault(1));
}

struct SortCase {
  const char* name;
  int mode;
  std::vector<std::string> in;
  std::vector<std::string> out;
};

class GridSortModes : public ::testing::TestWithParam<SortCase> {};

TEST_P(GridSortModes, OrdersTheSelectedRows) {
  const auto& p = GetParam();
  std::vector<std::vector<std::string>> rows;
  for (const auto& v : p.in) rows.push_back({v});
  Grid g = MakeGrid(rows);
  g.SetTextMatrix(0, 0, "Header");
  SortAll(g, 0, p.mode);
  EXPECT_EQ(Column(g, 0), p.out);
  EXPECT_EQ(g.TextMatrix(0, 0), "Header");
}

// Each case fills column 0, sorts every value row with its mode and checks that the header is
// untouched. The lambda names each test after its case. For example, in GenericAsc the numbers
// come first by value (2.5, 9, 10), then "A" and "b".
INSTANTIATE_TEST_SUITE_P(
    Modes, GridSortModes,
    ::testing::Values(
        // numbers as numbers (10 after 9), text after numbers
        SortCase{"GenericAsc", flexSortGenericAscending, {"10", "b", "9", "A", "2.5"},
                 {"2.5", "9", "10", "A", "b"}},
        SortCase{"GenericDesc", flexSortGenericDescending, {"10", "b", "9", "A"},
                 {"b", "A", "10", "9"}},
        // text that is no number counts as 0; a trailing % and a $ do not hurt
        SortCase{"NumericDesc", flexSortNumericDescending, {" 45%", "", "100%", "$7.50", "x"},
                 {"100%", " 45%", "$7.50", "", "x"}},
        SortCase{"NumericAsc", flexSortNumericAscending, {"1,200.00", "-3", "950.00"},
                 {"-3", "950.00", "1,200.00"}},
        SortCase{"NoCaseAsc", flexSortStringNoCaseAscending, {"bob", "Al", "al", "Carl", "10"},
                 {"10", "Al", "al", "bob", "Carl"}},
        SortCase{"NoCaseDesc", flexSortStringNoCaseDescending, {"bob", "Al", "Carl"},
                 {"Carl", "bob", "Al"}},
        // accented capitals of the pool's character set are capitals too
        SortCase{"NoCaseAccents", flexSortStringNoCaseAscending,
                 {"\u00E9va", "\u00D6laf", "\u00C9va", "Zo\u00EB", "\u00C9VA", "\u00F8le", "\u00D8rsted",
                  "\u0160imon", "\u0161arlota", "\u0152uvre", "\u0153il"},
                 {"Zo\u00EB", "\u00E9va", "\u00C9va", "\u00C9VA", "\u00D6laf", "\u00F8le",
                  "\u00D8rsted", "\u0153il", "\u0152uvre", "\u0161arlota", "\u0160imon"}},
        SortCase{"GenericAccents", flexSortGenericAscending, {"\u00C9tienne", "Zed", "\u00E9t\u00E9", "\u00C9t\u00E9", "\u00E0 la"},
                 {"Zed", "\u00E0 la", "\u00C9tienne", "\u00C9t\u00E9", "\u00E9t\u00E9"}},
        // strings: "10" before "9" as text
        SortCase{"NoCaseText", flexSortStringNoCaseAscending, {"9", "10"}, {"10", "9"}},
        SortCase{"NoneLeavesOrder", flexSortNone, {"b", "a"}, {"b", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys are columns 1 and 2, descending. Bob and Di tie on both keys (9, 1) and keep their
// input order, and Cy (5, 7) comes before Ann (5, 2). Bob's row height of zero and Di's right
// alignment move with their rows, so Bob's row is still hidden at row 1.
TEST(Grid, SortMovesWholeRowsAndUsesKeyColumnsLeftToRight) {
  Grid g = MakeGrid({{"Ann", "5", "2"}, {"Bob", "9", "1"}, {"Cy", "5", "7"}, {"Di", "9", "1"}});
  g.SetRowHeight(2, 0);  // a hidden row stays hidden wherever it goes
  g.SetCellAlignmentAt(2, 0, flexAlignRightCenter);
  SortAll(g, 1, flexSortNumericDescending, 2);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"Bob", "Di", "Cy", "Ann"}));
  EXPECT_EQ(g.RowHeight(1), 0);  // Bob's row
  EXPECT_EQ(g.CellAlignmentAt(1, 0), flexAlignRightCenter);
  EXPECT_EQ(g.RowHeight(2), kGridDefaultRowHeight);
}

// Sort orders the pair itself, so rows 2..3 ("c", "b") become "b", "c", while rows 1 and 4 stay
// where they were.
TEST(Grid, SortTouchesOnlyRowsRowToRowSelEvenWhenGivenBackwards) {
  Grid g = MakeGrid({{"d"}, {"c"}, {"b"}, {"a"}});
  g.SetRow(3);  // rows 2..3 only, selected bottom-up
  g.SetRowSel(2);
  g.SetCol(0);
  g.Sort(flexSortStringNoCaseAscending);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"d", "b", "c", "a"}));
}

// After "b" at grid row 2 is removed, three rows are left. Row 0 is fixed and cannot be removed,
// and five fixed rows would be more than the grid has.
TEST(Grid, RemoveItemAndFixedRows) {
  Grid g = MakeGrid({{"a"}, {"b"}, {"c"}});
  g.RemoveItem(2);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"a", "c"}));
  EXPECT_THROW(g.RemoveItem(0), std::out_of_range);
  EXPECT_THROW(g.SetFixedRows(5), std::out_of_range);
}

// The bounds are clamped: -2 and -1 become rows 0 and 3, and 99 becomes the last column, 2. Cells
// inside the block get center alignment, and column 0 keeps the general alignment. SetupGrid2 then
// right-aligns cell (2, 0) without changing the row count or the fixed rows.
TEST(Grid, SetupGridAlignsTheBlockAndClampsItsBounds) {
  Grid g(4, 3, 1, 1);
  GridBlock b = SetupGrid(g, -2, -1, 1, 99);
  EXPECT_EQ(b.firstRow, 0);
  EXPECT_EQ(b.lastRow, 3);
  EXPECT_EQ(b.firstCol, 1);
  EXPECT_EQ(b.lastCol, 2);
  EXPECT_EQ(g.CellAlignmentAt(0, 1), flexAlignCenterCenter);
  EXPECT_EQ(g.CellAlignmentAt(3, 2), flexAlignCenterCenter);
  EXPECT_EQ(g.CellAlignmentAt(3, 0), flexAlignGeneral);
  SetupGrid2(g, 2, 2, 0, 0);
  EXPECT_EQ(g.CellAlignmentAt(2, 0), flexAlignRightCenter);
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.FixedRows(), 1);
}

// Read the same in every locale: a desktop with a decimal comma must sort
// and align the standings as any other.
void ExpectCellNumbers() {
  // GridNumber drops spaces, %, $ and commas, so "12,5" reads as 125. Empty text, "n/a" and " - 7"
  // give 0 with ok false.
  struct {
    const char* text;
    double value;
    bool ok;
  } cases[] = {{"12", 12, true},      {" 45%", 45, true},   {"$1,234.50", 1234.5, true},
               {"-$3.00", -3, true},  {"", 0, false},       {"n/a", 0, false},
               {"2.25", 2.25, true},  {" - 7", 0, false},   {"-.75", -0.75, true},
               {"8.5", 8.5, true},    {"12,5", 125, true}};
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_DOUBLE_EQ(GridNumber(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  for (const char* number : {" 12.5 ", "-.25", "8.5", "+3", "1e3", "12"})
    EXPECT_TRUE(GridIsNumber(number)) << number;
  // GridIsNumber is stricter: it accepts surrounding spaces, a sign and an exponent, but not %, a
  // comma, hex or two points.
  for (const char* text : {"12%", "", "12,5", "+-3", "0x10", "1.2.3", "n/a"})
    EXPECT_FALSE(GridIsNumber(text)) << text;
}

TEST(Grid, NumberOfCellText) { ExpectCellNumbers(); }

// The test is skipped if the comma locale cannot be set. The generic descending sort gives "10",
// "8.5", "8", "-.75" only if "8.5" is still read with a decimal point.
TEST(Grid, NumberOfCellTextUnderADecimalCommaLocale) {
  test::CommaDecimalLocale german;
  if (!german.Active()) GTEST_SKIP() << test::kCommaLocaleMissing;
  ExpectCellNumbers();
  Grid g(5, 1, 1, 0);
  const char* column[] = {"8", "-.75", "8.5", "10"};
  for (int r = 1; r <= 4; ++r) g.SetTextMatrix(r, 0, column[r - 1]);
  g.SetRow(1);
  g.SetRowSel(4);
  g.SetCol(0);
  g.Sort(flexSortGenericDescending);
  EXPECT_EQ(g.TextMatrix(1, 0), "10");
  EXPECT_EQ(g.TextMatrix(2, 0), "8.5");
  EXPECT_EQ(g.TextMatrix(3, 0), "8");
  EXPECT_EQ(g.TextMatrix(4, 0), "-.75");
}

}  // namespace
}  // namespace qb
