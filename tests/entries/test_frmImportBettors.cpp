/*
 * Drives the participant-import dialog through its widgets and checks both what its grid shows and
 * what lands in the shared pool state. Each test starts from an open pool, opens the dialog, picks
 * a file kind by radio button and answers the fake file chooser with a queued path. It then reads
 * grid rows, prompts, played sounds and PoolState fields. The grid pointer is only set by Open, so
 * every test opens a dialog before reading it. The cases cover comma-delimited and pool files,
 * unreadable, special, oversized and memory-starved files, text encodings, the entry-import path,
 * cancelling, help and column widths.
 */
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "entries/frmImportBettors.h"
#include "import_dialogs_support.h"
#include "participant_dialogs_support.h"
#include "support/allocation_limit.h"
#include "support/non_regular_paths.h"
#include "support/sparse_file.h"

namespace qb {
namespace {

using testing::ClickCell;
using testing::Find;
using testing::GridRow;
using Row = std::vector<std::string>;

class ImportBettorsTest : public ::testing::Test {
 protected:
  // Every test starts from the pool MakeOpenPool builds. Later checks, such as NumBettors staying
  // 2 when nothing is applied, assume that starting pool.
  void SetUp() override { testing::MakeOpenPool(s); }

  // Shows the dialog so that isVisible checks mean something, and caches its flxBettor grid. A
  // second Open replaces grid, so the first dialog's grid is then no longer reachable through it.
  std::unique_ptr<frmImportBettors> Open() {
    auto w = std::make_unique<frmImportBettors>(t.ctx);
    w->show();
    grid = Find<GridView>(w.get(), "flxBettor");
    return w;
  }
  // Chooses the file through Locate File, as the kind of file given.
  void Locate(frmImportBettors* w, const char* option, std::optional<std::string> path) {
    QTest::mouseClick(Find<QRadioButton>(w, option), Qt::LeftButton);
    // The path is queued before the Locate click because the fake chooser answers the next request
    // from its queue. An empty optional makes the chooser return nothing, which the dialog reports
    // as "No file selected".
    t.files.Queue(std::move(path));
    QTest::mouseClick(Find<QPushButton>(w, "cmdLocate"), Qt::LeftButton);
  }
  std::string Instructions(QWidget* w) {
    return Find<QLabel>(w, "lblInstructions2")->text().toStdString();
  }

  // s binds to t.pool when the fixture is built, so t must be declared before s; members are
  // initialised in declaration order.
  TestContext t;
  PoolState& s = t.pool;
  testing::ImportFolder folder;
  // Stays null until Open runs.
  GridView* grid = nullptr;
};

TEST_F(ImportBettorsTest, FromTheMenuTheUserChoosesTheKindOfFileFirst) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Bring in Participants from Another File");
  EXPECT_TRUE(Find<QGroupBox>(w.get(), "fraLocate")->isVisible());
  EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
  EXPECT_TRUE(Find<QRadioButton>(w.get(), "optQBFile")->isChecked());
  EXPECT_FALSE(Find<QPushButton>(w.get(), "cmdOK")->isEnabled());
  // DialogCancelled is already true while the dialog is open, so only a successful OK clears it.
  EXPECT_TRUE(s.DialogCancelled);

  Locate(w.get(), "optQBFile", std::nullopt);
  EXPECT_EQ(t.prompts.LastText(), "No file selected");
  EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
}

TEST_F(ImportBettorsTest, ACommaDelimitedFileIsComparedWithThePoolAndApplied) {
  auto w = Open();
  Locate(w.get(), "optCDF", folder.Copy("participants.csv"));
  EXPECT_EQ(t.files.titles.back(), "Locate File");
  EXPECT_TRUE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
  EXPECT_EQ(Find<QPushButton>(w.get(), "cmdOK")->text(), "Add to File");
  EXPECT_EQ(GridRow(grid, 0),
            (Row{"Participant Name", "Action", "IBR", "E-m", "Ph", "Info", "BR"}));
  ASSERT_EQ(grid->grid().Rows(), 3);  // Bob brings nothing new
  EXPECT_EQ(GridRow(grid, 1), (Row{"Ann", "Overlay", "1", "Y", "ND", "*", "1"}));
  EXPECT_EQ(GridRow(grid, 2), (Row{"Smith, Jo", "Add as new", "2", "", "", "", "0"}));
  // Columns 2 and 6 (IBR and BR) hold index numbers with zero width, so they are kept in the grid
  // but never shown.
  EXPECT_EQ(grid->grid().ColWidth(2), 0);
  EXPECT_EQ(grid->grid().ColWidth(6), 0);
  // rfind with a start position of 0 can only match at the front, so this checks that the
  // instructions begin with the text.
  EXPECT_EQ(Instructions(w.get()).rfind("Click on Action, E-mail, Phone, or Info flag", 0), 0u);

  // Clicking Ann's E-m cell turns Y to N, and her action changes from Overlay to New Data because
  // not every field is taken any more.
  ClickCell(grid, 1, 3);  // keep Ann's e-mail
  EXPECT_EQ(GridRow(grid, 1), (Row{"Ann", "New Data", "1", "N", "ND", "*", "1"}));
  ClickCell(grid, 2, 1);  // a new participant stays new
  EXPECT_EQ(grid->grid().TextMatrix(2, 1), "Add as new");
  ClickCell(grid, 0, 1);  // the headings change nothing
  EXPECT_EQ(grid->grid().TextMatrix(0, 1), "Action");
  EXPECT_EQ(t.waves.played.front(), "start");

  // OK applies the rows. Ann keeps her pool e-mail but takes the file's phone, and Smith, Jo is
  // appended as bettor 3 with the doubled quotes of the file read back as plain quotes.
  QTest::mouseClick(Find<QPushButton>(w.get(), "cmdOK"), Qt::LeftButton);
  EXPECT_EQ(t.prompts.LastText(), "Bettors imported successfully.");
  EXPECT_FALSE(s.DialogCancelled);
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(s.Bettors[1].EMail, "ann@x.org");
  EXPECT_EQ(s.Bettors[1].Phone, "555-0101");
  ASSERT_EQ(s.NumBettors, 3);
  EXPECT_EQ(s.Bettors[3].Name, "Smith, Jo");
  EXPECT_EQ(s.Bettors[3].Info, "plays \"chess\"");
}

TEST_F(ImportBettorsTest, EachFileChosenStartsItsOwnList) {
  auto w = Open();
  Locate(w.get(), "optCDF", folder.Copy("participants.csv"));
  ASSERT_EQ(grid->grid().Rows(), 3);
  // The second file holds one participant, so the list shrinks to the heading plus Cy: nothing
  // from the first file survives.
  Locate(w.get(), "optCDF", folder.Put("other.csv", "Cy,cy@x.org,,\r\n"));
  ASSERT_EQ(grid->grid().Rows(), 2);
  EXPECT_EQ(grid->grid().TextMatrix(1, 0), "Cy");
  EXPECT_EQ(s.NumImportBettors, 1);

  // A file of another kind than chosen reads as nothing and offers nothing.
  Locate(w.get(), "optQBFile", folder.Copy("participants.csv"));
  EXPECT_EQ(t.prompts.LastText(), "File is not a Quorvel Brakkon file.\nNothing will be imported.");
  EXPECT_EQ(s.NumImportBettors, 0);
  EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
  EXPECT_FALSE(Find<QPushButton>(w.get(), "cmdOK")->isEnabled());
}

TEST_F(ImportBettorsTest, APoolFileGivesItsParticipantRecords) {
  auto w = Open();
  Locate(w.get(), "optQBFile", folder.Copy("import_4_teams.qbp"));
  ASSERT_EQ(grid->grid().Rows(), 3);
  EXPECT_EQ(GridRow(grid, 1), (Row{"Ann", "Overlay", "1", "Y", "ND", "*", "1"}));
  EXPECT_EQ(GridRow(grid, 2), (Row{"Dee", "Add as new", "2", "", "", "", "0"}));
}

TEST_F(ImportBettorsTest, AFileThatCannotBeReadIsNamed) {
  auto w = Open();
  Locate(w.get(), "optCDF", folder.Path("gone.csv"));
  EXPECT_EQ(t.prompts.LastText().rfind("Unable to read file " + folder.Path("gone.csv"), 0), 0u);
  EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
}

// Every special path must be refused at once with a message naming what it is, for both file
// kinds. The watchdog, set on the first special path, reports whether reading sat waiting.
TEST_F(ImportBettorsTest, APathThatIsNoRegularFileIsRefusedWithoutWaiting) {
  auto w = Open();
  const auto specials = test::NonRegularPaths(folder.Path(""));
  for (const char* option : {"optCDF", "optQBFile"}) {
    for (const test::NonRegularPath& p : specials) {
      test::PipeWatchdog watchdog(specials.front().path);
      Locate(w.get(), option, p.path);
      ASSERT_FALSE(watchdog.Blocked()) << p.path << " kept the import waiting";
      EXPECT_EQ(t.prompts.LastText(),
                "Unable to read file " + p.path + "\n\nIs " + p.what + ", not a regular file");
      EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
    }
  }
  // A link to a participant list reads the list.
  std::filesystem::create_symlink(folder.Copy("participants.csv"), folder.Path("link.csv"));
  // The link is followed to the list behind it, giving the same three rows as the list itself.
  Locate(w.get(), "optCDF", folder.Path("link.csv"));
  EXPECT_EQ(grid->grid().Rows(), 3);
}

// A file far larger than any of the kind chosen is refused unread; memory
// that runs out while a file is read or taken in is told as such.
TEST_F(ImportBettorsTest, AFileTooLargeOrAShortageOfMemoryIsToldAndNothingOffered) {
  auto w = Open();
  // MakeSparseFile gives a file whose size is large without the bytes being written, so its size
  // alone must stop the import.
  const std::string huge = test::MakeSparseFile(folder.Path("huge.csv"));
  const std::pair<const char*, const char*> kinds[] = {{"optCDF", "a participant list"},
                                                       {"optQBFile", "a Quorvel Brakkon file"}};
  for (const auto& [option, kind] : kinds) {
    // 64 << 20 is 67,108,864 bytes. Reached staying false shows the file was refused from its size
    // before any buffer that large was requested.
    test::AllocationLimit limit(64 << 20);  // a machine that could not hold it
    Locate(w.get(), option, huge);
    EXPECT_FALSE(limit.Reached());
    EXPECT_EQ(t.prompts.LastText(), "Unable to read file " + huge + "\n\n" + huge +
                                        " holds 3.2 GB, too large to be " + kind + ".");
    EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
  }

  // Five thousand extra participants go into each kind of file: plain rows for the list, and
  // %Bettor` records appended to the pool fixture.
  std::string csv, pool = testing::FixtureBytes("import_4_teams.qbp");
  for (int i = 1; i <= 5000; ++i) {
    const std::string name = "P" + std::to_string(i);
    csv += name + ",," + name + "@x.org,\r\n";
    pool += "\"%Bettor`\",\"" + name + "\",\"\",\"\",\"\"\r\n";
  }
  const std::pair<const char*, std::string> files[] = {{"optCDF", folder.Put("many.csv", csv)},
                                                       {"optQBFile", folder.Put("many.qbp", pool)}};
  for (const auto& [option, path] : files) {
    const size_t size = std::filesystem::file_size(path);
    // A budget of half the file must fail. Three times the file also fails, because reading and
    // taking the rows in need more than the raw bytes.
    for (const size_t budget : {size / 2, size * 3}) {
      SCOPED_TRACE(std::string(option) + " " + std::to_string(budget));
      t.prompts.asked.clear();
      test::AllocationLimit limit(budget);
      Locate(w.get(), option, path);
      EXPECT_TRUE(limit.Reached());
      // Exactly one prompt: a shortage is told once, not once for each stage it hits.
      ASSERT_EQ(t.prompts.asked.size(), 1u);
      EXPECT_EQ(t.prompts.LastText(), "Unable to read file " + path +
                                          "\n\nThere is not enough memory to read " + path + ".");
      EXPECT_EQ(s.NumImportBettors, 0);
      EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
    }
    // With the memory it needs, the same file is listed.
    Locate(w.get(), option, path);
    // At least 5000 rather than exactly, since the pool file also holds the fixture's own
    // participants.
    EXPECT_GE(s.NumImportBettors, 5000);
  }
}

TEST_F(ImportBettorsTest, WindowsOneTwoFiftyTwoTextKeepsItsLetters) {
  auto w = Open();
  Locate(w.get(), "optCDF", folder.Copy("participants_cp1252.csv"));
  ASSERT_EQ(grid->grid().Rows(), 2);
  // The expected text is written as UTF-8 bytes, so the single-byte letters of the file must be
  // converted rather than copied.
  EXPECT_EQ(grid->grid().TextMatrix(1, 0), "Zo\xC3\xAB");
  QTest::mouseClick(Find<QPushButton>(w.get(), "cmdOK"), Qt::LeftButton);
  EXPECT_EQ(s.Bettors[3].Info, "caf\xC3\xA9");
}

// A spreadsheet's "Unicode text" is UTF-16 with a byte order mark; read as
// single bytes, every name would be full of NULs.
TEST_F(ImportBettorsTest, AUtf16FileIsListedAndOneHoldingANulIsRefused) {
  auto w = Open();
  Locate(w.get(), "optCDF", folder.Copy("participants_utf16.csv"));
  ASSERT_EQ(grid->grid().Rows(), 3);
  EXPECT_EQ(GridRow(grid, 1), (Row{"Zo\xC3\xAB", "Add as new", "1", "", "", "", "0"}));
  EXPECT_EQ(GridRow(grid, 2), (Row{"Smith, Jo", "Add as new", "2", "", "", "", "0"}));
  EXPECT_EQ(s.ImportBettors[1].Info, "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(s.ImportBettors[2].Phone, "555-0102");

  // The length 22 keeps the embedded NUL; without it the string would end at "Zed". The message
  // shows the NUL as a space.
  Locate(w.get(), "optCDF", folder.Put("nul.csv", std::string("Zed\0Nul,z@x.org,555,\r\n", 22)));
  EXPECT_EQ(t.prompts.LastText(),
            "The participant \"Zed Nul\" holds a null character, which a pool file cannot "
            "hold.\nNothing will be imported.");
  EXPECT_EQ(s.NumImportBettors, 0);
  EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraData")->isVisible());
  EXPECT_FALSE(Find<QPushButton>(w.get(), "cmdOK")->isEnabled());
  // A refused file leaves the pool's participants untouched.
  EXPECT_EQ(s.NumBettors, 2);
}

// Saved without its byte order mark, UTF-16 text is still read as such, in
// either byte order.
TEST_F(ImportBettorsTest, AUtf16FileWithoutItsMarkIsListed) {
  auto w = Open();
  for (const char* fixture :
       {"participants_utf16le_no_mark.csv", "participants_utf16be_no_mark.csv"}) {
    SCOPED_TRACE(fixture);
    t.prompts.asked.clear();
    Locate(w.get(), "optCDF", folder.Copy(fixture));
    // No prompt at all: the byte order is found without asking the user.
    EXPECT_TRUE(t.prompts.asked.empty());
    ASSERT_EQ(grid->grid().Rows(), 3);
    EXPECT_EQ(GridRow(grid, 1), (Row{"Zo\xC3\xAB", "Add as new", "1", "", "", "", "0"}));
    EXPECT_EQ(GridRow(grid, 2), (Row{"Smith, Jo", "Add as new", "2", "", "", "", "0"}));
    EXPECT_EQ(s.ImportBettors[1].Info, "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(s.ImportBettors[2].Phone, "555-0102");
  }
}

TEST_F(ImportBettorsTest, NothingNewStillConfirmsAndMarksThePoolChanged) {
  auto w = Open();
  Locate(w.get(), "optCDF", folder.Put("same.csv", "Bob,bob@x.org,555,\r\nAnn,,,\r\n"));
  // Bob and Ann bring nothing new, so only the heading row remains.
  EXPECT_EQ(grid->grid().Rows(), 1);
  EXPECT_EQ(Instructions(w.get()),
            "No new bettor data in the import file!\r\n\r\nNothing will be processed!");
  QTest::mouseClick(Find<QPushButton>(w.get(), "cmdOK"), Qt::LeftButton);
  // OK with nothing new closes without a prompt, yet still marks the pool changed.
  EXPECT_TRUE(t.prompts.asked.empty());
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_FALSE(s.DialogCancelled);
  EXPECT_EQ(s.NumBettors, 2);
}

TEST_F(ImportBettorsTest, FromTheEntryImportOnlyTheMarkedParticipantsShowAtOnce) {
  s.BettorImportFromEntries = true;
  // The import list is cleared, then filled from index 1; index 0 stays unused, hence resize(3)
  // for two participants.
  ClearImportPool(s);
  s.NumImportBettors = 2;
  s.ImportBettors.resize(3);
  s.ImportBettors[1] = BettorRecord{"Zed", "", "", "zed@x.org", true};
  s.ImportBettors[2] = BettorRecord{"Yan", "", "", "", false};
  auto w = Open();
  // Coming from the entry import, the file is already read, so the locate frame is hidden.
  EXPECT_FALSE(Find<QGroupBox>(w.get(), "fraLocate")->isVisible());
  ASSERT_EQ(grid->grid().Rows(), 2);
  EXPECT_EQ(grid->grid().TextMatrix(1, 0), "Zed");
  // Only Zed is marked, so Yan gets no row, and the current row starts on the first data row.
  EXPECT_EQ(grid->grid().Row(), 1);

  s.ImportBettors[1].ImportMark = false;
  // With no participant marked, the dialog offers Continue so the entry import can go on.
  auto again = Open();
  EXPECT_EQ(Instructions(again.get()),
            "No new bettor data in the import file!\r\n\r\nClick on 'Continue' to process entries.");
  EXPECT_EQ(Find<QPushButton>(again.get(), "cmdOK")->text(), "Continue");
}

TEST_F(ImportBettorsTest, CancelAndEscapeChangeNothing) {
  // Each pass opens a fresh dialog; both the Cancel button and Escape must reject it and leave the
  // pool as it was.
  for (bool escape : {false, true}) {
    auto w = Open();
    Locate(w.get(), "optCDF", folder.Copy("participants.csv"));
    if (escape)
      QTest::keyClick(w.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(Find<QPushButton>(w.get(), "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(s.DialogCancelled);
    EXPECT_FALSE(s.PoolChanged);
    EXPECT_EQ(s.NumBettors, 2);
    EXPECT_EQ(s.Bettors[1].Phone, "");
  }
  // The sound of closing is played last.
  EXPECT_EQ(t.waves.played.back(), "whoosh");
}

TEST_F(ImportBettorsTest, HelpOpensTheWindowsTopic) {
  auto w = Open();
  QTest::mouseClick(Find<QPushButton>(w.get(), "cmdHelp"), Qt::LeftButton);
  ASSERT_EQ(t.help.topics.size(), 1u);
  EXPECT_EQ(t.help.topics[0], "frmImportBettors#56");
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// "Keep current", the longest action, shows whole, and so does the grid's
// lower edge. QB_ENTRIES_SHOTS=dir writes a picture for a look by eye.
TEST_F(ImportBettorsTest, ColumnsAreWideEnoughForTheirTexts) {
  auto w = Open();
  Locate(w.get(), "optCDF", folder.Copy("participants.csv"));
  ClickCell(grid, 1, 1);
  ASSERT_EQ(grid->grid().TextMatrix(1, 1), "Keep current");
  QApplication::processEvents();
  const QFontMetrics fm(grid->font());
  // The 6 pixels leave room for the cell's margin around its text.
  EXPECT_GE(grid->columnWidth(1), fm.horizontalAdvance("Keep current") + 6);
  EXPECT_GT(grid->columnWidth(0), fm.horizontalAdvance("Smith, Jo"));
  auto* frame = Find<QGroupBox>(w.get(), "fraData");
  EXPECT_LE(grid->geometry().bottom(), frame->contentsRect().bottom());
  // A viewport at least as wide as the header means no horizontal scrolling is needed.
  EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length());
  const QByteArray dir = qgetenv("QB_ENTRIES_SHOTS");
  // The picture is written only when QB_ENTRIES_SHOTS names a folder.
  if (!dir.isEmpty()) EXPECT_TRUE(w->grab().save(QString(dir) + "/import_bettors.png"));
}

}  // namespace
}  // namespace qb
