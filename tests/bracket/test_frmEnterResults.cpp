/*
 * Drives the results-entry bracket window through its view and checks what each user action leaves
 * behind. The actions covered are drags of team and winner boxes onto winner, seed, caption and
 * team-column boxes, typing in the tiebreaker box, and the OK, Cancel, Escape, close and
 * print-preview paths. Each test first shapes the pool with MakePool and direct field writes, then
 * calls Open, since the window reads the pool when it is built. Drops go through DropTeam or
 * DropWinner, which call NextAction before each drop. Outcomes are read from box texts and
 * colours, the pool's stored results, the prompts asked, the beeps counted and the names of the
 * sounds played.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>
#include <memory>

#include "bracket/frmEnterResults.h"
#include "bracket/frmSetup.h"
#include "bracket_window_fixture.h"

namespace qb {
namespace {

using P = BracketPart;

// The colours a box is compared with: yellow where a box holds a team, whether placed by a result
// or advanced past a Bye, and cyan where a winner box is still empty, as
// LoadsTeamsResultsAndByeOpponents checks.
const QColor kCyan(0, 255, 255);
const QColor kYellow(255, 255, 0);

struct ResultsWindow : test::BracketWindowTest {
  std::unique_ptr<frmEnterResults> win;

  // Builds a fresh window on each call; assigning to the unique_ptr destroys any window from an
  // earlier Open, which TiebreakerShownOnlyForANumericOne relies on to read a second tiebreaker
  // type. The assertion catches a window that refused to open, which sets DialogCancelled as
  // BothWindowsRefuseToOpenWithoutABracket shows.
  void Open() {
    win = std::make_unique<frmEnterResults>(t.ctx);
    ASSERT_FALSE(t.pool.DialogCancelled);
    win->show();
  }
  // Eight teams, a tiebreaker of points, and one entry that picked the
  // first winner: its points follow the results.
  void MakePoolWithTiebreakerAndOneEntry() {
    MakePool(8);
    t.pool.Pool.TiebreakerUsed = true;
    t.pool.Pool.TiebreakerType = "Points Final Game - Both Teams";
    t.pool.Pool.RoundPoints[1] = 3;
    t.pool.NumEntries = 1;
    // Entries is indexed from 1, so one entry needs two records. Picks(1, 1) = 1 records team 1 as
    // the entry's pick in game 1, which with 3 points for round 1 gives the 3 points
    // OkStoresResultsTiebreakerAndWhoIsAlive expects.
    t.pool.Entries.assign(2, EntryRecord{});
    t.pool.Picks.EnsureSize(t.pool.NumGames + 1, 1);
    t.pool.Picks(1, 1) = 1;
  }
  BracketView* view() { return win->view(); }
  QString Text(P part, int i) { return view()->Text({part, i}); }
  // Drags the team box of a slot or the winner box of a game onto a target.
  void DropTeam(int slot, BoxRef target) {
    NextAction();
    Drop(view(), target, {P::TeamName, slot});
  }
  void DropWinner(int game, BoxRef target) {
    NextAction();
    Drop(view(), target, {P::Winner, game});
  }
};

// Seven teams leave slot 8 a Bye, so game 4 (slots 7 and 8) shows Team 7 as its winner with no
// stored result, and the Bye box cannot be dragged. Results[5] = 2 fits because game 5 takes the
// winners of games 1 and 2, and game 1's result is also Team 2.
TEST_F(ResultsWindow, LoadsTeamsResultsAndByeOpponents) {
  MakePool(7, {8}, 8);
  t.pool.Pool.Results[1] = 2;
  t.pool.Pool.Results[5] = 2;
  Open();
  EXPECT_EQ(Text(P::TeamName, 3), "Team 3");
  EXPECT_EQ(Text(P::TeamSeed, 3), "3");
  EXPECT_EQ(Text(P::TeamName, 8), "Bye");
  EXPECT_FALSE(view()->IsDraggable({P::TeamName, 8}));
  EXPECT_TRUE(view()->IsDraggable({P::TeamName, 7}));
  EXPECT_EQ(Text(P::Winner, 1), "Team 2");
  EXPECT_EQ(Text(P::WinnerSeed, 1), "2");
  EXPECT_EQ(Text(P::Winner, 5), "Team 2");
  EXPECT_EQ(Text(P::Winner, 4), "Team 7");  // advanced past the Bye
  // Empty winner and seed boxes hold a single space, not an empty string.
  EXPECT_EQ(Text(P::Winner, 2), " ");
  EXPECT_EQ(Text(P::WinnerSeed, 2), " ");
  EXPECT_EQ(view()->Colour({P::Winner, 1}), kYellow);
  EXPECT_EQ(view()->Colour({P::WinnerSeed, 4}), kYellow);
  EXPECT_EQ(view()->Colour({P::Winner, 2}), kCyan);
  EXPECT_EQ(view()->Colour({P::WinnerSeed, 7}), kCyan);
  // Loading stored results does not count as a change.
  EXPECT_FALSE(win->IsChanged());
  // The boxes and captions carry object names so findChild can reach them, as later tests do for
  // txtWinner and lblRound.
  EXPECT_NE(win->findChild<QLineEdit*>("txtWinner(7)"), nullptr);
  EXPECT_NE(win->findChild<QLabel*>("lblRound0"), nullptr);
}

TEST_F(ResultsWindow, TiebreakerShownOnlyForANumericOne) {
  MakePool(8);
  t.pool.Pool.TiebreakerUsed = true;
  t.pool.Pool.TiebreakerType = "Points in Final - Winner";
  t.pool.Pool.TiebreakerActual = 145;
  Open();
  EXPECT_TRUE(win->fraTiebreaker->isVisible());
  EXPECT_EQ(win->lblTiebreakerType->text(), "Points in Final - Winner");
  EXPECT_EQ(win->txtTiebreakerAmt->text(), "145");

  // The second Open rebuilds the window, so the new type is read at construction; a type that is
  // not a points amount hides both the frame and the amount box.
  t.pool.Pool.TiebreakerType = "Actual Games Picked Correctly";
  Open();
  EXPECT_FALSE(win->fraTiebreaker->isVisible());
  EXPECT_FALSE(win->txtTiebreakerAmt->isVisible());
}

// Sounds name the kind of change: "start" for a first result in an empty winner box, "cork" when a
// changed result empties later boxes, and "claves" when a changed result has nothing later to
// clear. Team 3 plays game 2 (slots 3 and 4), so it cannot win game 1, and that drop only beeps.
TEST_F(ResultsWindow, DropsPlaceChangeAndRefuseWinners) {
  MakePool(8);
  Open();
  DropTeam(1, {P::Winner, 1});
  EXPECT_EQ(Text(P::Winner, 1), "Team 1");
  EXPECT_EQ(Text(P::WinnerSeed, 1), "1");
  EXPECT_EQ(view()->Colour({P::Winner, 1}), kYellow);
  EXPECT_EQ(LastSound(), "start");
  EXPECT_TRUE(win->IsChanged());
  EXPECT_TRUE(view()->IsDraggable({P::Winner, 1}));

  // A team of another game: a beep and nothing else.
  DropTeam(3, {P::Winner, 1});
  EXPECT_EQ(t.prompts.beeps, 1);
  EXPECT_EQ(Text(P::Winner, 1), "Team 1");
  EXPECT_TRUE(t.prompts.asked.empty());

  // On through round 2 and the final, then round 1 changed: the later boxes empty.
  DropTeam(3, {P::Winner, 2});
  DropWinner(1, {P::Winner, 5});
  DropWinner(5, {P::WinnerSeed, 7});  // the seed box beside a winner box takes drops too
  EXPECT_EQ(Text(P::Winner, 7), "Team 1");
  // Emptied so only the sounds of the next drop are counted.
  t.waves.played.clear();
  DropTeam(2, {P::Winner, 1});
  EXPECT_EQ(Text(P::Winner, 1), "Team 2");
  EXPECT_EQ(Text(P::Winner, 5), " ");
  EXPECT_EQ(Text(P::Winner, 7), " ");
  // A winner box emptied by a change turns cyan again and can no longer be dragged.
  EXPECT_EQ(view()->Colour({P::Winner, 5}), kCyan);
  EXPECT_FALSE(view()->IsDraggable({P::Winner, 5}));
  EXPECT_EQ(t.waves.played, (std::vector<std::string>{"cork"}));  // one sound per action

  // A changed winner with nothing later to clear.
  DropTeam(4, {P::Winner, 2});
  EXPECT_EQ(LastSound(), "claves");
}

// Dropping a game's winner back onto any box of the team column clears that game's result. Onto
// the seed box of slot 6 it clears game 5 with "cork" and leaves game 1; onto a team caption it
// clears game 1.
TEST_F(ResultsWindow, TakesAResultBackOnTheTeamColumn) {
  MakePool(8);
  Open();
  DropTeam(1, {P::Winner, 1});
  DropWinner(1, {P::Winner, 5});
  DropWinner(5, {P::TeamSeed, 6});
  EXPECT_EQ(Text(P::Winner, 5), " ");
  EXPECT_EQ(Text(P::Winner, 1), "Team 1");
  EXPECT_EQ(LastSound(), "cork");
  DropWinner(1, {P::TeamCaption, 1});
  EXPECT_EQ(Text(P::Winner, 1), " ");
  // A team box dropped on its own column means nothing.
  DropTeam(2, {P::TeamName, 5});
  EXPECT_EQ(t.prompts.beeps, 0);
  // board() holds 0 for a game with no winner.
  EXPECT_EQ(win->board().Winner(1), 0);
}

// Dual-sided with 16 teams, round 1 has games 1 to 8 and round 2 has games 9 to 12. A drop on a
// round caption places the team in the game of that round it belongs to: team 16 plays game 8
// (slots 15 and 16) and team 13 plays game 7. Game 12 takes the winners of games 7 and 8, and its
// box is drawn on the mirrored side.
TEST_F(ResultsWindow, CaptionDropsUseTheRoundOfTheColumn) {
  MakePool(16);
  t.pool.Pool.DualSided = true;
  Open();
  DropTeam(16, {P::RoundCaption, 1});
  EXPECT_EQ(Text(P::Winner, 8), "Team 16");
  // lblRound(7) is the mirrored column of round 1, lblRound(6) of round 2.
  DropTeam(13, {P::RoundCaption, 7});
  EXPECT_EQ(Text(P::Winner, 7), "Team 13");
  DropWinner(8, {P::RoundCaption, 6});
  EXPECT_EQ(Text(P::Winner, 12), "Team 16");
  EXPECT_TRUE(view()->bracketGeometry().Find(P::Winner, 12)->mirrored);
}

// With RePair no bracket lines are drawn, and a round-1 winner may be placed in game 6, not only
// in game 5, which game 1 feeds in a plain bracket. Once placed, the same winner dropped on game 5
// only beeps.
TEST_F(ResultsWindow, RePairTakesAnyWinnerOfTheRoundBefore) {
  MakePool(8);
  t.pool.Pool.RePair = true;
  Open();
  EXPECT_TRUE(view()->bracketGeometry().lines.empty());
  DropTeam(1, {P::Winner, 1});
  DropWinner(1, {P::Winner, 6});
  EXPECT_EQ(Text(P::Winner, 6), "Team 1");
  DropWinner(1, {P::Winner, 5});
  EXPECT_EQ(t.prompts.beeps, 1);
}

// Slot 2 is a Bye here, so game 1 already shows Team 1. Dragging the Bye slot and sending the Bye
// winner back to the team column each beep and change nothing, so the window stays unchanged.
TEST_F(ResultsWindow, ByeWinnersAndByeSlotsStayPut) {
  MakePool(7, {2});
  Open();
  DropTeam(2, {P::Winner, 1});
  DropWinner(1, {P::TeamName, 1});
  EXPECT_EQ(Text(P::Winner, 1), "Team 1");
  EXPECT_EQ(t.prompts.beeps, 2);
  EXPECT_FALSE(win->IsChanged());
}

// Drag data made by a different BracketView, even one with the same geometry, is refused without a
// beep, and HandleDrop returns false.
TEST_F(ResultsWindow, DropsFromAnotherBracketAreNotTaken) {
  MakePool(8);
  Open();
  BracketView other;
  other.SetBracketGeometry(view()->bracketGeometry());
  std::unique_ptr<QMimeData> foreign(other.DragData({P::TeamName, 1}));
  EXPECT_FALSE(view()->HandleDrop({P::Winner, 1}, foreign.get()));
  EXPECT_EQ(t.prompts.beeps, 0);
}

// Sends real Qt drag-enter and drop events to the line edit, so the path from the widget's event
// handling to the placement is covered. Drag data from the seed box of slot 4 places Team 4 as the
// winner of game 2.
TEST_F(ResultsWindow, ADropEventOnAWinnerBoxReachesThePlacement) {
  MakePool(8);
  Open();
  QLineEdit* target = win->findChild<QLineEdit*>("txtWinner(2)");
  ASSERT_NE(target, nullptr);
  std::unique_ptr<QMimeData> data(view()->DragData({P::TeamSeed, 4}));
  QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_EQ(target->text(), "Team 4");
}

TEST_F(ResultsWindow, TheTiebreakerTakesWhatAnEntryMayPredict) {
  MakePool(8);
  t.pool.Pool.TiebreakerUsed = true;
  t.pool.Pool.TiebreakerType = "Points Final Game - Both Teams";
  Open();
  // Each pair records what survives the box's filter on each keystroke; after OK the amount is
  // stored as a float.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"-3.1255", "-3.1255"},        // a sign and four decimals, as the entry editor takes
      {"123456789", "123456789"},    // nine digits
      {"1.23456", "1.2345"},         // no fifth decimal
      {"12-3", "123"},               // a sign only in front
      {"135,5", "135,5"},            // a decimal comma is kept, not merged into 1355
      {"1,5.2", "1,52"},             // one decimal mark only
  };
  for (const auto& c : cases) {
    // Cleared before each case so one case's text does not reach the next.
    win->txtTiebreakerAmt->clear();
    QTest::keyClicks(win->txtTiebreakerAmt, c.typed);
    EXPECT_EQ(win->txtTiebreakerAmt->text(), QString(c.shown)) << c.typed;
  }
  win->txtTiebreakerAmt->clear();
  QTest::keyClicks(win->txtTiebreakerAmt, "-3.1255");
  win->cmdOK_Click();
  EXPECT_FLOAT_EQ(t.pool.Pool.TiebreakerActual, -3.1255f);
}

// A comma typed as the decimal mark is stored as the amount 135.5, not 1355.
TEST_F(ResultsWindow, ADecimalCommaInTheTiebreakerIsTheAmountShown) {
  MakePoolWithTiebreakerAndOneEntry();
  Open();
  win->txtTiebreakerAmt->clear();
  QTest::keyClicks(win->txtTiebreakerAmt, "135,5");
  win->cmdOK_Click();
  EXPECT_FLOAT_EQ(t.pool.Pool.TiebreakerActual, 135.5f);
}

// Escape, from the tiebreaker box or from a winner box, runs the same keep-changes question as
// Cancel. A Cancel answer keeps the window open; a No answer closes it without storing game 1's
// result.
TEST_F(ResultsWindow, EscapeDoesWhatCancelDoes) {
  MakePoolWithTiebreakerAndOneEntry();
  Open();
  DropTeam(1, {P::Winner, 1});
  QTest::keyClick(win->txtTiebreakerAmt, Qt::Key_Return);  // Enter closes nothing
  EXPECT_TRUE(t.prompts.asked.empty());
  t.prompts.Queue(MsgAnswer::Cancel);
  QTest::keyClick(win->txtTiebreakerAmt, Qt::Key_Escape);
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_TRUE(win->isVisible());
  t.prompts.Queue(MsgAnswer::No);
  QTest::keyClick(view()->Box(P::Winner, 1), Qt::Key_Escape);
  EXPECT_FALSE(win->isVisible());
  EXPECT_EQ(t.pool.Pool.Results[1], 0);
}

// Team 1 wins game 1, then team 4 wins game 2 and game 5 over team 1, so teams 1 to 3 have lost
// and team 4 alone is alive. The single entry picked team 1 for game 1 and gets round 1's 3
// points. OK stores everything, plays "pswitch", closes the window and asks nothing.
TEST_F(ResultsWindow, OkStoresResultsTiebreakerAndWhoIsAlive) {
  MakePoolWithTiebreakerAndOneEntry();
  Open();
  DropTeam(1, {P::Winner, 1});
  DropTeam(4, {P::Winner, 2});
  DropWinner(2, {P::Winner, 5});
  // The tiebreaker box starts from the stored actual amount, here 0.
  EXPECT_EQ(win->txtTiebreakerAmt->text(), QString("0"));
  win->txtTiebreakerAmt->clear();
  QTest::keyClicks(win->txtTiebreakerAmt, "x12.5");  // letters are not taken
  EXPECT_EQ(win->txtTiebreakerAmt->text(), QString("12.5"));
  NextAction();
  win->cmdOK_Click();
  const PoolState& s = t.pool;
  EXPECT_EQ(s.Pool.Results[1], 1);
  EXPECT_EQ(s.Pool.Results[2], 4);
  EXPECT_EQ(s.Pool.Results[5], 4);
  EXPECT_EQ(s.Pool.Results[3], 0);
  EXPECT_FLOAT_EQ(s.Pool.TiebreakerActual, 12.5f);
  EXPECT_EQ(s.Entries[1].Points, 3);
  EXPECT_FALSE(s.Teams[1].Alive);
  EXPECT_FALSE(s.Teams[2].Alive);
  EXPECT_FALSE(s.Teams[3].Alive);
  EXPECT_TRUE(s.Teams[4].Alive);
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_FALSE(s.DialogCancelled);
  EXPECT_EQ(LastSound(), "pswitch");
  EXPECT_FALSE(win->isVisible());
  EXPECT_TRUE(t.prompts.asked.empty());
}

TEST_F(ResultsWindow, OkWithoutChangesLeavesThePoolUnchanged) {
  MakePool(8);
  Open();
  win->cmdOK_Click();
  EXPECT_FALSE(t.pool.PoolChanged);
}

// One answer to the keep-changes question and what it must leave behind: whether the window
// closes, whether game 1's result is stored, and the first sound played.
struct CloseCase {
  MsgAnswer answer;
  bool closes;
  bool stored;
  const char* sound;
};

class ResultsClose : public ResultsWindow, public ::testing::WithParamInterface<CloseCase> {};

// After a change, Cancel asks once to keep the changes and the answer decides the rest; only
// Cancel sets DialogCancelled.
TEST_P(ResultsClose, AsksToKeepTheChanges) {
  const CloseCase& c = GetParam();
  MakePool(8);
  Open();
  DropTeam(2, {P::Winner, 1});
  t.prompts.Queue(c.answer);
  NextAction();
  t.waves.played.clear();
  win->cmdCancel_Click();
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_EQ(t.prompts.asked[0].text, "Do you wish to keep your changes?");
  EXPECT_EQ(win->isVisible(), !c.closes);
  EXPECT_EQ(t.pool.Pool.Results[1], c.stored ? 2 : 0);
  EXPECT_EQ(t.pool.PoolChanged, c.stored);
  EXPECT_EQ(t.waves.played.empty() ? "" : t.waves.played[0], c.sound);
  EXPECT_EQ(t.pool.DialogCancelled, c.answer == MsgAnswer::Cancel);
}

// Yes stores, closes and plays "pswitch"; No closes without storing and plays "whoosh"; Cancel
// keeps the window open and plays "start".
INSTANTIATE_TEST_SUITE_P(Answers, ResultsClose,
                         ::testing::Values(CloseCase{MsgAnswer::Yes, true, true, "pswitch"},
                                           CloseCase{MsgAnswer::No, true, false, "whoosh"},
                                           CloseCase{MsgAnswer::Cancel, false, false, "start"}));

// With no change, QueryClose allows the close at once, plays "drcls3" and asks nothing.
TEST_F(ResultsWindow, CloseWithoutChangesAsksNothing) {
  MakePool(8);
  Open();
  EXPECT_TRUE(win->QueryClose());
  EXPECT_TRUE(t.prompts.asked.empty());
  EXPECT_EQ(LastSound(), "drcls3");
}

// A nonzero PrintEntry means a preview is already open for another form. The preview is refused
// with an exclamation message and a beep, PrintEntry stays 3, and no print form is shown.
TEST_F(ResultsWindow, PrintPreviewRefusedWhileAnotherIsOpen) {
  MakePool(8);
  Open();
  t.pool.PrintEntry = 3;
  win->PrintPreview();
  EXPECT_EQ(t.prompts.LastText(),
            "Print Preview already open for another print form!\r\n"
            "Please close it and then try printing this one again.");
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::Exclamation);
  EXPECT_EQ(t.prompts.beeps, 1);
  EXPECT_EQ(t.pool.PrintEntry, 3);
  EXPECT_FALSE(main.Called("ShowWindowByName"));
}

// PrintPreview does not read a DialogCancelled left from earlier; with nothing changed it calls
// ShowWindowByName directly, and when no print form is found PrintEntry goes back to 0 with a
// message. With a change it first asks Yes/No/Cancel. Cancel stops before anything is stored or
// shown; Yes stores the results, clears the changed flag and shows the preview while the window
// stays open.
TEST_F(ResultsWindow, PrintPreviewDecidesFromItsOwnAnswers) {
  MakePool(8);
  Open();
  // A refusal left over from an earlier command does not block the preview.
  t.pool.DialogCancelled = true;
  win->PrintPreview();
  EXPECT_TRUE(main.Called("ShowWindowByName frmPrintForm"));
  // No print form to show yet: said so, and no later preview is blocked.
  EXPECT_EQ(t.pool.PrintEntry, 0);
  EXPECT_EQ(t.prompts.LastText(), "The print form is not available.");

  main.calls.clear();
  DropTeam(1, {P::Winner, 1});
  t.prompts.Queue(MsgAnswer::Cancel);
  win->PrintPreview();
  EXPECT_EQ(t.prompts.LastText(),
            "Do you want to save your changes before previewing the print form?");
  EXPECT_EQ(t.prompts.asked.back().buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::None);
  EXPECT_FALSE(main.Called("ShowWindowByName"));
  EXPECT_EQ(t.pool.Pool.Results[1], 0);

  t.prompts.Queue(MsgAnswer::Yes);
  win->PrintPreview();
  EXPECT_EQ(t.pool.Pool.Results[1], 1);
  EXPECT_TRUE(win->isVisible());  // saved for the preview, still open
  EXPECT_FALSE(win->IsChanged());
  EXPECT_TRUE(main.Called("ShowWindowByName frmPrintForm"));
}

// A right click on a winner box or a round caption opens the main window's entry popup with only
// OK and Cancel shown. It also switches the main window to its save/cancel menu and resets
// SoundPlayed to 0.
TEST_F(ResultsWindow, RightButtonShowsTheSaveCancelMenu) {
  MakePool(8);
  Open();
  t.pool.SoundPlayed = 3;
  QTest::mouseClick(win->findChild<QLineEdit*>("txtWinner(3)"), Qt::RightButton);
  EXPECT_TRUE(main.Called("SetSaveCancelMenu on"));
  EXPECT_TRUE(main.Called("PopupEntryMenu"));
  EXPECT_TRUE(main.Called("ShowPopupItem mnuEntryPopUpOK"));
  EXPECT_TRUE(main.Called("ShowPopupItem mnuEntryPopUpCancel"));
  EXPECT_TRUE(main.Called("HidePopupItem mnuEntryPopUpFill"));
  EXPECT_TRUE(main.Called("HidePopupItem mnuEntryPopUpCopyEntry"));
  EXPECT_FALSE(main.Called("ShowPopupItem mnuEntryPopUpPrint"));
  EXPECT_EQ(t.pool.SoundPlayed, 0);
  main.calls.clear();
  QTest::mouseClick(win->findChild<QLabel*>("lblRound(2)"), Qt::RightButton);
  EXPECT_TRUE(main.Called("PopupEntryMenu"));
}

// In an MDI area the window moves to the top-left corner even when another subwindow already sits
// there. Activating it updates the main window's menu and preview buttons; activating another
// subwindow hides the bottom toolbar without touching the menu.
TEST_F(ResultsWindow, StandsTopLeftAndSetsTheMainWindowsCommandsWhenActive) {
  MakePool(8);
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  QApplication::setActiveWindow(&area);
  QMdiSubWindow* other = area.addSubWindow(new QWidget);
  other->resize(200, 100);
  other->show();  // takes the top left corner first
  auto* results = new frmEnterResults(t.ctx);
  QMdiSubWindow* sub = area.addSubWindow(results);
  main.calls.clear();
  sub->show();
  area.setActiveSubWindow(sub);
  EXPECT_EQ(sub->pos(), QPoint(0, 0));
  EXPECT_TRUE(main.Called("AdjustMenuForActiveWindow"));
  EXPECT_TRUE(main.Called("SetPreviewButtons"));
  main.calls.clear();
  area.setActiveSubWindow(other);
  EXPECT_TRUE(main.Called("HideBottomToolbar"));
  EXPECT_FALSE(main.Called("AdjustMenuForActiveWindow"));
}

// Typing a tiebreaker digit counts as a change, just as a drop does.
TEST_F(ResultsWindow, TypingTheTiebreakerMarksTheWindowChanged) {
  MakePool(8);
  t.pool.Pool.TiebreakerUsed = true;
  t.pool.Pool.TiebreakerType = "Points in Final - Winner";
  Open();
  EXPECT_FALSE(win->IsChanged());
  QTest::keyClicks(win->txtTiebreakerAmt, "7");
  EXPECT_TRUE(win->IsChanged());
}

// Without a team count, both frmEnterResults and frmSetup refuse at construction with one beep, a
// message and DialogCancelled set. Commands reaching a refused window do nothing, and frmSetup's
// QueryClose still allows the close.
TEST_F(ResultsWindow, BothWindowsRefuseToOpenWithoutABracket) {
  ClearPool(t.pool);
  frmEnterResults w(t.ctx);
  EXPECT_TRUE(t.pool.DialogCancelled);
  EXPECT_EQ(t.prompts.beeps, 1);
  EXPECT_TRUE(t.prompts.AnyTextContains("Number of Teams/Players must be set."));
  w.cmdOK_Click();  // a command reaching it anyway does nothing
  w.PrintPreview();
  EXPECT_EQ(t.pool.PrintEntry, 0);
  frmSetup setup(t.ctx);
  EXPECT_TRUE(t.pool.DialogCancelled);
  setup.cmdOK_Click();
  EXPECT_TRUE(setup.QueryClose());
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Pictures of the bracket windows for a look by eye: QB_BRACKET_SHOTS=dir writes them.
TEST_F(ResultsWindow, Pictures) {
  const QByteArray dir = qgetenv("QB_BRACKET_SHOTS");
  // Skipped unless the variable names a folder.
  if (dir.isEmpty()) GTEST_SKIP() << "set QB_BRACKET_SHOTS to a folder to write pictures";
  struct Shot {
    int teams;
    bool dual;
    bool tiebreaker;
    const char* file;
  };
  const Shot shots[] = {{4, false, true, "results4"},      {16, false, false, "results16"},
                        {16, false, true, "results16tb"},  {32, true, true, "results32dual"},
                        {64, true, true, "results64dual"}, {64, false, false, "results64"},
                        {8, true, true, "results8dual"}};
  for (const Shot& shot : shots) {
    MakePool(shot.teams);
    t.pool.Pool.DualSided = shot.dual;
    t.pool.Pool.TiebreakerUsed = shot.tiebreaker;
    t.pool.Pool.TiebreakerType = "Points Final Game - Both Teams";
    // Round 1 has NumSlots / 2 games; the result 2g - 1 makes the first slot's team win each one,
    // e.g. game 3 goes to slot 5.
    for (int g = 1; g <= t.pool.NumSlots / 2; ++g) t.pool.Pool.Results[g] = int16_t(2 * g - 1);
    // Rebuilds the bracket for the changed parameters before the window reads it.
    SetupBracketFromParameters(t.pool, t.prompts);
    Open();
    EXPECT_TRUE(view()->widget()->grab().save(QString(dir) + "/" + shot.file + ".png"));
    // Each window is destroyed before the next pool is made.
    win.reset();
  }
  // The same team counts drawn in the setup window, without results or tiebreaker.
  for (const Shot& shot : shots) {
    MakePool(shot.teams);
    t.pool.Pool.DualSided = shot.dual;
    SetupBracketFromParameters(t.pool, t.prompts);
    frmSetup setup(t.ctx);
    setup.show();
    EXPECT_TRUE(setup.view()->widget()->grab().save(QString(dir) + "/setup" +
                                                    QString::number(shot.teams) +
                                                    (shot.dual ? "dual" : "") + ".png"));
  }
}

}  // namespace
}  // namespace qb
