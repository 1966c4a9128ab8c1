// Reports > Display Possible Results as a pool manager goes through it: the
// refusals of odd pools, a run closed with the program, a second look after
// a run, and the entry opened from a row.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "platform/grid_view.h"
#include "shell_fixture.h"
#include "standings/frmPossibilities.h"
#include "standings/logic/possibilities_grids.h"
#include "standings/logic/possibilities_run.h"
#include "standings/logic/possibility_pools.h"

namespace qb {
namespace {

// Each test calls OpenPool before anything else, because Open, Button and Settle all work through
// main. A test that opens a second pool closes and resets main first, as the table test does at
// the end of each case.
struct PossibilitiesUserRoad : ::testing::Test {
  TestContext t;
  std::unique_ptr<frmMain> main;

  // Replaces the whole pool with a random one built from the recipe and seed, then names it and
  // turns sound off. After that it loads, sizes and shows a new main window with the file commands
  // enabled. Tests that pass no seed all get seed 5.
  void OpenPool(testing::PoolRecipe recipe, uint32_t seed = 5) {
    t.pool = testing::MakeRandomPool(recipe, seed);
    t.pool.Pool.PoolName = "Office";
    t.pool.SoundStatus = "Off";
    main = std::make_unique<frmMain>(t.ctx, StandardWindows());
    main->MDIForm_Load();
    main->resize(1000, 700);
    main->show();
    main->EnableFileCommands();
  }
  // Gives nullptr when the menu command opened no possibilities window, for example when the pool
  // was refused with a prompt, because then the active child is not an frmPossibilities.
  frmPossibilities* Open() {
    main->RunCommand("mnuReportsPossible");
    return dynamic_cast<frmPossibilities*>(main->ActiveChild());
  }
  // The one processing button changes its job with the run. A click begins a run, a click during a
  // run cancels it, and a click after a finished or cancelled run closes the window.
  static QPushButton* Button(frmPossibilities* w) {
    return w->findChild<QPushButton*>("cmdProcessing");
  }
  // Deferred deletions are delivered first, so windows closed through deleteLater are really gone
  // before the tests look at the subwindow list or at a QPointer.
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
};

// Pools that are refused must leave their prompt text and no subwindow at all. Pools that are
// accepted must run to completion with the expected number of outcomes.
TEST_F(PossibilitiesUserRoad, OddPoolsAreRefusedWithTheirTexts) {
  struct Case {
    const char* name;
    int teams, openGames;
    double deleted;
    const char* text;  // empty: the window opens
  };
  const Case cases[] = {
      {"every entry deleted", 16, 4, 1.0, "No entries on file. No possibilities to compute!"},
      {"a first-round game open in 64 teams", 64, 0, 0.0,
       "Sorry! Possibilities can only be computed for the last 4 rounds."},
      {"five teams, everything open", 5, 7, 0.0, ""},
      {"four teams, everything open", 4, 3, 0.0, ""},
  };
  // Each case builds its own pool and main window. The end of the loop closes and resets main and
  // clears the prompts, so a prompt left by one case cannot satisfy the check of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PoolRecipe recipe;
    recipe.teams = c.teams;
    recipe.openGames = c.openGames;
    recipe.deletedShare = c.deleted;
    OpenPool(recipe);
    // The recipe leaves no game open here, so clearing result 1 reopens a first-round game. That
    // game lies before the last 4 rounds, which the window must refuse.
    if (c.openGames == 0) t.pool.Pool.Results[1] = 0;  // game 1 of 63
    frmPossibilities* w = Open();
    if (*c.text) {
      EXPECT_TRUE(t.prompts.AnyTextContains(c.text));
      EXPECT_EQ(w, nullptr);
      EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    } else {
      ASSERT_NE(w, nullptr);
      Button(w)->click();
      w->WaitForRun();
      EXPECT_EQ(w->ProcessingStatus(), "Completed");
      // Four teams with 3 open games give 2^3 = 8 outcomes. Five teams with 7 open games, 3 of
      // them decided Byes, leave 4 open games and 2^4 = 16 outcomes.
      EXPECT_EQ(w->Run()->Total(), c.teams == 4 ? 8 : 16);  // five teams: three Bye games decided
    }
    main->close();
    main.reset();
    t.prompts.asked.clear();
  }
}

// 64 teams, 15 open games and 4000 entries make a run long enough to still be Processing right
// after the click. Closing the program must end the run, destroy the window, leave the results
// marked not ready and restore the cursor.
TEST_F(PossibilitiesUserRoad, ClosingTheProgramDuringARunStopsItAndGoes) {
  testing::PoolRecipe recipe;
  recipe.teams = 64;
  recipe.openGames = 15;
  recipe.entries = 4000;
  OpenPool(recipe);
  // A QPointer is used because closing main deletes the window; it turns null instead of dangling,
  // which is what the check after Settle relies on.
  QPointer<frmPossibilities> w = Open();
  ASSERT_TRUE(w);
  Button(w)->click();
  ASSERT_EQ(w->ProcessingStatus(), "Processing");
  EXPECT_TRUE(main->close());
  Settle();
  EXPECT_TRUE(w.isNull());
  EXPECT_FALSE(t.pool.PossibilitiesReady);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PossibilitiesUserRoad, AfterARunTheWindowComesForwardAndAfterClosingItStartsAfresh) {
  testing::PoolRecipe recipe;
  recipe.teams = 16;
  recipe.openGames = 5;
  OpenPool(recipe);
  frmPossibilities* w = Open();
  ASSERT_NE(w, nullptr);
  Button(w)->click();
  w->WaitForRun();
  ASSERT_EQ(w->ProcessingStatus(), "Completed");
  EXPECT_TRUE(t.pool.PossibilitiesReady);
  // Asked for again while it is open: the same window, its run kept.
  EXPECT_EQ(Open(), w);
  EXPECT_EQ(w->ProcessingStatus(), "Completed");
  Button(w)->click();  // "Close"
  Settle();
  EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
  // Closing the window drops the finished run, so the pool's results are no longer marked ready
  // and the next Open builds a window that starts from nothing.
  EXPECT_FALSE(t.pool.PossibilitiesReady);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ProcessingStatus(), "Not Begun");
  EXPECT_EQ(Button(w)->text(), "Begin Processing");
  EXPECT_EQ(w->Run(), nullptr);
}

// The second click comes straight after the first, so the run is cancelled with its rows still
// empty. The sort buttons and a double-click must then cope with those empty rows: no entry opens
// and the possibilities window stays active.
TEST_F(PossibilitiesUserRoad, CancelledAtOnceItSortsEmptyRowsAndOpensNothing) {
  testing::PoolRecipe recipe;
  recipe.teams = 64;
  recipe.openGames = 15;
  recipe.entries = 3000;
  OpenPool(recipe);
  frmPossibilities* w = Open();
  ASSERT_NE(w, nullptr);
  Button(w)->click();
  Button(w)->click();
  w->WaitForRun();
  ASSERT_EQ(w->ProcessingStatus(), "Cancelled");
  for (const char* sort : {"cmdSortByTotal", "cmdSortByPosition", "cmdSortByName"})
    w->findChild<QPushButton*>(sort)->click();
  // Tab 1 holds the entries grid. RefreshLayout runs before visualRect is read, so the
  // double-click lands on a real cell.
  w->SSTab1()->setCurrentIndex(1);
  auto* view = w->findChild<GridView*>("flxEntries");
  view->RefreshLayout();
  const QRect cell = view->visualRect(view->model()->index(1, 0));
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(t.pool.EditEntryNumber, 0);
  EXPECT_EQ(main->ActiveWindowName(), "frmPossibilities");
  Button(w)->click();
  Settle();
  EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(PossibilitiesUserRoad, AnEntryOpenedFromARowGivesTheFocusBackWhenItCloses) {
  testing::PoolRecipe recipe;
  recipe.teams = 8;
  recipe.openGames = 3;
  recipe.entries = 6;
  recipe.deletedShare = 0;
  OpenPool(recipe);
  frmPossibilities* w = Open();
  ASSERT_NE(w, nullptr);
  Button(w)->click();
  w->WaitForRun();
  w->SSTab1()->setCurrentIndex(1);
  auto* view = w->findChild<GridView*>("flxEntries");
  view->RefreshLayout();
  // Maps grid row 2 to its entry number. A value of at least 1 shows the row is a real entry,
  // which the double-click below must open.
  const int entry = EntryIndexOfRow(view->grid(), 2);
  ASSERT_GE(entry, 1);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                     view->visualRect(view->model()->index(2, 0)).center());
  ASSERT_EQ(main->ActiveWindowName(), "frmEditEntry");
  EXPECT_EQ(t.pool.EditEntryNumber, entry);
  // A second row while that one is open: refused, nothing else opens.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                     view->visualRect(view->model()->index(3, 0)).center());
  EXPECT_TRUE(t.prompts.AnyTextContains("Another Entry is already open!"));
  EXPECT_EQ(t.pool.EditEntryNumber, entry);
  // The refusal prompt can leave another window active, so the edit entry's subwindow is activated
  // again. This lets the cancel command reach that window.
  main->mdiArea()->setActiveSubWindow(
      qobject_cast<QMdiSubWindow*>(main->ActiveChild()->parentWidget()));
  ASSERT_EQ(main->ActiveWindowName(), "frmEditEntry");
  main->RunCommand("mnuEditCancel");
  Settle();
  // Cancelling the edit clears the entry number back to 0 and returns the focus to the
  // possibilities window.
  EXPECT_EQ(t.pool.EditEntryNumber, 0);
  EXPECT_EQ(main->ActiveWindowName(), "frmPossibilities");
}

// As in the dialogs, Return (or Enter on the keypad) presses the command
// button that has the focus; in the grid it presses nothing.
TEST_F(PossibilitiesUserRoad, ReturnPressesTheFocusedButton) {
  testing::PoolRecipe recipe;
  recipe.teams = 16;
  recipe.openGames = 5;
  OpenPool(recipe);
  // Key clicks and setFocus only take effect in an active window, so the test waits for main to
  // become active first.
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  frmPossibilities* w = Open();
  ASSERT_NE(w, nullptr);
  Button(w)->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Button(w));
  QTest::keyClick(Button(w), Qt::Key_Return);
  EXPECT_NE(w->ProcessingStatus(), "Not Begun");
  w->WaitForRun();
  ASSERT_EQ(w->ProcessingStatus(), "Completed");

  w->SSTab1()->setCurrentIndex(1);
  auto* view = w->findChild<GridView*>("flxEntries");
  // Sorting by total first means the check after Enter sees the tag change to " By Name" rather
  // than a tag that was already there.
  w->findChild<QPushButton*>("cmdSortByTotal")->click();
  ASSERT_EQ(view->grid().Tag, " By Most Points");
  auto* byName = w->findChild<QPushButton*>("cmdSortByName");
  byName->setFocus();
  // Keypad Enter arrives as Key_Enter with KeypadModifier, and it must act like Return.
  QTest::keyClick(byName, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(view->grid().Tag, " By Name");

  // Return on the grid must not sort, must not open an entry and must not change the run; all
  // three are checked below.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(view->grid().Tag, " By Name");
  EXPECT_EQ(main->ActiveWindowName(), "frmPossibilities");
  EXPECT_EQ(w->ProcessingStatus(), "Completed");

  Button(w)->setFocus();  // now "Close"
  QTest::keyClick(Button(w), Qt::Key_Return);
  Settle();
  EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

}  // namespace
}  // namespace qb
