/*
 * Checks the CSV text GridCsvText builds from a pool and a grid: every value is quoted with inner
 * quotes doubled, each row ends in a comma, and columns of width zero are left out. Any text a
 * spreadsheet would compute is written with a leading blank so it stays text, while numbers are
 * left alone. The heading lines follow the pool and leave out the tiebreaker and booby parts a
 * pool does not use.
 */
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/logic/grid_csv.h"

namespace qb {
namespace {

using namespace qb::testing;

TEST(GridCsv, GoldenRankingsFile) {
  PoolState pool;
  MakePool(pool);
  // The whole file, with its CRLF line ends turned to plain ones, must match the stored golden
  // copy.
  ExpectGolden("rankings.csv",
               FromCrLf(GridCsvText(pool, RankingsGrid(), "Current Rank Report", ReportNow())));
}

TEST(GridCsv, QuotesAreDoubledAndEveryValueQuoted) {
  EXPECT_EQ(CsvQuoted("Bob \"Ace\" Smith"), "\"Bob \"\"Ace\"\" Smith\"");
  EXPECT_EQ(CsvQuoted(""), "\"\"");
  EXPECT_EQ(CsvQuoted("a,b"), "\"a,b\"");
  PoolState pool;
  MakePool(pool);
  Grid g(2, 3, 1, 0);
  // Column 1 has width zero, so "Key" and "9" are missing from the written rows checked below.
  g.SetColWidth(1, 0);
  SetRow(g, 0, {"Name", "Key", "Owed"});
  SetRow(g, 1, {"Bob \"Ace\" Smith", "9", "$1,000.00"});
  auto lines = SplitLines(FromCrLf(GridCsvText(pool, g, "Participant Listing", ReportNow())));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "\"Name\",\"Owed\",");
  EXPECT_EQ(lines.back(), "\"Bob \"\"Ace\"\" Smith\",\"$1,000.00\",");
}

TEST(GridCsv, TextsThatBeginAsAFormulaAreKeptAsTextAndNumbersStayNumbers) {
  struct Case {
    const char* cell;
    const char* written;
  };
  // A text starting with =, +, -, @, a tab or a carriage return gets one blank put before it
  // inside the quotes. A plain number such as -26.5 or -$1,000.00, or a text that already starts
  // with a blank, is written unchanged.
  const Case cases[] = {
      {"=1+2", "\" =1+2\""},
      {"=SUM(A1:A2)", "\" =SUM(A1:A2)\""},
      {"=HYPERLINK(\"http://x.example\",\"Ann\")",
       "\" =HYPERLINK(\"\"http://x.example\"\",\"\"Ann\"\")\""},
      {"+1 555 0100", "\" +1 555 0100\""},
      {"-Bob", "\" -Bob\""},
      {"-2-3", "\" -2-3\""},
      {"@home", "\" @home\""},
      {"\t=1+2", "\" \t=1+2\""},
      {"\r=1+2", "\" \r=1+2\""},
      {"-", "\" -\""},
      // Numbers, and texts a sheet never computes, as they are.
      {"-26.5", "\"-26.5\""},
      {"-.5", "\"-.5\""},
      {"+3", "\"+3\""},
      {"-12.5%", "\"-12.5%\""},
      {"-$1,000.00", "\"-$1,000.00\""},
      {" 46%", "\" 46%\""},
      {" =1+2", "\" =1+2\""},
      {"Bob = 1", "\"Bob = 1\""},
      {"2-1", "\"2-1\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvQuoted(c.cell), c.written) << c.cell;
}

TEST(GridCsv, AParticipantNamedAsAFormulaIsWrittenAsTextInItsRowAndInThePoolLine) {
  PoolState pool;
  MakePool(pool);
  pool.Pool.PoolName = "=Office";
  Grid g(2, 2, 1, 0);
  SetRow(g, 0, {"Name", "Diff"});
  SetRow(g, 1, {"=1+2 1", "-26.5"});
  auto lines = SplitLines(FromCrLf(GridCsvText(pool, g, "Final Payouts Report", ReportNow())));
  ASSERT_GE(lines.size(), 2u);
  // The pool name gets the same leading blank in the line that names the pool and the report.
  EXPECT_EQ(lines[1].rfind("\" =Office - Final Payouts Report - ", 0), 0u) << lines[1];
  EXPECT_EQ(lines.back(), "\" =1+2 1\",\"-26.5\",");
}

TEST(GridCsv, NoTiebreakerLineAndNoBoobyPartWhenUnused) {
  PoolState pool;
  MakePool(pool, /*tiebreaker=*/false, /*booby=*/false);
  std::string text = GridCsvText(pool, Grid(1, 1, 0, 0), "Pool Analysis", ReportNow());
  EXPECT_EQ(text.find("Tiebreaker"), std::string::npos);
  EXPECT_EQ(text.find("Booby"), std::string::npos);
  EXPECT_NE(text.find("\"Payout Percentages:  1- 60%;   2- 30%;  \"\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qb
