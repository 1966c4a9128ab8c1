// The rankings window under the offscreen platform: what it shows after its
// load, its sorts, the pool winners page and the entries it opens.
// The pools before any Qt header: Qt's keywords would clash with their names.
#include "standings/logic/rank_pools.h"

#include "standings/frmDisplayRank.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include "entries/logic/entry_save.h"
#include "platform/app_context.h"
#include "standings/logic/analysis_common.h"
#include "standings/logic/payouts.h"
#include "standings/logic/standings.h"
#include "support/comma_locale.h"
#include "support/fake_main_window.h"

namespace qb {
namespace {

// Each test gets a fresh fixture: SetUp copies a pool of four decided entries into the context and
// points it at the fake main window. Open then builds the window from that context, shows it and
// runs pending events, so the load is finished before anything is checked.
struct DisplayRankTest : ::testing::Test {
  TestContext t;
  FakeMainWindow main;
  std::unique_ptr<frmDisplayRank> win;

  void SetUp() override {
    testing::RankPool p = testing::FourEntriesDecided();
    p.s.MainWidth = 12000;
    p.s.MainHeight = 9000;
    // The pool is copied, so later changes go to t.pool and not to p. The row test calls SetUp
    // again to get this starting pool back for each of its cases.
    t.pool = p.s;
    t.ctx.main = &main;
  }
  void Open() {
    win = std::make_unique<frmDisplayRank>(t.ctx);
    win->show();
    QApplication::processEvents();
  }
  GridView* Rank() { return win->findChild<GridView*>("flxRank"); }
  GridView* Payouts() { return win->findChild<GridView*>("flxPayouts"); }
  template <class W>
  W* Child(const char* name) {
    return win->findChild<W*>(name);
  }
  // Returns the text of column c from row from down to the last row. The rank grid is read from
  // row 2 and the payouts grid from row 1, past their heading rows.
  std::vector<std::string> Column(GridView* v, int c, int from) {
    std::vector<std::string> out;
    for (int r = from; r < v->grid().Rows(); ++r) out.push_back(v->grid().TextMatrix(r, c));
    return out;
  }
  // Refreshes the layout first, so that visualRect gives where the cell is drawn now. The point is
  // in viewport coordinates, as a mouse event sent to the viewport needs.
  QPoint CellCentre(GridView* v, int r, int c) {
    v->RefreshLayout();
    return v->visualRect(v->model()->index(r, c)).center();
  }
};

TEST_F(DisplayRankTest, OpensSortedByCurrentPointsWithBothRanksAndTheWinners) {
  Open();
  EXPECT_EQ(win->windowTitle(), "Display Rankings");
  auto* tabs = Child<QTabWidget>("SSTab1");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Current Standings");
  EXPECT_EQ(tabs->tabText(1), "Pool Winners");
  EXPECT_EQ(win->CurrentPage(), 0);
  EXPECT_TRUE(t.pool.DisplayRankOpen);

  const Grid& rank = Rank()->grid();
  EXPECT_EQ(rank.Tag, " By Current Rank");
  // Sorted by current points, the rows run Ann, Dee, Cy, Bob, each name followed by its entry
  // number. Current rank and possible rank both count 1 to 4 down the rows.
  EXPECT_EQ(Column(Rank(), kRankName, 2),
            (std::vector<std::string>{"Ann 1", "Dee 4", "Cy 1", "Bob 2"}));
  EXPECT_EQ(Column(Rank(), kRankCurrentRank, 2), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(Rank(), kRankPossibleRank, 2), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(win->ReportGrid(0), &rank);

  ASSERT_TRUE(win->PayoutsComputed());
  const Grid& pay = Payouts()->grid();
  EXPECT_EQ(win->ReportGrid(1), &pay);
  EXPECT_TRUE(pay.Visible());
  // There is one winnings cell per listed row. The third row, Cy, has an empty one; that is the
  // row RemoveRows drops later.
  EXPECT_EQ(Column(Payouts(), kPayWinnings, 1), (std::vector<std::string>{"24", "12", "", "4"}));
  EXPECT_EQ(Child<QLabel>("lblTiebreaker")->text(),
            "Tiebreaker: Points Final Game - Both Teams is  160");
  EXPECT_FALSE(Child<QLabel>("lblNeedData")->isVisibleTo(win.get()));
  // Loading is silent and changes nothing of the pool.
  EXPECT_TRUE(t.waves.played.empty());
  EXPECT_FALSE(t.pool.PoolChanged);
  EXPECT_EQ(t.pool.Entries[1].Points, 0);
}

TEST_F(DisplayRankTest, SortButtonsSortAndPlayStart) {
  Open();
  QTest::mouseClick(Child<QPushButton>("cmdSortByName"), Qt::LeftButton);
  EXPECT_EQ(Rank()->grid().Tag, " By Name");
  EXPECT_EQ(Column(Rank(), kRankName, 2),
            (std::vector<std::string>{"Ann 1", "Bob 2", "Cy 1", "Dee 4"}));
  ASSERT_EQ(t.waves.played.size(), 1u);
  EXPECT_EQ(t.waves.played[0], "start");
  // Each press is a new user action (the application's input filter says so).
  t.pool.SoundPlayed = 0;
  QTest::mouseClick(Child<QPushButton>("cmdSortByGames"), Qt::LeftButton);
  EXPECT_EQ(Rank()->grid().Tag, " By Games Correct");
  t.pool.SoundPlayed = 0;
  QTest::mouseClick(Child<QPushButton>("cmdSortByPossible"), Qt::LeftButton);
  EXPECT_EQ(Rank()->grid().Tag, " By Possible Points");
  t.pool.SoundPlayed = 0;
  QTest::mouseClick(Child<QPushButton>("cmdSortByPoints"), Qt::LeftButton);
  EXPECT_EQ(Rank()->grid().Tag, " By Current Rank");
  // Four presses give four sounds, because each reset of SoundPlayed lets the next press play its
  // own.
  EXPECT_EQ(t.waves.played.size(), 4u);
}

TEST_F(DisplayRankTest, PossiblePointsThatCannotBeComputedAreRefused) {
  // With seed scoring on both the winner's and the loser's seeds, the grid is built without
  // possible points, shown as "n/a".
  t.pool.LoserSeedScoring = true;
  Open();
  EXPECT_EQ(Rank()->grid().Tag, " By Current Rank");
  EXPECT_EQ(Rank()->grid().TextMatrix(2, kRankPossible), "n/a");
  QTest::mouseClick(Child<QPushButton>("cmdSortByPossible"), Qt::LeftButton);
  // The refusal beeps once and shows its message with no icon. It plays no sound and leaves the
  // current-rank sort in place.
  EXPECT_EQ(t.prompts.beeps, 1);
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_EQ(t.prompts.asked[0].text,
            "Possible points calculations are not possible\r\nfor seed-based scoring that uses "
            "the winner's\n\rand loser's seeds.");
  EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::None);
  EXPECT_TRUE(t.waves.played.empty());
  EXPECT_EQ(Rank()->grid().Tag, " By Current Rank");
}

TEST_F(DisplayRankTest, PossiblePointsSortFollowsTheSeedMethodTheGridWasBuiltWith) {
  // The refusal depends on how the grid was built at load, not on the pool's flag at the time of
  // the press. Each pass flips the flag after Open and expects the result the load-time flag would
  // give.
  for (bool atLoad : {true, false}) {
    SCOPED_TRACE(atLoad ? "built without possible points" : "built with them");
    t.prompts.asked.clear();
    t.pool.LoserSeedScoring = atLoad;
    Open();
    const auto before = Column(Rank(), kRankPossible, 2);
    t.pool.LoserSeedScoring = !atLoad;  // the seed method changed meanwhile
    QTest::mouseClick(Child<QPushButton>("cmdSortByPossible"), Qt::LeftButton);
    EXPECT_EQ(t.prompts.asked.size(), atLoad ? 1u : 0u);
    if (atLoad) {
      EXPECT_EQ(Rank()->grid().Tag, " By Current Rank");
      EXPECT_EQ(Column(Rank(), kRankPossible, 2), before);  // still "n/a"
      EXPECT_EQ(before.front(), "n/a");
    } else {
      // A grid built with possible points lets the sort go ahead, although the flag now says they
      // cannot be computed.
      EXPECT_NE(Rank()->grid().Tag, " By Current Rank");
    }
  }
}

TEST_F(DisplayRankTest, DoubleClickOnAnEntryOpensItButNotOnTheHeadings) {
  Open();
  GridView* v = Rank();
  // Row 3 is the second listed row, since rows 0 and 1 are headings. It holds Dee, whose entry
  // index is 5 although her caption reads 4.
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, CellCentre(v, 3, 3));
  EXPECT_EQ(t.pool.EditEntryNumber, 5);  // Dee, the second row
  EXPECT_EQ(t.ctx.EditEntryCaller.data(), win.get());
  EXPECT_TRUE(main.Called("ShowWindowByName frmEditEntry"));

  // While it is open another is refused, and a heading does nothing at all.
  win->flxRank_DblClick(1);
  EXPECT_TRUE(t.prompts.asked.empty());
  // Row 2 is an entry row, so with EditEntryNumber still 5 it is refused and the open entry stays.
  win->flxRank_DblClick(2);
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_EQ(t.prompts.asked[0].text,
            "Another Entry is already open!\r\nPlease close it before editing another entry!");
  EXPECT_EQ(t.pool.EditEntryNumber, 5);
}

TEST_F(DisplayRankTest, AClickOnAWinnerOpensItAndAnOpenEntryIsSaidFirst) {
  Open();
  // Payouts rows start at 1, so row 2 is the second winner: Dee, entry 5.
  win->flxPayouts_Click(2);
  EXPECT_EQ(t.pool.EditEntryNumber, 5);
  win->flxPayouts_Click(0);  // the heading: still told that one is open
  EXPECT_EQ(t.prompts.asked.size(), 1u);
  // With no entry open, a click on the payouts heading opens nothing and asks nothing, unlike the
  // same click just above.
  t.pool.EditEntryNumber = 0;
  win->flxPayouts_Click(0);
  EXPECT_EQ(t.pool.EditEntryNumber, 0);
  EXPECT_EQ(t.prompts.asked.size(), 1u);
}

// A row stands for the entry it listed, whatever has become of its caption
// since: after a rename or a renumbering it opens that entry; an entry made
// in its place under the same caption, or in a new pool, is not taken for it.
TEST_F(DisplayRankTest, ARowOpensTheEntryItListedAndNoOtherInItsPlace) {
  // Each case holds a label for SCOPED_TRACE, the change made to the pool after the window loaded,
  // and the entry index both grids should open.
  struct Case {
    const char* what;
    void (*change)(PoolState&);
    int opens;  // 0: refused as no longer in the pool
  };
  const Case cases[] = {
      {"participant renamed", [](PoolState& s) { s.Bettors[5].Name = "Deirdre"; }, 5},
      {"entry renumbered", [](PoolState& s) { s.Entries[5].EntryNumber = 9; }, 5},
      {"discarded, and a new one appended under its caption",
       [](PoolState& s) {
         // The new entry gets Dee's bettor and caption number 4, so its caption matches the row's,
         // yet it is expected to be refused.
         DiscardEntry(s, 5);
         const int e = AppendNewEntry(s);
         s.Entries[e].BettorIndex = 5;
         s.Entries[e].EntryNumber = 4;
       },
       0},
      {"a new pool with an entry under the same caption at that index",
       [](PoolState& s) {
         testing::RankPool again = testing::FourEntriesDecided();
         // The pool is emptied and rebuilt with the same bettors and with entries 1 to 5 carrying
         // the same bettors and numbers at the same indexes. Index and caption then both match the
         // old row's.
         ClearPool(s);
         s.Bettors = again.s.Bettors;
         s.NumBettors = again.s.NumBettors;
         for (int e = 1; e <= 5; ++e) {
           AppendNewEntry(s);
           s.Entries[e].BettorIndex = again.s.Entries[e].BettorIndex;
           s.Entries[e].EntryNumber = again.s.Entries[e].EntryNumber;
         }
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp restores the starting pool and context before each case, since the previous case
    // changed the pool.
    SetUp();
    t.prompts.asked.clear();
    Open();
    c.change(t.pool);
    win->flxRank_DblClick(3);  // Dee
    EXPECT_EQ(t.pool.EditEntryNumber, c.opens);
    if (c.opens == 0) EXPECT_EQ(t.prompts.LastText(), kEntryGoneText);
    // Cleared so that the payouts click below is not refused as a second open entry.
    t.pool.EditEntryNumber = 0;
    t.prompts.asked.clear();
    win->flxPayouts_Click(2);  // Dee, second among the winners
    EXPECT_EQ(t.pool.EditEntryNumber, c.opens);
    if (c.opens == 0) EXPECT_EQ(t.prompts.LastText(), kEntryGoneText);
    // Each case ends without a window, so the next Open builds one against its fresh pool.
    win.reset();
  }
}

TEST_F(DisplayRankTest, RemovingNonWinningRowsKeepsThePaidOnes) {
  Open();
  auto* remove = Child<QPushButton>("cmdRemoveRows");
  Child<QTabWidget>("SSTab1")->setCurrentIndex(1);
  EXPECT_EQ(win->CurrentPage(), 1);
  t.waves.played.clear();
  t.pool.SoundPlayed = 0;
  QTest::mouseClick(remove, Qt::LeftButton);
  // Cy 1, the row with empty winnings in the first test, is the one removed; the paid rows keep
  // their order.
  EXPECT_EQ(Column(Payouts(), kPayName, 1), (std::vector<std::string>{"Ann 1", "Dee 4", "Bob 2"}));
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_EQ(Child<QLabel>("lblComplete")->text(), "Winning entries only.");
  EXPECT_EQ(t.waves.played, (std::vector<std::string>{"start", "start", "start"}));
}

// A desktop with a decimal comma sees the same winners: 8.5 points above 8,
// a quarter off the tiebreaker above three quarters, the fractions standing
// right as every number does.
TEST_F(DisplayRankTest, ADecimalCommaDesktopPaysTheSameEntries) {
  test::CommaDecimalLocale german;
  if (!german.Active()) GTEST_SKIP() << test::kCommaLocaleMissing;
  testing::RankPool p = testing::FractionalPool();
  p.s.MainWidth = 12000;
  p.s.MainHeight = 9000;
  t.pool = p.s;
  Open();
  EXPECT_EQ(Column(Rank(), kRankName, 2),
            (std::vector<std::string>{"Eve 1", "Ann 1", "Bob 2", "Cy 1", "Dee 1", "Fay 1", "Gus 1"}));
  ASSERT_TRUE(win->PayoutsComputed());
  EXPECT_EQ(Column(Payouts(), kPayName, 1),
            (std::vector<std::string>{"Eve 1", "Ann 1", "Bob 2", "Cy 1", "Dee 1", "Fay 1", "Gus 1"}));
  // Two entries share rank 4 and the last two are "Booby". The winnings add up to 70: 28 + 17.5 +
  // 10.5 + 4 × 3.5.
  EXPECT_EQ(Column(Payouts(), kPayRank, 1),
            (std::vector<std::string>{"1", "2", "3", "4", "4", "Booby", "Booby"}));
  EXPECT_EQ(Column(Payouts(), kPayWinnings, 1),
            (std::vector<std::string>{"28", "17.5", "10.5", "3.5", "3.5", "3.5", "3.5"}));
  for (GridView* view : {Rank(), Payouts()}) {
    auto* m = view->model();
    // Ann is listed second, which is row 3 of the rank grid past its two headings and row 2 of the
    // payouts grid past its one.
    const int row = view == Rank() ? 3 : 2;  // Ann: 8.5 points
    const int col = view == Rank() ? kRankPoints : kPayPoints;
    // The text must read 8.5 with a point, although the process locale now writes decimals with a
    // comma.
    ASSERT_EQ(m->data(m->index(row, col)).toString(), "8.5");
    EXPECT_TRUE(m->data(m->index(row, col), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
  }
}

// A typed tiebreaker that looks like markup ("big" is an HTML element) reads as typed.
TEST_F(DisplayRankTest, TheTiebreakerLineShowsATypedTiebreakerAsTyped) {
  t.pool.Pool.TiebreakerType = "Yards <Big Ten> & more";
  Open();
  auto* line = Child<QLabel>("lblTiebreaker");
  EXPECT_EQ(line->text(), "Tiebreaker: Yards <Big Ten> & more is  160");
  // mightBeRichText is true for this text, so a label left on automatic format would render it as
  // markup. PlainText makes it show as typed.
  EXPECT_TRUE(Qt::mightBeRichText(line->text()));
  EXPECT_EQ(line->textFormat(), Qt::PlainText);
}

TEST_F(DisplayRankTest, WithoutCompleteResultsThePoolWinnersPageSaysWhy) {
  // With one result cleared the results are incomplete, so no payouts are computed.
  t.pool.Pool.Results[7] = 0;
  ResetTeamAdvance(t.pool);
  Open();
  Child<QTabWidget>("SSTab1")->setCurrentIndex(1);
  EXPECT_FALSE(win->PayoutsComputed());
  EXPECT_FALSE(win->ReportGrid(1)->Visible());
  EXPECT_FALSE(Payouts()->isVisible());
  EXPECT_FALSE(Child<QPushButton>("cmdRemoveRows")->isVisible());
  EXPECT_FALSE(Child<QLabel>("lblComplete")->isVisible());
  auto* need = Child<QLabel>("lblNeedData");
  EXPECT_TRUE(need->isVisible());
  EXPECT_EQ(need->text(), "Complete results are not entered.\r\nCannot calculate jackpot winners.");
  // The standings are there all the same.
  EXPECT_EQ(Rank()->grid().Rows(), 6);
}

TEST_F(DisplayRankTest, ClosingClearsTheOpenFlag) {
  Open();
  win->cmdOK_Click();
  EXPECT_FALSE(t.pool.DisplayRankOpen);
  // Ownership leaves the unique_ptr and Qt's deferred delete removes the window. sendPostedEvents
  // runs that delete at once, so the window is gone before the test ends.
  win.release()->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Pictures of both pages for a look by eye: QB_STANDINGS_SHOTS=dir writes them.
TEST_F(DisplayRankTest, Pictures) {
  const QByteArray dir = qgetenv("QB_STANDINGS_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set QB_STANDINGS_SHOTS to a folder to write pictures";
  // Builds a random pool of 64 teams and 60 entries with the given number of open games, then
  // reopens the window on it.
  auto open = [&](int openGames) {
    testing::PoolRecipe recipe;
    recipe.teams = 64;
    recipe.entries = 60;
    recipe.openGames = openGames;
    recipe.seedMethod = 1;
    recipe.storeByeResults = true;
    t.pool = testing::MakeRandomPool(recipe, 7);
    t.pool.Pool.CostPerEntry = Currency::FromDouble(5);
    t.pool.Pool.TiebreakerUsed = true;
    t.pool.Pool.TiebreakerType = "Points Final Game - Both Teams";
    t.pool.Pool.TiebreakerActual = 141;
    for (int e = 1; e <= t.pool.NumEntries; ++e)
      t.pool.Entries[e].Tiebreaker = static_cast<float>(100 + (e * 37) % 80);
    t.pool.MainWidth = 15000;
    t.pool.MainHeight = 9000;
    // Resetting first means the old window is gone before the new one is built, rather than both
    // living for a moment during the assignment in Open.
    win.reset();
    Open();
  };
  auto shoot = [&](int page, const char* file) {
    Child<QTabWidget>("SSTab1")->setCurrentIndex(page);
    QApplication::processEvents();
    EXPECT_TRUE(win->grab().save(QString(dir) + "/" + file));
  };
  open(15);  // the tournament under way: open games, possible points
  shoot(0, "rankings_standings.png");
  shoot(1, "rankings_refused.png");
  open(0);
  shoot(0, "rankings_final_standings.png");
  shoot(1, "rankings_winners.png");
}

}  // namespace
}  // namespace qb
