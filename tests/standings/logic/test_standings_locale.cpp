// The standings and the pool winners are the same figures, in the same
// order and alignment, whatever the desktop's locale: a decimal comma there
// must not change who is paid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standings/logic/payouts.h"
#include "standings/logic/rank_pools.h"
#include "standings/logic/standings.h"
#include "support/comma_locale.h"

namespace qb {
namespace {

using testing::FractionalPool;
using testing::RankPool;

// Every cell as the window and the reports show it: its text and the side
// it stands on (a general cell puts a number right and text left).
std::vector<std::vector<std::string>> Shown(const Grid& g) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < g.Rows(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < g.Cols(); ++c) {
      const std::string& text = g.TextMatrix(r, c);
      int a = g.CellAlignmentAt(r, c);
      std::string side = a == flexAlignGeneral ? (GridIsNumber(text) ? "right" : "left")
                                               : "code " + std::to_string(a);
      row.push_back(text + " | " + side);
    }
    rows.push_back(row);
  }
  return rows;
}

struct Windows {
  std::vector<std::vector<std::string>> standings, winners;
};

// What the rankings window computes when it loads.
Windows Load(const RankPool& pool) {
  PoolState s = pool.s;
  Grid standings, payouts;
  BuildStandingsGrid(s, ScoreLiveEntries(s), standings);
  EXPECT_TRUE(BuildPayoutsGrid(s, standings, payouts).computed);
  SortRankByPossible(standings, false);
  SortRankByCurrent(standings);
  return {Shown(standings), Shown(payouts)};
}

std::vector<std::string> Column(const std::vector<std::vector<std::string>>& rows, int c,
                                int first) {
  std::vector<std::string> out;
  for (size_t r = first; r < rows.size(); ++r) out.push_back(rows[r][c]);
  return out;
}

TEST(StandingsInEveryLocale, FractionalPointsTiebreakersAndTiesAreTheSameUnderADecimalComma) {
  const RankPool pool = FractionalPool();
  Windows classic;
  {
    test::ClassicLocale c;
    classic = Load(pool);
  }
  // Pool winners: name, rank, winnings, points, tiebreaker difference, as
  // worked by hand.
  const std::vector<std::vector<std::string>> winners = {
      {"Eve 1", "1", "28", "12.5", "-10.5"},    {"Ann 1", "2", "17.5", "8.5", "-.25"},
      {"Bob 2", "3", "10.5", "8.5", "-.75"},    {"Cy 1", "4", "3.5", "8", "-1.5"},
      {"Dee 1", "4", "3.5", "8", "-1.5"},       {"Fay 1", "Booby", "3.5", "1", "-9.5"},
      {"Gus 1", "Booby", "3.5", "1", "-9.5"},
  };
  ASSERT_EQ(classic.winners.size(), winners.size() + 1);
  for (size_t i = 0; i < winners.size(); ++i) {
    for (int c = 0; c < 5; ++c) {
      const std::string& cell = classic.winners[i + 1][c];
      EXPECT_EQ(cell.substr(0, cell.find(" | ")), winners[i][c]) << "row " << i + 1 << " col " << c;
    }
  }
  EXPECT_EQ(classic.winners[2][kPayPoints], "8.5 | right");
  EXPECT_EQ(classic.winners[2][kPayTiebreakerDiff], "-.25 | right");
  EXPECT_EQ(classic.winners[6][kPayRank], "Booby | left");
  // The standings, sorted by current points as the window opens.
  EXPECT_EQ(Column(classic.standings, kRankName, kRankHeaderRows),
            (std::vector<std::string>{"Eve 1 | left", "Ann 1 | left", "Bob 2 | left",
                                      "Cy 1 | left", "Dee 1 | left", "Fay 1 | left",
                                      "Gus 1 | left"}));
  EXPECT_EQ(Column(classic.standings, kRankPoints, kRankHeaderRows),
            (std::vector<std::string>{"12.5 | right", "8.5 | right", "8.5 | right", "8 | right",
                                      "8 | right", "1 | right", "1 | right"}));

  test::CommaDecimalLocale german;
  if (!german.Active()) GTEST_SKIP() << test::kCommaLocaleMissing;
  Windows comma = Load(pool);
  ASSERT_EQ(comma.standings.size(), classic.standings.size());
  ASSERT_EQ(comma.winners.size(), classic.winners.size());
  for (size_t r = 0; r < classic.standings.size(); ++r)
    for (size_t c = 0; c < classic.standings[r].size(); ++c)
      EXPECT_EQ(comma.standings[r][c], classic.standings[r][c]) << "standings row " << r << " col " << c;
  for (size_t r = 0; r < classic.winners.size(); ++r)
    for (size_t c = 0; c < classic.winners[r].size(); ++c)
      EXPECT_EQ(comma.winners[r][c], classic.winners[r][c]) << "pool winners row " << r << " col " << c;
}

}  // namespace
}  // namespace qb
