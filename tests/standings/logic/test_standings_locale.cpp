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

using testing::RankPool;

// Round points 1, 2 and 4.5; every game decided (Teams 1, 3, 5, 7, then 1,
// 5, then 1); actual tiebreaker 160.5; 10 per entry, booby 10, places 40,
// 25, 15, 10: pot 70. Cy, stored first, has 8 points; Ann and Bob 8.5, a
// quarter and three quarters off the tiebreaker; Dee ties Cy on both; Fay
// and Gus tie for last.
RankPool FractionalPool() {
  RankPool p;
  p.s.Pool.RoundPoints[3] = 4.5f;
  p.Add("Cy", 1, {1, 3, 5, 7, 1, 5, 5}, 159);
  p.Add("Ann", 1, {1, 3, 5, 7, 3, 7, 1}, 160.75f);
  p.Add("Bob", 2, {1, 3, 5, 7, 3, 7, 1}, 161.25f);
  p.Add("Dee", 1, {1, 3, 5, 7, 1, 5, 7}, 162);
  p.Add("Eve", 1, {1, 3, 5, 7, 1, 5, 1}, 150);
  p.Add("Fay", 1, {1, 4, 6, 8, 2, 6, 2}, 170);
  p.Add("Gus", 1, {2, 3, 6, 8, 2, 6, 2}, 151);
  p.Results({1, 3, 5, 7, 1, 5, 1});
  p.s.Pool.CostPerEntry = Currency::FromDouble(10);
  p.s.Pool.TiebreakerUsed = true;
  p.s.Pool.TiebreakerType = "Points Final Game - Both Teams";
  p.s.Pool.TiebreakerActual = 160.5f;
  p.s.Pool.PayoutRounding = -2;
  p.Payouts(10, {40, 25, 15, 10});
  return p;
}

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
