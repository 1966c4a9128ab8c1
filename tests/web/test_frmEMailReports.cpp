// The pools first: their names must come before Qt's keywords.
#include "standings/logic/analysis_pools.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/path_edit.h"
#include "reports/report_output.h"
#include "standings/frmDisplayRank.h"
#include "standings/frmListBettors.h"
#include "email_reports_support.h"
#include "support/event_loop_watch.h"
#include "support/fake_main_window.h"
#include "support/shots.h"
#include "support/upload_site.h"
#include "web/frmEMailReports.h"
#include "web/logic/email_report.h"
#include "web/logic/web_site.h"

namespace qb {
namespace {

using namespace qb::testing;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

// The eight report boxes the window offers, in the order the tests walk them; with no report
// window open, every one of them must be both disabled and unchecked.
const char* const kAllReportBoxes[] = {"chkBettors",          "chkEntries",
                                       "chkCurrentStandings", "chkPoolWinners",
                                       "chkPossibilitiesByName", "chkPossibilitiesByScenario",
                                       "chkTeamAnalysis",     "chkRoundAnalysis"};

// Builds a small pool with two entries that carry addresses and one participant without, gives the
// window a private HOME and settings folder, and keeps what each changed environment variable held
// before so TearDown can restore it. Report windows opened with OpenReport are owned by reports,
// which Open hands to the window under test, so the window sees exactly the reports a test opened.
class EmailReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = Bracket(8);
    s.MainWidth = 12000;
    s.MainHeight = 9000;
    s.Pool.PoolName = "Office Pool";
    // Seven picks: the loop gives 2g-1 for g = 1..4, so slots 0 to 3 hold 1, 3, 5, 7; the last
    // three reuse 1 and 5, values already picked in those first slots.
    std::vector<int16_t> picks(7, 0);
    for (int g = 1; g <= 4; ++g) picks[g - 1] = static_cast<int16_t>(2 * g - 1);
    picks[4] = 1;
    picks[5] = 5;
    picks[6] = 1;
    AddEntry(s, "bob", 1, picks);
    AddEntry(s, "Al", 1, picks);
    // Cy gets no address, which is why the address line in the report holds just two names.
    Participant(s, "Cy");
    s.Bettors[1].EMail = "bob@example.org";
    s.Bettors[2].EMail = "Al@example.org";
    s.SoundStatus = "On";
    // The fake main window and the pool are wired both ways, and the data folder is a temporary
    // one that later cases expect as the last fallback for the report file.
    tc.ctx.main = &main;
    main.pool = &s;
    tc.ctx.dataFolder = data.path().string();
    // The standard folders of a home of this test's own: nothing is
    // written into the user's.
    UseHome(home.path() / "Ann", {"Documents"});
  }
  void TearDown() override {
    // Each recorded variable gets back the value it had before the first SetEnv on it, or is unset
    // again when it had none.
    for (const auto& [name, value] : savedEnv)
      value ? qputenv(name, *value) : qunsetenv(name);
  }
  // HOME and the desktop's settings folder; userDirs, when given, is the
  // desktop's list of named folders.
  void UseHome(const fs::path& folder, const std::vector<std::string>& subfolders,
               const std::string& userDirs = "") {
    fs::create_directories(folder);
    for (const std::string& sub : subfolders) fs::create_directories(folder / sub);
    // The settings folder sits beside the home folder with "-config" added to its name, so
    // home/Ann gets home/Ann-config.
    const fs::path config = folder.parent_path() / (folder.filename().string() + "-config");
    fs::create_directories(config);
    // The desktop's folder list is written only when given; without it only the plain folders
    // under the new home exist.
    if (!userDirs.empty()) WriteFile((config / "user-dirs.dirs").string(), userDirs);
    SetEnv("HOME", folder.string());
    SetEnv("XDG_CONFIG_HOME", config.string());
  }
  void SetEnv(const char* name, const std::string& value) {
    // Only the first change to a name is recorded, so when UseHome runs once per case in a loop,
    // TearDown still restores the value from before the test, not one set by an earlier case.
    if (!savedEnv.count(name))
      savedEnv[name] = qEnvironmentVariableIsSet(name)
                           ? std::optional<QByteArray>(qgetenv(name))
                           : std::nullopt;
    qputenv(name, QByteArray::fromStdString(value));
  }
  template <class W>
  W* OpenReport() {
    auto w = std::make_unique<W>(tc.ctx);
    // With delete-on-close off, closing a report window leaves it alive; the unique_ptr in reports
    // is its only owner.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    W* raw = w.get();
    // The window's own name is the key that Report and the casts in the tests later look it up by,
    // so two windows with the same name would replace one another.
    reports[w->windowName()] = std::move(w);
    return raw;
  }
  std::unique_ptr<frmEMailReports> Open(const char* mode) {
    // The mode is "Email" for the report file or "Web" for sending; the returned window owns
    // itself only through this unique_ptr.
    return OpenEmailReports(tc.ctx, reports, mode);
  }
  template <class T = QCheckBox>
  static T* Find(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; a missing child is logged under its name and null is returned.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  std::string Report(const char* window, ReportKind kind, ReportMode mode,
                     const WebReportSettings& web = {}) {
    // The expected text comes from the same report writer the window uses, applied to the named
    // open window, so cases compare bytes without spelling the report out.
    std::ostringstream out;
    EXPECT_TRUE(WriteWindowReport(tc.ctx, *reports.at(window), kind, mode, out, web));
    return out.str();
  }
  void UseSite(const test::UploadSite& site) {
    // Points the window at the local upload site: its path-file URL and key go into the web
    // settings section the window reads when a send starts.
    tc.settings.SaveSetting(kWebSettingsSection, kPathFileUrlKey, site.PathFileUrl());
    tc.settings.SaveSetting(kWebSettingsSection, kPathFileKeyKey, test::kSiteKey);
  }
  static void Save(QWidget* w, const char* name) {
    // Pending layout and paint events are run first so the grabbed image shows the window's
    // current state.
    QApplication::processEvents();
    test::SaveShot(w->grab().toImage(), QString("frmEMailReports_%1").arg(name));
  }

  TestContext tc;
  PoolState& s = tc.pool;
  FakeMainWindow main;
  test::TempFolder data;
  test::TempFolder home;
  // nullopt marks a variable that was unset before the test touched it.
  std::map<const char*, std::optional<QByteArray>> savedEnv;
  ReportWindows reports;
  // Separator text; the expected files show it after every report section, the last one included.
  const std::string sep = ReportSeparatorText();
};

// With nothing to report but addresses, only chkEmails is on and the file gets three spaces, the
// addresses, CRLF and one separator.
TEST_F(EmailReportsTest, WithNoReportWindowOpenTheFileHoldsOnlyTheAddresses) {
  auto w = Open("Email");
  EXPECT_EQ(w->windowTitle(), "Create E-Mail Report File");
  for (const char* name : kAllReportBoxes) {
    EXPECT_FALSE(Find(w.get(), name)->isEnabled()) << name;
    EXPECT_FALSE(Find(w.get(), name)->isChecked()) << name;
  }
  for (const char* f : {"fraDisplayRank", "fraPossibilities", "fraPoolAnalysis"})
    EXPECT_FALSE(Find<QGroupBox>(w.get(), f)->isEnabled()) << f;
  EXPECT_TRUE(Find(w.get(), "chkEmails")->isChecked());
  EXPECT_FALSE(Find<QLineEdit>(w.get(), "txtPoolName")->isVisible());
  // SetUp made Ann/Documents under the private home, so that is the folder proposed.
  const std::string file = (home.path() / "Ann/Documents" / kDefaultReportFileName).string();
  EXPECT_EQ(Find<QLineEdit>(w.get(), "txtFileName")->text().toStdString(), file);
  EXPECT_EQ(s.Pool.ReportFileName, file);
  // Opening writes the proposed name into the pool without marking the pool as changed.
  EXPECT_FALSE(s.PoolChanged);
  Save(w.get(), "email_empty");

  // A longer file already in place proves the short result replaced it rather than being appended
  // or written over its start.
  WriteFile(file, "an older and much longer report file that is replaced, not appended to");
  w->cmdCreateReport_Click();
  EXPECT_EQ(ReadFile(file), "   Al@example.org, bob@example.org\r\n" + sep);
  EXPECT_FALSE(w->isVisible());
  // The name used matches the one stored at opening, so the pool is not marked changed.
  EXPECT_FALSE(s.PoolChanged) << "the same name as before";
  EXPECT_EQ(tc.waves.played, (std::vector<std::string>{"type", "type"}));
}

// A pool without a report file is offered the user's documents folder, as
// the desktop names it, else the home folder, else the program's own data
// folder; a pool's stored report file stays as it is.
TEST_F(EmailReportsTest, APoolWithoutAReportFileIsOfferedTheDocumentsFolder) {
  // An empty folder means the home folder itself; "@stored" means the pool's stored name is kept
  // as is.
  struct Case {
    const char* what;
    std::vector<std::string> subfolders;
    std::string userDirs;
    std::string stored;
    std::string folder;  // under the home folder; "@data" for the data folder
  };
  // In "named but missing" the desktop names Papiers, which does not exist, and the expected
  // folder is home, not the Documents folder that does exist.
  const Case cases[] = {
      {"Documents", {"Documents"}, "", "", "Documents"},
      {"named by the desktop", {"Documents", "Papiers"},
       "# written by the desktop\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n", "", "Papiers"},
      {"named but missing", {"Documents"}, "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n", "", ""},
      {"no Documents folder", {}, "", "", ""},
      {"a stored name", {"Documents"}, "", "/srv/pools/Office Reports.txt", "@stored"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh home per case, user1, user2 and so on, so folders made for one case cannot answer
    // for another.
    const fs::path folder = home.path() / ("user" + std::to_string(++n));
    UseHome(folder, c.subfolders, c.userDirs);
    s.Pool.ReportFileName = c.stored;
    // Cleared so each case checks on its own that opening leaves the pool unchanged.
    s.PoolChanged = false;
    auto w = Open("Email");
    const std::string expected =
        c.folder == "@stored" ? c.stored : (folder / c.folder / kDefaultReportFileName).string();
    // Both sides are compared in lexically normal form, so an empty folder part joined into the
    // path does not matter.
    EXPECT_EQ(Find<QLineEdit>(w.get(), "txtFileName")->text().toStdString(),
              fs::path(expected).lexically_normal().string());
    EXPECT_EQ(s.Pool.ReportFileName, fs::path(expected).lexically_normal().string());
    EXPECT_FALSE(s.PoolChanged);
  }

  // No home at all: the program's own data folder.
  SetEnv("HOME", (home.path() / "nobody").string());
  s.Pool.ReportFileName.clear();
  auto w = Open("Email");
  EXPECT_EQ(s.Pool.ReportFileName, data / kDefaultReportFileName);
}

// The file box shows where the file goes: the whole path when it fits, else
// its start and the file name; the whole path is its tip, and the whole path
// is there to edit once the box has the focus.
TEST_F(EmailReportsTest, TheFileBoxShowsWhereTheFileGoes) {
  auto w = Open("Email");
  w->activateWindow();
  // Focus only moves between widgets of an active window, and the later steps depend on the box
  // losing and regaining focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto* box = Find<PathEdit>(w.get(), "txtFileName");
  const QString proposed = box->text();
  // While the path fits, the tool tip and the shown text are both the whole path.
  EXPECT_EQ(box->toolTip(), proposed);
  EXPECT_EQ(box->ShownText(), proposed);
  Save(w.get(), "email_path");

  const QString deep = QString::fromStdString(
      (home.path() / "Ann/Documents/a folder with a rather long name/and another below it" /
       "and one more, deeper still/Office Pool Reports for the Whole Season.txt")
          .string());
  box->setText(deep);
  // Moving focus away makes the box show its shortened form of the long path.
  Find<QCheckBox>(w.get(), "chkEmails")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(box->toolTip(), deep);
  const QString shown = box->ShownText();
  EXPECT_NE(shown, deep);
  // The shown text keeps the start of the path (the first eight characters of the home path are
  // checked), ends with the file name and has an ellipsis character between them.
  EXPECT_TRUE(shown.startsWith(QString::fromStdString(home.path().string()).left(8))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("/Office Pool Reports for the Whole Season.txt")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  // The shortened text must fit the box's width in its own font.
  EXPECT_LE(box->fontMetrics().horizontalAdvance(shown), box->width());
  Save(w.get(), "email_long_path");

  box->setFocus();
  QApplication::processEvents();
  // With the focus back the whole path shows again, and text() was the whole path all along; the
  // shortening changes only the display.
  EXPECT_EQ(box->ShownText(), deep);
  EXPECT_EQ(box->text(), deep);
}

TEST_F(EmailReportsTest, TheFileHoldsTheChosenReportsOfTheOpenWindowsInOrder) {
  OpenReport<frmDisplayRank>();
  OpenReport<frmListBettors>();
  auto w = Open("Email");
  // Opening the rank and bettor windows enables and checks their boxes.
  for (const char* name : {"chkBettors", "chkEntries", "chkCurrentStandings"})
    EXPECT_TRUE(Find(w.get(), name)->isChecked()) << name;
  // Whether winners can be reported depends on payouts in the rank window, so the case reads it
  // rather than fixing the answer.
  const bool winners = static_cast<frmDisplayRank*>(reports.at("frmDisplayRank").get())
                           ->PayoutsComputed();
  EXPECT_EQ(Find(w.get(), "chkPoolWinners")->isChecked(), winners);
  // No possibilities window is open, so its box stays off.
  EXPECT_FALSE(Find(w.get(), "chkPossibilitiesByName")->isEnabled());
  Save(w.get(), "email");

  Find(w.get(), "chkEntries")->setChecked(false);
  Find(w.get(), "chkEmails")->setChecked(false);
  w->cmdCreateReport_Click();
  // Participant listing comes before current rankings even though the rank window was opened
  // first: the file follows the order of the boxes, not of the windows, with a separator after
  // each report.
  std::string expected =
      Report("frmListBettors", ReportKind::ParticipantListing, ReportMode::Email) + sep +
      Report("frmDisplayRank", ReportKind::CurrentRankings, ReportMode::Email) + sep;
  if (winners) expected += Report("frmDisplayRank", ReportKind::FinalWinnings, ReportMode::Email) + sep;
  EXPECT_EQ(ReadFile(s.Pool.ReportFileName), expected);
  // Guards against both sides being equal only because nothing was written.
  EXPECT_NE(expected.find("Participant Listing"), std::string::npos);
}

TEST_F(EmailReportsTest, ARetryListsEveryAddressOnceAndANewNameIsKeptInThePool) {
  auto w = Open("Email");
  auto* name = Find<QLineEdit>(w.get(), "txtFileName");
  // The folder does not exist, so the first attempt fails and the window must stay open for
  // another try.
  name->setText(QString::fromStdString(data / "no such folder/reports.txt"));
  w->cmdCreateReport_Click();
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(tc.prompts.AnyTextContains("cannot be written")) << tc.prompts.LastText();
  EXPECT_TRUE(Find<QPushButton>(w.get(), "cmdCreateReport")->isEnabled());

  const std::string chosen = data / "mine.txt";
  tc.files.Queue(chosen);
  w->cmdBrowse_Click();
  EXPECT_EQ(name->text().toStdString(), chosen);
  w->cmdCreateReport_Click();
  // After a failed try and a retry the addresses appear once, not once per attempt.
  EXPECT_EQ(ReadFile(chosen), "   Al@example.org, bob@example.org\r\n" + sep);
  EXPECT_EQ(s.Pool.ReportFileName, chosen);
  // The chosen name differs from the stored one, so the pool is now marked changed.
  EXPECT_TRUE(s.PoolChanged);
}

TEST_F(EmailReportsTest, TheOpenPoolFileIsNeverTheReportFile) {
  s.PoolFilePath = data / "office.qbp";
  WriteFile(s.PoolFilePath, "the pool");
  auto w = Open("Email");
  // The same file spelled with "./" is still caught, so the paths are compared after normalizing;
  // the pool file keeps its content.
  Find<QLineEdit>(w.get(), "txtFileName")->setText(QString::fromStdString(data / "./office.qbp"));
  w->cmdCreateReport_Click();
  EXPECT_EQ(tc.prompts.LastText(), kReportFileIsPoolText);
  EXPECT_EQ(ReadFile(s.PoolFilePath), "the pool");
  EXPECT_TRUE(w->isVisible());
  // A name of blanks only counts as no name at all.
  Find<QLineEdit>(w.get(), "txtFileName")->setText("  ");
  w->cmdCreateReport_Click();
  EXPECT_EQ(tc.prompts.LastText(), kNoReportFileText);
}

TEST_F(EmailReportsTest, WebModeFieldsAndThePoolNameBox) {
  // The stored web name is shown trimmed and upper-cased, as "OFFICE POOL".
  s.Pool.WebPoolName = "  office pool ";
  tc.settings.SaveSetting("Options", "TimeOut", "45");
  auto w = Open("Web");
  EXPECT_EQ(w->windowTitle().toStdString(), std::string("Send Reports to ") + kDefaultWebHost);
  EXPECT_FALSE(Find(w.get(), "chkEmails")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(w.get(), "txtFileName")->isVisible());
  EXPECT_EQ(Find<QLabel>(w.get(), "lblFileName")->text(), "Pool Name:");
  EXPECT_EQ(Find<QPushButton>(w.get(), "cmdCreateReport")->text(), "Send to Internet");
  // The timeout comes from the stored option; the font size box starts at 9 with nothing stored.
  EXPECT_EQ(Find<QLineEdit>(w.get(), "txtTimeout")->text(), "45");
  EXPECT_EQ(Find<QLineEdit>(w.get(), "txtRptFontSize")->text(), "9");
  auto* pool = Find<QLineEdit>(w.get(), "txtPoolName");
  EXPECT_EQ(pool->text(), "OFFICE POOL");
  Save(w.get(), "web");

  pool->clear();
  pool->setFocus();
  // Typed keys go through the box's filter: letters are upper-cased, the slash is refused with one
  // beep, the hyphen and digit pass.
  QTest::keyClicks(pool, "my/pool-1");
  EXPECT_EQ(pool->text(), "MYPOOL-1") << "the slash is dropped with a beep";
  EXPECT_EQ(tc.prompts.beeps, 1);
  // Leaving the box with a name that cannot be used says so and comes back.
  QApplication::setActiveWindow(w.get());
  pool->setFocus();
  pool->setText("A.B");
  // A tab-focus move acts like the user leaving the box, which triggers the name check.
  Find(w.get(), "chkDontSend")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(tc.prompts.LastText(), kInvalidPoolNameText);
  EXPECT_TRUE(pool->hasFocus());
  tc.prompts.asked.clear();
  // Lower-case text is upper-cased by the send check before it refuses the name.
  pool->setText("a.b");
  w->cmdCreateReport_Click();
  EXPECT_EQ(tc.prompts.LastText(), kInvalidPoolNameText);
  EXPECT_EQ(pool->text(), "A.B");
  pool->setText("");
  w->cmdCreateReport_Click();
  EXPECT_EQ(tc.prompts.LastText(), kEnterPoolNameText);
  // No send was started by any of the refused attempts, so the message log is empty.
  EXPECT_TRUE(w->Messages().empty());
}

TEST_F(EmailReportsTest, SendMakesTheOwnerKeyFirstAndUploadsTheReportPages) {
  test::UploadSite site;
  UseSite(site);
  OpenReport<frmListBettors>();
  auto w = Open("Web");
  Find(w.get(), "chkEntries")->setChecked(false);
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("office");
  Find<QLineEdit>(w.get(), "txtRptFontSize")->setText("101");
  // No owner key exists before the send, so the send must create one.
  ASSERT_EQ(tc.settings.GetSetting(kWebSettingsSection, kOwnerKeySetting, ""), "");
  w->cmdCreateReport_Click();

  const std::string key = tc.settings.GetSetting(kWebSettingsSection, kOwnerKeySetting, "");
  ASSERT_TRUE(IsOwnerKey(key)) << key;
  const std::string html =
      Report("frmListBettors", ReportKind::ParticipantListing, ReportMode::Web, {9, "", "", 500});
  // Pages are named by the owner key plus the report's name under qbreports.
  EXPECT_EQ(ReadFile(site.Remote("qbreports/" + key + "-Participants.htm")), html) << w->Messages();
  // The name file under qbrptnames maps the pool name to the owner key, one CRLF-ended line.
  EXPECT_EQ(ReadFile(site.Remote("qbrptnames/OFFICE.txt")), key + " - OFFICE\r\n");
  EXPECT_FALSE(fs::exists(site.Remote("qbreports/" + key + "-Entries.htm")));
  EXPECT_EQ(s.Pool.WebPoolName, "OFFICE");
  EXPECT_TRUE(s.PoolChanged);
  // The timeout box was left alone and 120 is stored; the font size is stored as typed.
  EXPECT_EQ(tc.settings.GetSetting("Options", "TimeOut", ""), "120");
  EXPECT_EQ(tc.settings.GetSetting("Options", "WebRptFontSize", ""), "101");
  EXPECT_EQ(tc.waves.played, std::vector<std::string>{"xylo_up"});
  // A send that succeeds plays one sound and closes the window.
  EXPECT_FALSE(w->isVisible());
}

TEST_F(EmailReportsTest, UnsavedChangesAreSavedFirstOrTheSendStops) {
  s.PoolChanged = true;
  auto w = Open("Web");
  Find(w.get(), "chkDontSend")->setChecked(true);
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  // Cancel on the save question stops before any save is attempted.
  tc.prompts.Queue(MsgAnswer::Cancel);
  w->cmdCreateReport_Click();
  EXPECT_EQ(tc.prompts.LastText(), kSaveBeforeUploadText);
  EXPECT_FALSE(main.Called("SaveOpenPool"));
  // A pool that could not be saved (no name chosen for it, say) sends nothing.
  main.saveSucceeds = false;
  tc.prompts.Queue(MsgAnswer::Yes);
  w->cmdCreateReport_Click();
  EXPECT_TRUE(main.Called("SaveOpenPool"));
  EXPECT_TRUE(w->isVisible());
  main.saveSucceeds = true;
  tc.prompts.Queue(MsgAnswer::Yes);
  w->cmdCreateReport_Click();
  EXPECT_FALSE(w->isVisible()) << "saved, then the pages were written";
  // Nothing was sent: the user is told where the pages are.
  const std::string folder = tc.ctx.dataFolder;
  // With chkDontSend on, the pages are written to the data folder and the user is told where they
  // are.
  EXPECT_EQ(tc.prompts.LastText(), "The HTML reports were created in the folder:\n" + folder);
}

TEST_F(EmailReportsTest, CancelDuringASendEndsItAsCancelledAndKeepsTheWindow) {
  test::SilentListener silent;
  // The site points at silent's host, so the connection test is still waiting when the timer
  // fires.
  test::UploadSite site(silent.Host());
  UseSite(site);
  OpenReport<frmListBettors>();
  auto w = Open("Web");
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  auto* send = Find<QPushButton>(w.get(), "cmdCreateReport");
  bool sendWasOff = false;
  // The timer fires while cmdCreateReport_Click has not returned, so that call must be running an
  // event loop while it waits.
  QTimer::singleShot(400, w.get(), [&] {
    sendWasOff = !send->isEnabled();
    w->cmdCreateReport_Click();  // a second click while it runs does nothing
    QTest::mouseClick(Find<QPushButton>(w.get(), "cmdCancel"), Qt::LeftButton);
  });
  w->cmdCreateReport_Click();
  EXPECT_TRUE(sendWasOff);
  // Cancel ends the send, leaves the window open, turns Send back on, plays no success sound and
  // asks nothing.
  EXPECT_FALSE(w->Sending());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(send->isEnabled());
  EXPECT_NE(w->Messages().find("Testing connection - Cancelled."), std::string::npos)
      << w->Messages();
  EXPECT_EQ(std::count(tc.waves.played.begin(), tc.waves.played.end(), "xylo_up"), 0);
  EXPECT_TRUE(tc.prompts.asked.empty());
  // With nothing running, Cancel closes.
  w->cmdCancel_Click();
  EXPECT_FALSE(w->isVisible());
}

TEST_F(EmailReportsTest, ClosingTheWindowDuringASendCancelsTheTransfer) {
  test::SilentListener silent;
  test::UploadSite site(silent.Host());
  UseSite(site);
  auto w = Open("Web");
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  // Closing the window mid-send must end the transfer quickly and silently.
  QTimer::singleShot(400, w.get(), [&] { w->close(); });
  const auto start = std::chrono::steady_clock::now();
  w->cmdCreateReport_Click();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->Sending());
  EXPECT_TRUE(tc.prompts.asked.empty());
}

TEST_F(EmailReportsTest, TheWholeSendTimesOut) {
  test::SilentListener silent;
  test::UploadSite site(silent.Host());
  UseSite(site);
  auto w = Open("Web");
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  // Timeout "1" is stored as 15; the other cases' values show the stored range is 15 to 600.
  Find<QLineEdit>(w.get(), "txtTimeout")->setText("1");
  w->cmdCreateReport_Click();
  EXPECT_EQ(tc.prompts.LastText(), kTimedOutText);
  EXPECT_EQ(tc.settings.GetSetting("Options", "TimeOut", ""), "15");
  // After a timed-out send the Send button stays off while the window stays open.
  EXPECT_FALSE(Find<QPushButton>(w.get(), "cmdCreateReport")->isEnabled());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(EmailReportsTest, ANameOfAnotherOwnerIsRefusedAndSendComesBack) {
  test::UploadSite site;
  UseSite(site);
  // The name file on the server already holds another key for OFFICE.
  WriteFile(site.Remote("qbrptnames/OFFICE.txt"), "zyxwvutsrqpon - OFFICE\r\n");
  OpenReport<frmListBettors>();
  auto w = Open("Web");
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  w->cmdCreateReport_Click();
  EXPECT_EQ(tc.prompts.LastText(), kPoolNameTakenText);
  EXPECT_TRUE(Find<QPushButton>(w.get(), "cmdCreateReport")->isEnabled());
  // A refused name uploads no report page.
  for (const auto& [path, bytes] : site.RemoteFiles())
    EXPECT_EQ(path.find("qbreports/"), std::string::npos) << path;
  Save(w.get(), "web_refused");
}


// Four sends, one window each, reusing one owner key; "my pool" twice shows a re-send under the
// owner's own name is accepted.
TEST_F(EmailReportsTest, PoolNamesWithBlanksAndReSendsGoUpAndTheBoxesAreKept) {
  test::UploadSite site;
  UseSite(site);
  OpenReport<frmListBettors>();
  struct Case {
    const char* name;
    const char* timeout;
    const char* font;
    const char* storedTimeout;
  } cases[] = {{"my pool", "0", "1", "120"},
               {"my pool", "", "101", "120"},  // a re-send under our own name
               {"  Office-2 ", "5", "x", "15"},
               {"o", "1000", "12", "600"}};
  std::string key;
  for (const Case& c : cases) {
    // Each send changes the pool name, which raises a save question; No declines it and the send
    // goes on.
    tc.prompts.Queue(MsgAnswer::No);  // the pool name changed: no save wanted
    auto w = Open("Web");
    Find<QLineEdit>(w.get(), "txtPoolName")->setText(c.name);
    Find<QLineEdit>(w.get(), "txtTimeout")->setText(c.timeout);
    Find<QLineEdit>(w.get(), "txtRptFontSize")->setText(c.font);
    w->cmdCreateReport_Click();
    EXPECT_FALSE(w->isVisible()) << c.name << w->Messages();
    key = tc.settings.GetSetting(kWebSettingsSection, kOwnerKeySetting, "");
    EXPECT_EQ(tc.settings.GetSetting("Options", "TimeOut", ""), c.storedTimeout) << c.timeout;
    EXPECT_EQ(tc.settings.GetSetting("Options", "WebRptFontSize", ""), c.font);
  }
  // Earlier name files stay on the server; the blanks inside a name are kept, while the outer ones
  // are trimmed.
  EXPECT_EQ(ReadFile(site.Remote("qbrptnames/MY POOL.txt")), key + " - MY POOL\r\n");
  EXPECT_EQ(ReadFile(site.Remote("qbrptnames/OFFICE-2.txt")), key + " - OFFICE-2\r\n");
  // The hash file under qbrpthash holds only the last name sent for the key.
  EXPECT_EQ(ReadFile(site.Remote("qbrpthash/" + key + ".txt")), key + " - O\r\n");
  EXPECT_EQ(s.Pool.WebPoolName, "O");
}

TEST_F(EmailReportsTest, AReportFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
  WriteFile(data / "plain", "a file, not a folder");
  // One path has a missing folder and the other has a plain file where a folder should be.
  for (const std::string& file : {data / "no/such/folder/r.txt", data / "plain/r.txt"}) {
    tc.prompts.asked.clear();
    auto w = Open("Email");
    Find<QLineEdit>(w.get(), "txtFileName")->setText(QString::fromStdString(file));
    w->cmdCreateReport_Click();
    // Each failure gives exactly one prompt, beginning with the error text and naming the file.
    ASSERT_EQ(tc.prompts.asked.size(), 1u) << file;
    EXPECT_EQ(tc.prompts.LastText().rfind("The system has detected an unexpected error.", 0), 0u);
    EXPECT_NE(tc.prompts.LastText().find(file), std::string::npos) << tc.prompts.LastText();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Find<QPushButton>(w.get(), "cmdCreateReport")->isEnabled());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(s.Pool.ReportFileName, file);
    // The busy pointer set during the attempt is removed even when it fails.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer is gone";
  }
}

TEST_F(EmailReportsTest, ASendCancelledHalfwayCanBeSentAgain) {
  test::UploadSite site;
  UseSite(site);
  OpenReport<frmListBettors>();
  auto w = Open("Web");
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  // The server stops answering once the key file is stored: on the log's
  // line itself, before the pool name file can start.
  bool paused = false;
  // The log is watched as it changes so the server can be paused at one exact step.
  auto* log = Find<QPlainTextEdit>(w.get(), "txtMessages");
  const QMetaObject::Connection watch = QObject::connect(log, &QPlainTextEdit::textChanged, [&] {
    // The paused flag makes this happen once; the cancel follows 300 ms later with the server
    // silent.
    if (!paused && w->Messages().find("Storing Key File - Response completed.") != std::string::npos) {
      paused = true;
      site.ftp.process->Pause();
      QTimer::singleShot(300, w.get(), [&] { w->cmdCancel_Click(); });
    }
  });
  w->cmdCreateReport_Click();
  // Disconnected before the server resumes, so the second send's log cannot trigger the watcher.
  QObject::disconnect(watch);
  site.ftp.process->Resume();
  ASSERT_TRUE(paused) << w->Messages();
  EXPECT_TRUE(w->isVisible());
  EXPECT_NE(w->Messages().find(" - Cancelled."), std::string::npos) << w->Messages();
  const std::string key = tc.settings.GetSetting(kWebSettingsSection, kOwnerKeySetting, "");
  // The key was stored but the report page was not, showing the cancel stopped the send partway.
  EXPECT_FALSE(fs::exists(site.Remote("qbreports/" + key + "-Participants.htm")));
  // Sent again, it goes through.
  tc.prompts.Queue(MsgAnswer::No);
  w->cmdCreateReport_Click();
  EXPECT_FALSE(w->isVisible()) << w->Messages();
  EXPECT_TRUE(fs::exists(site.Remote("qbreports/" + key + "-Participants.htm")));
  EXPECT_EQ(ReadFile(site.Remote("qbrptnames/OFFICE.txt")), key + " - OFFICE\r\n");
}

TEST_F(EmailReportsTest, CancelOrCloseWhileThePathFileIsFetchedStopsAtOnce) {
  // Run twice: once cancelling and once closing while the path file fetch is held.
  for (bool close : {false, true}) {
    s.PoolChanged = false;
    tc.prompts.asked.clear();
    test::UploadSite site;
    UseSite(site);
    // The HTTP side is held so the path-file fetch cannot finish before the timer fires.
    site.http.process->Pause();
    auto w = Open("Web");
    Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
    QTimer::singleShot(300, w.get(), [&] {
      if (close)
        w->close();
      else
        w->cmdCancel_Click();
    });
    const auto start = std::chrono::steady_clock::now();
    w->cmdCreateReport_Click();
    // Resumed only after the click returns, so the five-second limit measures the cancel, not the
    // server.
    site.http.process->Resume();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Cancel keeps the window and Close hides it; neither asks anything.
    EXPECT_EQ(w->isVisible(), !close);
    EXPECT_TRUE(tc.prompts.asked.empty()) << tc.prompts.LastText();
    if (!close)
      EXPECT_NE(w->Messages().find("Finding Path - Cancelled."), std::string::npos) << w->Messages();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (!close) EXPECT_TRUE(Find<QPushButton>(w.get(), "cmdCreateReport")->isEnabled());
  }
}

// A server that takes a report page in slowly, or never says it has it:
// libcurl waits for that last answer in a loop of its own, and the window
// must answer all the while.
TEST_F(EmailReportsTest, CancelWhileAReportGoesUpSlowlyAnswersAtOnceAndKeepsTheWindow) {
  // The site is told to take the Participants page slowly.
  test::UploadSite site("", test::kSitePassword, "500", {"--slow-stor=Participants:100"});
  UseSite(site);
  OpenReport<frmListBettors>();
  auto w = Open("Web");
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  auto* send = Find<QPushButton>(w.get(), "cmdCreateReport");
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> clicked;
  QTimer watchLog;
  // Polled every 10 ms; the first time the page's request is logged, a click on Cancel is set for
  // 500 ms later.
  QObject::connect(&watchLog, &QTimer::timeout, w.get(), [&] {
    if (clicked || w->Messages().find("Participants - Request") == std::string::npos) return;
    clicked = Clock::now();  // only the first time: the page is on its way
    QTimer::singleShot(500, w.get(), [&] {
      // The clicked time is taken again right before the click, so the one-second check measures
      // from the click itself.
      clicked = Clock::now();
      QTest::mouseClick(Find<QPushButton>(w.get(), "cmdCancel"), Qt::LeftButton);
    });
  });
  watchLog.start(10);
  // Watches the gaps between event loop turns; none may exceed 500 ms while the page is going up.
  test::EventLoopWatch live;
  w->cmdCreateReport_Click();
  const Clock::time_point answered = Clock::now();
  watchLog.stop();
  ASSERT_TRUE(clicked) << w->Messages();
  EXPECT_LT(answered - *clicked, std::chrono::seconds(1));
  EXPECT_LT(live.LongestGap(), std::chrono::milliseconds(500));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(send->isEnabled());
  EXPECT_NE(w->Messages().find("Participants - Cancelled."), std::string::npos) << w->Messages();
  EXPECT_EQ(std::count(tc.waves.played.begin(), tc.waves.played.end(), "xylo_up"), 0);
  EXPECT_TRUE(tc.prompts.asked.empty()) << tc.prompts.LastText();
  Save(w.get(), "web_cancelled_mid_page");
}

TEST_F(EmailReportsTest, AReportTheServerNeverTakesEndsAtTheCombinedTimeOut) {
  // Here the server never takes the Participants page.
  test::UploadSite site("", test::kSitePassword, "500", {"--slow-stor=Participants:0"});
  UseSite(site);
  OpenReport<frmListBettors>();
  auto w = Open("Web");
  Find<QLineEdit>(w.get(), "txtPoolName")->setText("OFFICE");
  Find<QLineEdit>(w.get(), "txtTimeout")->setText("3");
  test::EventLoopWatch live;
  const auto start = std::chrono::steady_clock::now();
  w->cmdCreateReport_Click();
  const auto took = std::chrono::steady_clock::now() - start;
  // Timeout "3" bounds the whole send: it ends after at least three seconds and within five.
  EXPECT_GE(took, std::chrono::seconds(3));
  EXPECT_LT(took, std::chrono::seconds(5)) << w->Messages();
  EXPECT_LT(live.LongestGap(), std::chrono::milliseconds(500));
  EXPECT_EQ(tc.prompts.LastText(), kTimedOutText);
  EXPECT_NE(w->Messages().find("Participants - Request"), std::string::npos) << w->Messages();
  // The request went out but no answer was logged for it.
  EXPECT_EQ(w->Messages().find("Participants - Response completed."), std::string::npos);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Sending());
  // Send stays off; Cancel closes the window.
  EXPECT_FALSE(Find<QPushButton>(w.get(), "cmdCreateReport")->isEnabled());
  w->cmdCancel_Click();
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace qb
