/*
 * Tests the entries-import dialog. It reads the pool files named in PoolState.ImportFileList and
 * shows each entry as a row that can be accepted or rejected, made new or replacing, and marked
 * collected. On OK it first runs the participant-import dialog and then adds the entries. Tests
 * fill the file list through Open, drive cells by click or key using the column constants, and
 * answer the nested participant dialog with AnswerNextModal or a timer. They then check the
 * prompts, the load-error list and the pool. A file that differs from the open pool or cannot be
 * read stops the import with one prompt and a single message row.
 */
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/pool_file_test_support.h"
#include "entries/frmImportBettors.h"
#include "entries/frmImportEntries.h"
#include "import_dialogs_support.h"
#include "participant_dialogs_support.h"
#include "support/fake_main_window.h"

namespace qb {
namespace {

using testing::AnswerNextModal;
using testing::ClickCell;
using testing::Find;
using testing::GridRow;
using Row = std::vector<std::string>;

// Grid columns used by the tests: Accept / Reject, New / Replace and Collected?, as in the heading
// row checked below.
constexpr int kAccept = 1, kReplace = 2, kCollected = 6;

class ImportEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeOpenPool(s);
    // Most tests import this copied fixture; tests needing a changed file build one with Variant.
    fixture = folder.Copy("import_4_teams.qbp");
  }

  // The list and its count are set before construction because the dialog reads the files while it
  // is built; tests inspect the grid right after Open.
  std::unique_ptr<frmImportEntries> Open(std::vector<std::string> files) {
    s.ImportFileList = files;
    s.NumImportFiles = static_cast<int16_t>(files.size());
    auto w = std::make_unique<frmImportEntries>(t.ctx);
    w->show();
    grid = Find<GridView>(w.get(), "flxImports");
    return w;
  }
  void Click(QWidget* w, const char* button) {
    QTest::mouseClick(Find<QPushButton>(w, button), Qt::LeftButton);
  }
  std::string Label(QWidget* w, const char* name) {
    return Find<QLabel>(w, name)->text().toStdString();
  }
  // The fixture with one line changed.
  std::string Variant(const std::string& name, const std::string& from, const std::string& to) {
    std::string bytes = testing::FixtureBytes("import_4_teams.qbp");
    // Only the first occurrence is changed. from must occur in the fixture, or find gives npos and
    // replace throws.
    bytes.replace(bytes.find(from), from.size(), to);
    return folder.Put(name, bytes);
  }

  TestContext t;
  PoolState& s = t.pool;
  testing::ImportFolder folder;
  std::string fixture;
  GridView* grid = nullptr;
};

TEST_F(ImportEntriesTest, EveryEntryOfTheFileGetsARowToAccept) {
  auto w = Open({fixture});
  EXPECT_EQ(w->windowTitle(), "Summary of Entries to be Imported");
  EXPECT_TRUE(t.prompts.asked.empty());
  EXPECT_TRUE(s.LoadErrors.empty());
  EXPECT_EQ(GridRow(grid, 0),
            (Row{"Name / Entry Nbr", "Accept / Reject", "New / Replace", "Not used anymore",
                 "Tie- breaker?", "Missing Picks", "Collected?"}));
  // Heading row plus the file's three entries.
  ASSERT_EQ(grid->grid().Rows(), 4);
  // Ann's entry 1 is in the pool, collected: it comes in as its replacement.
  EXPECT_EQ(GridRow(grid, 1), (Row{"Ann / 1", "Accept", "Replace", "", "Yes", "0", "Previously"}));
  EXPECT_EQ(GridRow(grid, 2), (Row{"Dee / 1", "Accept", "New", "", "Yes", "0", "Yes"}));
  EXPECT_EQ(GridRow(grid, 3), (Row{"Ann / 2", "Accept", "New", "", "No", "1", "No"}));
  EXPECT_EQ(Label(w.get(), "lblInstructions"),
            "Click on the 'Reject/Accept', 'New/Replace', or 'Collected?' cells to toggle those "
            "values.");
  // Totals: one replace and two new among three accepted rows, and two collected counting
  // "Previously". $15.00 for three entries and $10.00 for two collected fits $5 an entry.
  EXPECT_EQ(Label(w.get(), "lblReplaceTotal"), "1");
  EXPECT_EQ(Label(w.get(), "lblNewTotal"), "2");
  EXPECT_EQ(Label(w.get(), "lblCollectedTotal"), "2");
  EXPECT_EQ(Label(w.get(), "lblCostTotal"), "$15.00");
  EXPECT_EQ(Label(w.get(), "lblCollectedAmount"), "$10.00");
  EXPECT_EQ(s.NumEntries, 2);  // nothing changes before OK
  EXPECT_FALSE(s.PoolChanged);
}

TEST_F(ImportEntriesTest, ClicksToggleTheCellsWithTheirRefusals) {
  auto w = Open({fixture});
  ClickCell(grid, 1, kCollected);  // Ann's entry 1 is in the pool, collected
  // A row marked "Previously" refuses to change, because the pool already holds its payment.
  EXPECT_EQ(t.prompts.LastText(),
            "This entry was already marked as collected\nand cannot be changed here.");
  ClickCell(grid, 1, kReplace);  // new: the file's own "No"
  EXPECT_EQ(GridRow(grid, 1), (Row{"Ann / 1", "Accept", "New", "", "Yes", "0", "No"}));
  EXPECT_EQ(Label(w.get(), "lblReplaceTotal"), "0");
  ClickCell(grid, 1, kReplace);
  EXPECT_EQ(GridRow(grid, 1), (Row{"Ann / 1", "Accept", "Replace", "", "Yes", "0", "Previously"}));
  EXPECT_EQ(Label(w.get(), "lblReplaceTotal"), "1");

  ClickCell(grid, 3, kReplace);
  // Ann has no entry 2 in the pool, so that row cannot become a replacement and stays New.
  EXPECT_EQ(t.prompts.LastText(),
            "There is no Entry Number 2 for Ann on file\nCannot change to be a 'Replace'");
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::Exclamation);
  EXPECT_EQ(grid->grid().TextMatrix(3, kReplace), "New");

  ClickCell(grid, 2, kAccept);
  EXPECT_EQ(grid->grid().TextMatrix(2, kAccept), "Reject");
  // Rejecting Dee's entry counts it in the rejected total.
  EXPECT_EQ(Label(w.get(), "lblRejectedTotal"), "1");
  ClickCell(grid, 2, kCollected);
  EXPECT_EQ(grid->grid().TextMatrix(2, kCollected), "No");
  ClickCell(grid, 0, kAccept);  // headings do nothing
  EXPECT_EQ(grid->grid().TextMatrix(0, kAccept), "Accept / Reject");

  // Marking all collected leaves "Previously" rows as they are; marking all not collected does the
  // same.
  Click(w.get(), "cmdMarkCollected");
  EXPECT_EQ(grid->grid().TextMatrix(1, kCollected), "Previously");
  EXPECT_EQ(grid->grid().TextMatrix(2, kCollected), "Yes");
  EXPECT_EQ(grid->grid().TextMatrix(3, kCollected), "Yes");
  Click(w.get(), "cmdMarkNotCollected");
  EXPECT_EQ(grid->grid().TextMatrix(1, kCollected), "Previously");
  EXPECT_EQ(grid->grid().TextMatrix(3, kCollected), "No");
  EXPECT_EQ(t.waves.played.front(), "start");
}

TEST_F(ImportEntriesTest, TheSpaceBarTogglesTheCurrentCell) {
  auto w = Open({fixture});
  // The dialog starts on the first data row in the Accept column, so the keyboard works without a
  // click.
  ASSERT_EQ(grid->grid().Row(), 1);
  ASSERT_EQ(grid->grid().Col(), kAccept);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(grid->grid().TextMatrix(1, kAccept), "Reject");
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Space);
  // Space on New / Replace toggles Ann's row with no prompt, since her entry 1 exists in the pool.
  EXPECT_EQ(grid->grid().TextMatrix(1, kReplace), "New");
  EXPECT_TRUE(t.prompts.asked.empty());
}

TEST_F(ImportEntriesTest, OkBringsTheParticipantsInThenTheEntries) {
  auto w = Open({fixture});
  bool answered = false;
  // The handler answers the next participant dialog that opens modally; answered shows it really
  // ran.
  AnswerNextModal<frmImportBettors>(
      [&](frmImportBettors* d) {
        auto* bettors = Find<GridView>(d, "flxBettor");
        EXPECT_EQ(GridRow(bettors, 1), (Row{"Ann", "Overlay", "1", "Y", "ND", "*", "1"}));
        EXPECT_EQ(GridRow(bettors, 2), (Row{"Dee", "Add as new", "2", "", "", "", "0"}));
        d->cmdOK_Click();
      },
      &answered);
  Click(w.get(), "cmdOK");
  ASSERT_TRUE(answered);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  // Two prompts in order: the participants' success first, then the entries'.
  EXPECT_EQ(t.prompts.asked.size(), 2u);
  EXPECT_EQ(t.prompts.asked[0].text, "Bettors imported successfully.");
  EXPECT_EQ(t.prompts.LastText(), "Entries imported successfully");
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_FALSE(s.DialogCancelled);
  // The entry-import flag is cleared once the import finishes.
  EXPECT_FALSE(s.BettorImportFromEntries);
  EXPECT_NE(std::find(t.waves.played.begin(), t.waves.played.end(), "slurp"),
            t.waves.played.end());

  EXPECT_EQ(s.Bettors[1].EMail, "ann@new.org");
  ASSERT_EQ(s.NumBettors, 3);
  EXPECT_EQ(s.Bettors[3].Name, "Dee");
  ASSERT_EQ(s.NumEntries, 4);
  EXPECT_TRUE(s.Entries[1].Collected);  // replaced, its payment kept
  EXPECT_FLOAT_EQ(s.Entries[1].Tiebreaker, 40);
  EXPECT_EQ(s.Picks(2, 1), 3);
  EXPECT_EQ(s.Picks(3, 2), 4);  // Bob's picks stay
  // Dee becomes bettor 3, so the entry added for her points at index 3.
  EXPECT_EQ(s.Entries[3].BettorIndex, 3);
  EXPECT_TRUE(s.Entries[3].Collected);
  EXPECT_EQ(s.Picks(1, 3), 2);
  EXPECT_EQ(s.Entries[4].BettorIndex, 1);
  EXPECT_EQ(s.Entries[4].EntryNumber, 2);
  EXPECT_EQ(s.Picks(2, 4), 4);
}

// A participant sends an updated entry: the pool's own file, one pick
// changed, brought in again replaces each entry and adds none; the saved
// pool reads back with each entry once.
TEST_F(ImportEntriesTest, EntriesBroughtInAgainReplaceThemselves) {
  // A copy of the open pool with one pick changed, written out as a full pool file, plays the part
  // of the updated entry.
  PoolState sent = s;
  sent.Picks(3, 2) = 2;
  const std::string again =
      folder.Put("again.qbp", PoolFileText(sent, PoolFileLayout::Full, testing::TestNow()));
  auto w = Open({again});
  ASSERT_EQ(grid->grid().Rows(), 3);
  EXPECT_EQ(GridRow(grid, 1), (Row{"Ann / 1", "Accept", "Replace", "", "No", "0", "Previously"}));
  EXPECT_EQ(GridRow(grid, 2), (Row{"Bob / 1", "Accept", "Replace", "", "No", "0", "No"}));
  EXPECT_EQ(Label(w.get(), "lblReplaceTotal"), "2");
  EXPECT_EQ(Label(w.get(), "lblNewTotal"), "0");

  // Made new, Bob's entry would stand twice: OK says so, shows the row and
  // changes nothing.
  ClickCell(grid, 2, kReplace);
  ASSERT_EQ(grid->grid().TextMatrix(2, kReplace), "New");
  ClickCell(grid, 1, kAccept);
  bool asked = false;
  // If a participant dialog appears, the timer cancels it and sets asked. It must not appear,
  // because OK should stop before reaching it.
  QTimer::singleShot(50, [&asked] {
    if (auto* d = qobject_cast<frmImportBettors*>(QApplication::activeModalWidget())) {
      asked = true;
      d->cmdCancel_Click();
    }
  });
  Click(w.get(), "cmdOK");
  // The wait outlasts the 50 ms timer, so asked is settled before it is checked.
  QTest::qWait(100);
  EXPECT_FALSE(asked) << "the participants come only once the entries can be added";
  EXPECT_EQ(t.prompts.LastText(),
            "Name 'Bob', entry number 1 already exists.\nMark the entry 'Replace' or 'Reject' and "
            "try again.");
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::Exclamation);
  // The refusal also moves the current cell to the offending row and column.
  EXPECT_EQ(grid->grid().Row(), 2);
  EXPECT_EQ(grid->grid().Col(), kReplace);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(s.NumEntries, 2);
  EXPECT_EQ(s.Picks(3, 2), 4);
  EXPECT_FALSE(s.PoolChanged);

  // Bob's row goes back to Replace and Ann's row, rejected above, is accepted again before the
  // second OK.
  ClickCell(grid, 2, kReplace);
  ClickCell(grid, 1, kAccept);
  AnswerNextModal<frmImportBettors>([](frmImportBettors* d) { d->cmdOK_Click(); });
  Click(w.get(), "cmdOK");
  EXPECT_EQ(t.prompts.LastText(), "Entries imported successfully");
  // Both entries were replacements, so the counts stay 2 while Bob's changed pick comes in.
  EXPECT_EQ(s.NumEntries, 2);
  EXPECT_EQ(s.NumBettors, 2);
  EXPECT_EQ(s.Picks(3, 2), 2);
  EXPECT_TRUE(s.Entries[1].Collected);

  // The pool is saved and read back to show each entry appears once, with Bob's entry keeping
  // number 1.
  PoolState read;
  ASSERT_TRUE(testing::ReadSavedPool(
      read, PoolFileText(s, PoolFileLayout::Full, testing::TestNow())));
  ASSERT_EQ(read.NumEntries, 2);
  EXPECT_EQ(read.Bettors[read.Entries[1].BettorIndex].Name, "Ann");
  EXPECT_EQ(read.Bettors[read.Entries[2].BettorIndex].Name, "Bob");
  EXPECT_EQ(read.Entries[2].EntryNumber, 1);
  EXPECT_EQ(read.Picks(3, 2), 2);
}

TEST_F(ImportEntriesTest, OnlyTheParticipantsOfAcceptedEntriesAreOffered) {
  auto w = Open({fixture});
  ClickCell(grid, 2, kAccept);  // Dee's only entry
  AnswerNextModal<frmImportBettors>([&](frmImportBettors* d) {
    // With Dee's only entry rejected, only Ann is offered: the heading plus one row.
    EXPECT_EQ(Find<GridView>(d, "flxBettor")->grid().Rows(), 2);
    d->cmdOK_Click();
  });
  Click(w.get(), "cmdOK");
  EXPECT_EQ(s.NumBettors, 2);
  EXPECT_EQ(s.NumEntries, 3);  // Ann's entry 1 replaced, her entry 2 added
}

TEST_F(ImportEntriesTest, CancellingTheParticipantsAddsNothing) {
  auto w = Open({fixture});
  AnswerNextModal<frmImportBettors>([](frmImportBettors* d) { d->cmdCancel_Click(); });
  Click(w.get(), "cmdOK");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(s.NumEntries, 2);
  EXPECT_EQ(s.NumBettors, 2);
  EXPECT_EQ(s.Bettors[1].EMail, "ann@x.org");
  EXPECT_FALSE(s.PoolChanged);
  EXPECT_FALSE(s.BettorImportFromEntries);
}

TEST_F(ImportEntriesTest, WithEveryRowRejectedThereIsNothingToImport) {
  auto w = Open({fixture});
  for (int r = 1; r <= 3; ++r) ClickCell(grid, r, kAccept);
  Click(w.get(), "cmdOK");
  EXPECT_EQ(t.prompts.LastText(), "There are no Entries in the file to import!");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(s.NumEntries, 2);
}

TEST_F(ImportEntriesTest, ParticipantsAreLookedUpAcrossTheFiles) {
  // The second file's entries of Ann and Dee are others than the first's.
  std::string bytes = testing::FixtureBytes("import_4_teams.qbp");
  // Renumbering Ann's entry 2 to 3 and Dee's 1 to 2 makes the second file's entries new rather
  // than duplicates of the first's.
  for (const auto& [from, to] : {std::pair{"\"%EntHdr`\",\"Ann\",2", "\"%EntHdr`\",\"Ann\",3"},
                                 std::pair{"\"%EntHdr`\",\"Dee\",1", "\"%EntHdr`\",\"Dee\",2"}})
    bytes.replace(bytes.find(from), std::string(from).size(), to);
  std::string second = folder.Put("second.qbp", bytes);
  auto w = Open({fixture, second});
  // Heading plus three entries from each file.
  ASSERT_EQ(grid->grid().Rows(), 7);
  // Ann and Dee appear in both files but are listed once each.
  EXPECT_EQ(s.NumImportBettors, 2);
  AnswerNextModal<frmImportBettors>([&](frmImportBettors* d) {
    EXPECT_EQ(Find<GridView>(d, "flxBettor")->grid().Rows(), 3);  // Ann and Dee, once each
    d->cmdOK_Click();
  });
  Click(w.get(), "cmdOK");
  EXPECT_EQ(s.NumBettors, 3);
  EXPECT_EQ(s.NumEntries, 6);  // Ann's entry 1 replaced twice, four added
  // A BettorIndex of 0 would mean an entry tied to no participant.
  for (int e = 3; e <= 6; ++e) EXPECT_NE(s.Entries[e].BettorIndex, 0) << e;
}

TEST_F(ImportEntriesTest, DifferencesGoToTheLoadErrorListOfTheMainWindow) {
  FakeMainWindow main;
  // With a main window, differences are written to the pool's load-error list and that window's
  // frmErrors is shown.
  t.ctx.main = &main;
  std::string other = Variant("other.qbp", "\"Owls\",2", "\"Ravens\",2");
  auto w = Open({other});
  EXPECT_TRUE(main.Called("ShowWindowByName frmErrors"));
  // The heading line naming the file, then one line for the changed team.
  ASSERT_EQ(s.NumLoadErrors, 2);
  EXPECT_EQ(s.LoadErrors[0], "Errors below found in file " + other);
  EXPECT_EQ(s.LoadErrors[1],
            "Team & Seed 2: 'Ravens, seed 2' in import file, 'Owls, seed 2' in current file");
  EXPECT_EQ(grid->grid().Rows(), 4);  // the list answered OK
}

TEST_F(ImportEntriesTest, AbandoningTheDifferenceListCancelsTheImport) {
  std::string other = Variant("other.qbp", "\"Owls\",2", "\"Ravens\",2");
  // Without a main window the differences are shown in a box; the queued Cancel answer abandons
  // the import.
  t.prompts.Queue(MsgAnswer::Cancel);
  auto w = Open({other});
  ASSERT_EQ(t.prompts.asked.size(), 1u);  // no main window: the lines in a box
  EXPECT_NE(t.prompts.asked[0].text.find("Team & Seed 2"), std::string::npos);
  EXPECT_EQ(grid->grid().Rows(), 2);
  // Heading plus one message row, with OK disabled and Cancel relabelled Close.
  EXPECT_EQ(grid->grid().TextMatrix(1, 0), "Import canceled.  Please click on Close to continue.");
  EXPECT_FALSE(Find<QPushButton>(w.get(), "cmdOK")->isEnabled());
  EXPECT_EQ(Find<QPushButton>(w.get(), "cmdCancel")->text(), "Close");
  ClickCell(grid, 1, 0);  // nothing to toggle
  Click(w.get(), "cmdCancel");
  EXPECT_EQ(w->result(), QDialog::Rejected);
  EXPECT_TRUE(s.DialogCancelled);
  EXPECT_EQ(s.NumEntries, 2);
}

TEST_F(ImportEntriesTest, AFileThatStopsTheImportLeavesNothingToAccept) {
  std::string wrong = folder.Copy("pool_5_teams.qbp");
  // A letter where a number is expected in a %EntPck` record gives the type mismatch.
  std::string broken = Variant("broken.qbp", "\"%EntPck`\",2,4,2,", "\"%EntPck`\",2,4,x,");
  struct Case {
    std::vector<std::string> files;
    std::string message;
  } cases[] = {
      {{fixture, wrong},
       "Number of Teams/Players in import file\ndoes not equal that of open jackpot file.\n"
       "File cannot be imported!"},
      {{broken}, "Error in processing the %EntPck` record.\n\nType mismatch"},
      {{}, "No file selected"},
      {{folder.Copy("participants.csv")},
       "Not a Quorvel Brakkon file.  Cannot import file " + folder.Path("participants.csv")},
  };
  // Each case must give one prompt, leave only the heading and a message row, and disable OK.
  for (const Case& c : cases) {
    t.prompts.asked.clear();
    auto w = Open(c.files);
    ASSERT_EQ(t.prompts.asked.size(), 1u) << c.message;
    EXPECT_EQ(t.prompts.asked[0].text, c.message);
    EXPECT_EQ(grid->grid().Rows(), 2) << c.message;
    EXPECT_FALSE(Find<QPushButton>(w.get(), "cmdOK")->isEnabled());
  }
}

TEST_F(ImportEntriesTest, HelpOpensTheWindowsTopic) {
  auto w = Open({fixture});
  Click(w.get(), "cmdHelp");
  ASSERT_EQ(t.help.topics.size(), 1u);
  // The help topic is named after the form.
  EXPECT_EQ(t.help.topics[0], "frmImportEntries#57");
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// An entry of a nameless participant ("Unknown Participant") and the longest
// values show whole. QB_ENTRIES_SHOTS=dir writes a picture for a look by eye.
TEST_F(ImportEntriesTest, ColumnsAreWideEnoughForTheirTexts) {
  auto w = Open({Variant("unknown.qbp", "\"%EntHdr`\",\"Dee\"",
                         "\"%EntHdr`\",\"A participant of a rather long name\"")});
  QApplication::processEvents();
  const QFontMetrics fm(grid->font());
  // The long name stands in for Dee's, so row 2 carries it with her entry number.
  ASSERT_EQ(grid->grid().TextMatrix(2, 0), "A participant of a rather long name / 1");
  EXPECT_GT(grid->columnWidth(0), fm.horizontalAdvance("A participant of a rather long name / 1"));
  // "Previously" is the longest value the Collected? column shows.
  EXPECT_GT(grid->columnWidth(kCollected), fm.horizontalAdvance("Previously"));
  EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length());
  // The picture is written only when QB_ENTRIES_SHOTS names a folder.
  const QByteArray dir = qgetenv("QB_ENTRIES_SHOTS");
  if (!dir.isEmpty()) EXPECT_TRUE(w->grab().save(QString(dir) + "/import_entries.png"));
}

}  // namespace
}  // namespace qb
