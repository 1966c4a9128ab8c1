#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/bracket.h"
#include "support/allocation_limit.h"
#include "support/event_loop_watch.h"
#include "support/fake_main_window.h"
#include "support/local_servers.h"
#include "support/non_regular_paths.h"
#include "support/shots.h"
#include "support/sparse_file.h"
#include "web/frmDownload.h"

namespace qb {
namespace {

// The main window's open of the downloaded bracket, refused when asked.
class OpeningMainWindow : public FakeMainWindow {
 public:
  // Keeps a reference to the pool so InitialOpen can mark the dialog's open as declined; the pool
  // must outlive this window.
  explicit OpeningMainWindow(PoolState& pool) : pool_(pool) {}
  // The base records the call first, which tests read through calls and Called. DialogCancelled is
  // then set from refuse, so a refused bracket open reaches the dialog without a box of its own.
  void InitialOpen(const std::string& fileName) override {
    FakeMainWindow::InitialOpen(fileName);
    pool_.DialogCancelled = refuse;
  }
  // Tests set this before a pass to make the open of a downloaded bracket look declined.
  bool refuse = false;

 private:
  PoolState& pool_;
};

// Holds one pool, two temporary folders and a server for each test. Helpers build inputs on disk
// and drive the dialog by object name.
class DownloadTest : public ::testing::Test {
 protected:
  // NumTeams must be set before SetupBracketFromParameters, which sizes the bracket from it. Team
  // data is filled only after that, and ResetTeamAdvance runs last so the teams' advance state
  // follows the finished teams.
  void SetUp() override {
    t.ctx.dataFolder = data.path().toStdString();
    t.ctx.main = &main;
    // The fetched file lands at this path; tests read it back with Get to see whether anything was
    // written.
    t.pool.DownloadPath = Data("QBDownload.qbp");
    // The server's root is the site folder, so a file written there by Results or Put is served at
    // web.Address("/name").
    web = test::StartHttpServer(site.path().toStdString());
    t.pool.Pool.NumTeams = 8;
    SetupBracketFromParameters(t.pool, t.prompts);
    // Teams are indexed from 1, matching kNames, whose entry 0 is empty.
    for (int n = 1; n <= 8; ++n) {
      t.pool.Teams[n].Number = static_cast<int16_t>(n);
      t.pool.Teams[n].Name = kNames[n];
      t.pool.Teams[n].Seed = static_cast<int16_t>(n);
    }
    ResetTeamAdvance(t.pool);
  }
  // Builds a path inside the data folder, such as the list file or a link target.
  std::string Data(const char* name) const { return data.filePath(name).toStdString(); }
  // An ASSERT in this void helper returns only from Put, so a failed open is recorded while the
  // calling test carries on.
  static void Put(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The explicit length keeps embedded NUL bytes, which the list test with a NUL in its header
    // relies on.
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  static std::string Get(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
  }
  // The list file in the user's data folder.
  void List(const std::vector<std::pair<std::string, std::string>>& pairs,
            const std::string& header = "Quorvel Brakkon Internet Downloads") {
    // The header is the first quoted line and each pair follows as a quoted description and
    // address, all with CRLF endings.
    std::string text = "\"" + header + "\"\r\n";
    for (const auto& [d, a] : pairs) text += "\"" + d + "\",\"" + a + "\"\r\n";
    // The dialog looks for this name in the user's data folder first.
    Put(data.filePath("QBDownloads.txt"), text);
  }
  // A results file of the pool's teams on the site, one team line replaced when asked.
  void Results(const char* name, const std::string& winners, int slot = 0,
               const std::string& line = "") {
    // The header record opens every generated results file.
    std::string f = "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\",#2026-12-10 12:00:00#\r\n";
    // Each team line carries number, name and seed, with the seed equal to the number. Slot 0
    // never matches n, so no line is replaced. For example, slot 3 with a Hawks line of seed 9
    // gives a file whose team 3 differs from the pool's Hawks, seed 3.
    for (int n = 1; n <= 8; ++n)
      f += n == slot ? line + "\r\n"
                     : "\"%Team  `\"," + std::to_string(n) + ",\"" + kNames[n] + "\"," +
                           std::to_string(n) + "\r\n";
    // An empty winners string leaves out the %Winner record entirely, which gives the cases of a
    // file with no results.
    if (!winners.empty()) f += "\"%Winner`\"," + winners + "\r\n";
    Put(site.filePath(name), f);
  }
  // missing.qbp is never written to the site folder, so fetching it draws a 404 from the server.
  void StandardList() {
    List({{"Spring Results", web.Address("/spring.qbp")},
          {"Autumn Results", web.Address("/autumn.qbp")},
          {"Missing Results", web.Address("/missing.qbp")}});
  }
  // The type is set before the dialog is built, because the title and the preselected choice
  // depend on it.
  std::unique_ptr<frmDownload> Open(const char* type) {
    t.pool.DownloadType = type;
    auto dlg = std::make_unique<frmDownload>(t.ctx);
    // Shown so that isVisible means something; a successful pass or Cancel hides the window.
    dlg->show();
    return dlg;
  }
  // Controls are found by object name, so renaming a widget in the dialog breaks these lookups.
  static QComboBox* Types(frmDownload& d) { return d.findChild<QComboBox*>("comFileType"); }
  static QPushButton* Button(frmDownload& d, const char* name) {
    return d.findChild<QPushButton*>(name);
  }
  // findText returns -1 for an unknown description, which leaves no choice selected. The handler
  // is then called directly, as a click on the list would call it.
  static void Choose(frmDownload& d, const char* description) {
    Types(d)->setCurrentIndex(Types(d)->findText(description));
    d.comFileType_Click();
  }
  // One pass; the texts of the boxes it showed.
  std::vector<std::string> Pass(frmDownload& d) {
    const size_t before = t.prompts.asked.size();
    Button(d, "cmdDownload")->click();
    std::vector<std::string> shown;
    for (size_t i = before; i < t.prompts.asked.size(); ++i) shown.push_back(t.prompts.asked[i].text);
    return shown;
  }
  // Entry 0 stays 0 and games 1 to 7 are copied; these are all the games of an 8-team bracket.
  std::array<int16_t, 8> Winners() const {
    std::array<int16_t, 8> w{};
    for (int g = 1; g <= 7; ++g) w[g] = t.pool.Pool.Results[g];
    return w;
  }

  // Index 0 is empty so that a team's number indexes its name directly.
  static constexpr const char* kNames[] = {"",      "Gators", "Owls",   "Hawks", "Bears",
                                           "Lions", "Tigers", "Rams",   "Colts"};
  QTemporaryDir data, site;
  // Declared before main, because main binds t.pool in its initializer and members are built in
  // declaration order.
  TestContext t;
  OpeningMainWindow main{t.pool};
  test::LocalServer web;
};

using Texts = std::vector<std::string>;

// The choices are sorted by description, each item keeps its pair's position in the file, and in
// Bracket mode nothing is preselected.
TEST_F(DownloadTest, TheListFileFillsTheChoicesInAlphabeticalOrder) {
  StandardList();
  auto d = Open("Bracket");
  EXPECT_EQ(d->windowTitle().toStdString(), "Download Brackets from quorvelbrakkon.example");
  ASSERT_EQ(Types(*d)->count(), 3);
  EXPECT_EQ(Types(*d)->itemText(0), "Autumn Results");
  // Autumn is the second pair written by StandardList, so it carries 2; numbering starts at 1.
  EXPECT_EQ(Types(*d)->itemData(0).toInt(), 2) << "each item keeps its pair number";
  EXPECT_EQ(Types(*d)->itemText(2), "Spring Results");
  EXPECT_EQ(Types(*d)->currentIndex(), -1);
  EXPECT_EQ(d->findChild<QLineEdit*>("txtTimeout")->text(), "120");
  EXPECT_TRUE(t.prompts.asked.empty());
  // Screenshots are written only when QB_WEB_SHOTS names a folder, and they are skipped otherwise.
  if (const QByteArray dir = qgetenv("QB_WEB_SHOTS"); !dir.isEmpty()) {
    EXPECT_TRUE(d->grab().save(QString(dir) + "/download_bracket.png"));
  }

  // The site's host shown comes from the settings when one is set there.
  t.settings.SaveSetting("Web", "Host", "pools.example.org");
  // A host stored in the settings replaces the default host in the title.
  EXPECT_EQ(Open("Results")->windowTitle().toStdString(),
            "Download Results from pools.example.org");
}

// With no list in the data folder, the one in the program folder is read. Once the user's list
// exists, the count of 3 shows that it is taken instead.
TEST_F(DownloadTest, AListBesideTheProgramServesWhenTheUserHasNone) {
  QTemporaryDir program;
  t.ctx.programFolder = program.path().toStdString();
  Put(program.filePath("QBDownloads.txt"),
      "\"Quorvel Brakkon Internet Downloads\"\r\n\"Shipped\",\"http://a.example/\"\r\n");
  EXPECT_EQ(Types(*Open("Bracket"))->itemText(0), "Shipped");
  StandardList();  // the user's own list comes first
  EXPECT_EQ(Types(*Open("Bracket"))->count(), 3);
}

// On the first round no list file exists yet in the fresh data folder; on the second the list has
// a wrong header. Both give one critical box, no choices and the plain title, and a pass then asks
// for a choice.
TEST_F(DownloadTest, AMissingOrWrongListFileLeavesAnEmptyList) {
  for (bool wrong : {false, true}) {
    if (wrong) List({{"Spring Results", web.Address("/spring.qbp")}}, "Internet Downloads");
    t.prompts.asked.clear();
    auto d = Open("Bracket");
    ASSERT_EQ(t.prompts.asked.size(), 1u);
    EXPECT_EQ(t.prompts.asked[0].text, "Unable to locate the Internet Download file!");
    EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Types(*d)->count(), 0);
    EXPECT_EQ(d->windowTitle(), "Download from Internet");
    EXPECT_EQ(Pass(*d), Texts{"Please select a file type to download!"});
  }
}

// Each case puts a non-regular entry at the list's path. PipeWatchdog reports whether opening it
// blocked, as opening a named pipe for reading does while there is no writer. The link to
// /dev/null is followed and reported as a device.
TEST_F(DownloadTest, AListFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  const std::string list = Data("QBDownloads.txt");
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { test::MakeFifo(list); }, "a named pipe"},
      {[&] { test::MakeSocket(list); }, "a socket"},
      {[&] { std::filesystem::create_directory(list); }, "a folder"},
      {[&] { std::filesystem::create_symlink("/dev/null", list); }, "a device"},
  };
  for (const auto& [make, what] : cases) {
    make();
    t.prompts.asked.clear();
    test::PipeWatchdog watchdog(list);
    auto d = Open("Bracket");
    ASSERT_FALSE(watchdog.Blocked()) << what << " kept the window waiting";
    ASSERT_EQ(t.prompts.asked.size(), 1u) << what;
    EXPECT_EQ(t.prompts.asked[0].text, std::string("Unable to locate the Internet Download file!\r\n") +
                                           list + " is " + what + ", not a regular file.");
    EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Types(*d)->count(), 0);
    // Clears the entry so the next case can create its own at the same path.
    std::filesystem::remove_all(list);
  }
  // A link to a list reads the list.
  StandardList();
  // The real list is moved aside and linked back, so the link is followed to a regular file that
  // reads normally.
  std::filesystem::rename(list, Data("real.txt"));
  std::filesystem::create_symlink(Data("real.txt"), list);
  t.prompts.asked.clear();
  EXPECT_EQ(Types(*Open("Bracket"))->count(), 3);
  EXPECT_TRUE(t.prompts.asked.empty());
}

// In Results mode the choice whose description equals the pool's DownloadSource is selected. A
// source not in the list gives an exclamation box and no selection.
TEST_F(DownloadTest, ResultsModeChoosesThePoolsOwnSourceOrSaysItHasNone) {
  StandardList();
  t.pool.Pool.DownloadSource = "Autumn Results";
  EXPECT_EQ(Types(*Open("Results"))->currentText(), "Autumn Results");
  EXPECT_TRUE(t.prompts.asked.empty());

  t.pool.Pool.DownloadSource = "Office bracket";
  auto d = Open("Results");
  EXPECT_EQ(Types(*d)->currentIndex(), -1);
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_EQ(t.prompts.asked[0].text,
            "Your file was not built from a download!\r\n"
            "If teams/players match up with a supported download results file,\r\n"
            "you may still be able to use this feature.");
  EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(Pass(*d), Texts{"Please select a file type to download!"});
}

// Winners "1,3,5,7,1,5,0" are the four first-round winners, then game 5 (1 over 3), game 6 (5 over
// 7) and an unplayed final.
TEST_F(DownloadTest, MatchingResultsAreCopiedAndTheWindowCloses) {
  StandardList();
  Results("spring.qbp", "1,3,5,7,1,5,0");
  t.pool.Pool.Results[7] = 2;  // stale: the file says not played yet
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  EXPECT_EQ(Pass(*d), Texts{"Results updated."});
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::Information);
  // Every game is replaced, not only those the file has played, so the stale 2 in game 7 becomes
  // 0.
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 1, 3, 5, 7, 1, 5, 0}));
  EXPECT_TRUE(t.pool.Teams[5].Alive);
  // Team 3 won game 2 but lost game 5 to team 1. Team 5 won game 6, and with the final unplayed it
  // is still alive.
  EXPECT_FALSE(t.pool.Teams[3].Alive) << "the teams' advance follows the new results";
  EXPECT_EQ(t.pool.Pool.DownloadSource, "Spring Results");
  EXPECT_TRUE(t.pool.PoolChanged);
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(t.waves.played.front(), "start");
  EXPECT_NE(std::find(t.waves.played.begin(), t.waves.played.end(), "slurp"),
            t.waves.played.end());
  // The file as fetched, with one line end after it.
  EXPECT_EQ(Get(t.pool.DownloadPath), Get(site.filePath("spring.qbp").toStdString()) + "\r\n");
  // rfind with position 0 only tests whether the log begins with this text.
  EXPECT_EQ(d->Messages().rfind("Download requested for " + web.Address("/spring.qbp") +
                                    "\r\nStarting...Resolving host...Host resolved.\r\n",
                                0),
            0u)
      << d->Messages();
  EXPECT_NE(d->Messages().find("Response completed.\r\n"), std::string::npos);
}

// Team 3's seed is 9 in the file against 3 in the pool. The first pass only logs this and waits:
// nothing is copied and the button becomes Continue. The second pass copies the winners without
// comparing again.
TEST_F(DownloadTest, AMismatchWaitsForContinueWhichCopiesWithoutComparing) {
  StandardList();
  Results("spring.qbp", "2,3,5,7,2,5,5", 3, "\"%Team  `\",3,\"Hawks\",9");
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  EXPECT_EQ(Pass(*d), Texts{"Mismatches found between download file and your file!\r\n"
                            "Please Review the errors and click 'Continue' to load results "
                            "anyway."});
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::Exclamation);
  EXPECT_NE(d->Messages().find("\r\nMismatch on team  3:  Results file has 'Hawks  9' vs. "
                               "'Hawks  3' in your file."),
            std::string::npos);
  // Only differing teams are logged; team 4 matches and is absent.
  EXPECT_EQ(d->Messages().find("Mismatch on team  4"), std::string::npos);
  EXPECT_EQ(Button(*d, "cmdDownload")->text(), "&Continue");
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{}));
  EXPECT_FALSE(t.pool.PoolChanged);
  EXPECT_TRUE(d->isVisible());
  // A picture for a look by eye: QB_WEB_SHOTS=dir writes it.
  if (const QByteArray dir = qgetenv("QB_WEB_SHOTS"); !dir.isEmpty()) {
    EXPECT_TRUE(d->grab().save(QString(dir) + "/download_mismatch.png"));
  }

  EXPECT_EQ(Pass(*d), Texts{"Results updated."});
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 2, 3, 5, 7, 2, 5, 5}));
  EXPECT_TRUE(t.pool.PoolChanged);
  EXPECT_FALSE(d->isVisible());
}

// Continue loads results that do not match the pool: it is a click away,
// and Return or Enter after the warning, wherever the focus is, leaves the
// window as it stands.
TEST_F(DownloadTest, ReturnAfterAMismatchDoesNotContinue) {
  // Spring mismatches on team 3 and autumn matches, so a change of choice can be seen to reset the
  // mismatch state.
  StandardList();
  Results("spring.qbp", "2,3,5,7,2,5,5", 3, "\"%Team  `\",3,\"Hawks\",9");
  Results("autumn.qbp", "1,3,5,7,1,5,0");
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  QPushButton* download = Button(*d, "cmdDownload");
  // The download button is the default before the mismatch and loses that after it. Focus moves to
  // the log, so neither key reaches Continue.
  EXPECT_TRUE(download->isDefault());
  ASSERT_EQ(Pass(*d).size(), 1u);
  ASSERT_EQ(download->text(), "&Continue");
  EXPECT_FALSE(download->isDefault());
  auto* log = d->findChild<QPlainTextEdit*>("txtMessages");
  EXPECT_EQ(d->focusWidget(), log) << "the mismatches are to be read, not passed over";

  const size_t asked = t.prompts.asked.size();
  const std::string messages = d->Messages();
  QWidget* const places[] = {log, Types(*d), d->findChild<QLineEdit*>("txtTimeout"),
                             Button(*d, "cmdCancel"), download};
  // Each focus position gets both Return and keypad Enter; no box, log text, winner or visibility
  // may change.
  for (QWidget* w : places) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    // Keypad Enter is sent with KeypadModifier, as it arrives from the numeric pad.
    QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(t.prompts.asked.size(), asked);
    EXPECT_EQ(d->Messages(), messages);
    EXPECT_EQ(Winners(), (std::array<int16_t, 8>{}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->ResultsMismatch());
  }

  // Another file is compared afresh, and Return downloads it again.
  Choose(*d, "Autumn Results");
  // A new choice clears the mismatch and makes the download button the default again, so Return in
  // the list starts a pass that loads the matching autumn file.
  EXPECT_TRUE(download->isDefault());
  QTest::keyClick(Types(*d), Qt::Key_Return);
  EXPECT_EQ(t.prompts.LastText(), "Results updated.");
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 1, 3, 5, 7, 1, 5, 0}));
  EXPECT_FALSE(d->isVisible());
}

// A results file of a bracket of another size cannot be read into the pool;
// the log says why, in the words it lists the teams that differ.
TEST_F(DownloadTest, AResultsFileOfAnotherBracketSaysItsSizeInTheLog) {
  StandardList();
  // QB_FIXTURES is a path given at build time; this fixture is a 4-team results file.
  Put(site.filePath("spring.qbp"), Get(std::string(QB_FIXTURES) + "/import_4_teams.qbp"));
  // A value set beforehand that stays untouched shows that nothing was copied.
  t.pool.Pool.Results[1] = 2;
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  // The box text, with its unusual line separators, is matched exactly as the dialog shows it.
  EXPECT_EQ(Pass(*d),
            Texts{"Error in processing the %Winner` record.  Count =  5\n\n\rType mismatch\n\n\r"
                  "File cannot be used.  See the Help system for Tech Support information."});
  EXPECT_NE(d->Messages().find(
                "\r\nMismatch on bracket size:  Results file has 4 teams vs. 8 teams in your file."),
            std::string::npos)
      << d->Messages();
  EXPECT_NE(d->findChild<QPlainTextEdit*>("txtMessages")
                ->toPlainText()
                .indexOf("Results file has 4 teams vs. 8 teams in your file."),
            -1);
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 2}));
  // FileUnusable is set and the button stays Download, because there is nothing to continue with.
  EXPECT_TRUE(d->FileUnusable());
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Button(*d, "cmdDownload")->text(), "&Download");
  if (const QByteArray dir = qgetenv("QB_WEB_SHOTS"); !dir.isEmpty()) {
    EXPECT_TRUE(d->grab().save(QString(dir) + "/download_other_bracket.png"));
  }
}

// Spring mismatches on team 3 and autumn on team 8. After the spring warning, choosing autumn
// resets the button, and its pass finds its own mismatch and copies nothing.
TEST_F(DownloadTest, ANewChoiceAfterAMismatchIsComparedAfresh) {
  StandardList();
  Results("spring.qbp", "1,3,5,7,1,5,0", 3, "\"%Team  `\",3,\"Hawks\",9");
  Results("autumn.qbp", "2,4,6,8,2,6,0", 8, "\"%Team  `\",8,\"Stallions\",8");
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  Pass(*d);
  ASSERT_EQ(Button(*d, "cmdDownload")->text(), "&Continue");
  Choose(*d, "Autumn Results");
  EXPECT_EQ(Button(*d, "cmdDownload")->text(), "&Download");
  Pass(*d);
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{})) << "the other file was not reviewed";
  EXPECT_NE(d->Messages().find("Mismatch on team  8:  Results file has 'Stallions  8'"),
            std::string::npos);
  EXPECT_TRUE(d->isVisible());
}

// The missing choice fails with a 404. The earlier download file keeps its content, so a fetch
// writes nothing until it succeeds. A later successful pass stands on its own.
TEST_F(DownloadTest, AFailedFetchWritesNothingAndTheNextPassStandsOnItsOwn) {
  StandardList();
  Results("spring.qbp", "1,3,5,7,1,5,0");
  Put(QString::fromStdString(t.pool.DownloadPath), "earlier download\r\n");
  auto d = Open("Results");
  Choose(*d, "Missing Results");
  d->findChild<QLineEdit*>("txtTimeout")->setText("5");
  EXPECT_EQ(Pass(*d), Texts{"Download not successful!"});
  // A timeout below the least is raised to it: 5 becomes 10.
  EXPECT_EQ(d->findChild<QLineEdit*>("txtTimeout")->text(), "10");
  EXPECT_NE(d->Messages().find("\r\nError occurred!\r\n"), std::string::npos);
  EXPECT_NE(d->Messages().find("404"), std::string::npos) << d->Messages();
  EXPECT_EQ(Get(t.pool.DownloadPath), "earlier download\r\n");
  EXPECT_TRUE(d->isVisible());
  if (const QByteArray dir = qgetenv("QB_WEB_SHOTS"); !dir.isEmpty()) {
    EXPECT_TRUE(d->grab().save(QString(dir) + "/download_failed.png"));
  }
  EXPECT_TRUE(Button(*d, "cmdDownload")->isEnabled());

  Choose(*d, "Spring Results");
  d->findChild<QLineEdit*>("txtTimeout")->setText("900");
  EXPECT_EQ(Pass(*d), Texts{"Results updated."});
  // A timeout above the most is lowered to it: 900 becomes 600.
  EXPECT_EQ(d->findChild<QLineEdit*>("txtTimeout")->text(), "600");
  EXPECT_FALSE(d->isVisible());
}

// The listener accepts connections but never answers, so only the timeout ends the pass; the log
// names the raised 10 seconds.
TEST_F(DownloadTest, AServerThatNeverAnswersTimesOut) {
  test::SilentListener silent;
  List({{"Spring Results", silent.Address("/spring.qbp")}});
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  d->findChild<QLineEdit*>("txtTimeout")->setText("1");  // the least is 10 seconds
  EXPECT_EQ(Pass(*d), Texts{"Download not successful!"});
  EXPECT_NE(d->Messages().find("Error occurred!"), std::string::npos);
  EXPECT_NE(d->Messages().find("10 seconds"), std::string::npos) << d->Messages();
  EXPECT_EQ(Get(t.pool.DownloadPath), "<none>");
}

// An address that is not a web address fails like a failed fetch, and nothing is loaded.
TEST_F(DownloadTest, OnlyWebAddressesOfTheListAreFetched) {
  List({{"Local", "file://" + site.filePath("spring.qbp").toStdString()}});
  Results("spring.qbp", "1,3,5,7,1,5,0");
  auto d = Open("Results");
  Choose(*d, "Local");
  EXPECT_EQ(Pass(*d), Texts{"Download not successful!"});
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{}));
}

// Each case ends a pass with one box, copies nothing and marks the file unusable. The cases are a
// team number 9 in an 8-team file, a winner 12 in the final, and a file with no %Winner record.
TEST_F(DownloadTest, AFileThatCannotBeReadOrHoldsNoResultsCopiesNothing) {
  StandardList();
  struct Case {
    std::string winners;
    int slot;
    std::string line;
    std::string message;
  } cases[] = {
      {"1,3,5,7,1,5,0", 4, "\"%Team  `\",9,\"Extra\",1",
       "Error in processing the %Team  ` record.  Count =  4\n\n\rSubscript out of range\n\n\r"
       "File cannot be used.  See the Help system for Tech Support information."},
      {"1,3,5,7,1,5,12", 0, "",
       "Error in processing the %Winner` record.  Count =  9\n\n\rSubscript out of range\n\n\r"
       "File cannot be used.  See the Help system for Tech Support information."},
      {"", 0, "", "The downloaded file holds no game results.\r\nNothing was copied into your file."},
  };
  // A game already set in the pool must survive every case, showing that no partial copy took
  // place.
  t.pool.Pool.Results[1] = 2;
  for (const Case& c : cases) {
    Results("spring.qbp", c.winners, c.slot, c.line);
    auto d = Open("Results");
    Choose(*d, "Spring Results");
    EXPECT_EQ(Pass(*d), Texts{c.message});
    EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 2})) << c.message;
    EXPECT_FALSE(t.pool.PoolChanged);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->FileUnusable());
  }
  // Nor does Continue after a mismatch, when the file holds no winners.
  Results("spring.qbp", "", 3, "\"%Team  `\",3,\"Hawks\",9");
  // The file has a team mismatch and no winners, so Continue after the warning still finds no
  // results and copies nothing.
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  Pass(*d);
  ASSERT_TRUE(d->ResultsMismatch());
  EXPECT_EQ(Pass(*d), Texts{std::string(kNoResultsInFileText)});
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 2}));
  // A good file afterwards in the same window goes in.
  Results("spring.qbp", "1,3,5,7,1,5,0");
  // The next pass fetches the rewritten file, loads its winners and closes the window.
  EXPECT_EQ(Pass(*d), Texts{"Results updated."});
  EXPECT_FALSE(d->isVisible());
}

// In Bracket mode the fetched file is handed to the main window's InitialOpen as the new pool, and
// the source and changed flag are set on the pool.
TEST_F(DownloadTest, ABracketIsOpenedAsTheNewPool) {
  List({{"Spring Bracket", web.Address("/bracket.qbp")}});
  Put(site.filePath("bracket.qbp"), "\"%Header`\",\"QuorvelBrakkon\",\"2.0\"\r\n");
  auto d = Open("Bracket");
  Choose(*d, "Spring Bracket");
  EXPECT_EQ(Pass(*d), Texts{"Download Completed."});
  EXPECT_EQ(main.calls.back(), "InitialOpen " + t.pool.DownloadPath);
  EXPECT_EQ(t.pool.Pool.DownloadSource, "Spring Bracket");
  EXPECT_TRUE(t.pool.PoolChanged);
  EXPECT_FALSE(d->isVisible());
}

// With refuse set, the dialog shows no box of its own, stays open and leaves the pool unchanged. A
// choice whose file is absent from the site then fails without any open.
TEST_F(DownloadTest, ARefusedOrFailedBracketLeavesTheWindowOpen) {
  List({{"Spring Bracket", web.Address("/bracket.qbp")}, {"Gone", web.Address("/gone.qbp")}});
  Put(site.filePath("bracket.qbp"), "not a pool file");
  main.refuse = true;
  auto d = Open("Bracket");
  Choose(*d, "Spring Bracket");
  EXPECT_EQ(Pass(*d), Texts{}) << "the open has told its reason";
  EXPECT_TRUE(main.Called("InitialOpen"));
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(t.pool.PoolChanged);

  main.calls.clear();
  Choose(*d, "Gone");
  EXPECT_EQ(Pass(*d), Texts{"Download not successful!"});
  EXPECT_FALSE(main.Called("InitialOpen"));
  EXPECT_TRUE(d->isVisible());
}

// The timer fires inside the pass: it checks that Download is disabled while the pass runs, then
// clicks Cancel. The pass ends with no box, a rejected dialog, a failed transfer and nothing
// written.
TEST_F(DownloadTest, CancelDuringTheFetchClosesTheWindowAndLoadsNothing) {
  test::SilentListener silent;
  List({{"Spring Results", silent.Address("/spring.qbp")}});
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  QTimer::singleShot(300, d.get(), [&] {
    EXPECT_FALSE(Button(*d, "cmdDownload")->isEnabled()) << "passes never overlap";
    Button(*d, "cmdCancel")->click();
  });
  EXPECT_EQ(Pass(*d), Texts{});
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_TRUE(d->TransferFailed());
  EXPECT_EQ(Get(t.pool.DownloadPath), "<none>");
  EXPECT_FALSE(t.pool.PoolChanged);
}

// A server that sends the file slowly: the window answers all the while,
// and Cancel ends the pass at once and loads nothing.
TEST_F(DownloadTest, CancelDuringASlowDownloadAnswersAtOnce) {
  using Clock = std::chrono::steady_clock;
  // The served file has a played final; nothing of it may reach the pool after Cancel.
  Results("spring.qbp", "1,3,5,7,1,5,1");
  const test::LocalServer slow =
      test::StartSlowHttpServer(site.filePath("spring.qbp").toStdString(), 20);
  List({{"Spring Results", slow.Address("/spring.qbp")}});
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  std::optional<Clock::time_point> clicked;
  // The click is a real mouse click 1.5 s into the transfer. Pass must return within a second of
  // it, and EventLoopWatch must see no gap in event processing of 500 ms or more.
  QTimer::singleShot(1500, d.get(), [&] {
    clicked = Clock::now();
    QTest::mouseClick(Button(*d, "cmdCancel"), Qt::LeftButton);
  });
  test::EventLoopWatch live;
  EXPECT_EQ(Pass(*d), Texts{});
  const Clock::time_point answered = Clock::now();
  ASSERT_TRUE(clicked);
  EXPECT_LT(answered - *clicked, std::chrono::seconds(1));
  EXPECT_LT(live.LongestGap(), std::chrono::milliseconds(500));
  // The log shows the transfer had started receiving before Cancel ended it.
  EXPECT_NE(d->Messages().find("Receiving response..."), std::string::npos) << d->Messages();
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(d->TransferFailed());
  EXPECT_EQ(Get(t.pool.DownloadPath), "<none>");
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{}));
  EXPECT_FALSE(t.pool.PoolChanged);
}

// The server starts sending but stalls, so the raised 10-second timeout ends the pass. The 10 to
// 13 second window shows the clamped value is used, and the window stays responsive and open.
TEST_F(DownloadTest, ADownloadThatStopsHalfwayTimesOutAndTheWindowAnswersMeanwhile) {
  Results("spring.qbp", "1,3,5,7,1,5,1");
  const test::LocalServer stalled =
      test::StartSlowHttpServer(site.filePath("spring.qbp").toStdString(), 0);
  List({{"Spring Results", stalled.Address("/spring.qbp")}});
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  d->findChild<QLineEdit*>("txtTimeout")->setText("1");  // the least is 10 seconds
  test::EventLoopWatch live;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Pass(*d), Texts{"Download not successful!"});
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::seconds(10));
  EXPECT_LT(took, std::chrono::seconds(13));
  EXPECT_LT(live.LongestGap(), std::chrono::milliseconds(500));
  EXPECT_NE(d->Messages().find("Receiving response..."), std::string::npos) << d->Messages();
  EXPECT_NE(d->Messages().find("10 seconds"), std::string::npos) << d->Messages();
  EXPECT_EQ(Get(t.pool.DownloadPath), "<none>");
  EXPECT_TRUE(d->isVisible());
}

// The line for B has no address, so reading stops with error 62. The pair read before it is kept,
// and the window still loads.
TEST_F(DownloadTest, AListThatBreaksOffIsReportedAndKeepsThePairsBeforeIt) {
  Put(data.filePath("QBDownloads.txt"),
      "\"Quorvel Brakkon Internet Downloads\"\r\n\"A\",\"http://a.example/\"\r\n\"B\"\r\n");
  auto d = Open("Bracket");
  EXPECT_EQ(Types(*d)->count(), 1);
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_NE(t.prompts.LastText().find("Error #62:  Input past end of file, Source:  frmDownload"), std::string::npos)
      << t.prompts.LastText();
  EXPECT_TRUE(d->isVisible()) << "the window stays loaded";
}

// A list that is there is not called missing: a NUL in its header's line is
// reported as the damage it is, as in any later line; a list far larger
// than any, or memory that runs out while it is read, is told as such.
TEST_F(DownloadTest, AListThatIsThereButCannotBeUsedSaysWhy) {
  using namespace std::string_literals;
  // The s suffix makes the literal a std::string that keeps its NUL, and Put writes it whole.
  const std::string list = Data("QBDownloads.txt");
  Put(QString::fromStdString(list),
      "\"Quorvel Brakkon Internet Downloads\"\0\r\n\"A\",\"http://a.example/\"\r\n"s);
  auto d = Open("Bracket");
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_NE(t.prompts.LastText().find("Error #5:  Null character in the line of 'Quorvel Brakkon "
                                      "Internet Downloads', Source:  frmDownload"),
            std::string::npos)
      << t.prompts.LastText();
  EXPECT_EQ(Types(*d)->count(), 0);
  EXPECT_TRUE(d->isVisible()) << "the window stays loaded";

  // The sparse file is reported as 3.2 GB. With allocation capped at 64 << 20, that is 67,108,864
  // bytes, the cap is never reached, so the size is judged without reading the whole file.
  test::MakeSparseFile(list);
  t.prompts.asked.clear();
  {
    test::AllocationLimit limit(64 << 20);  // a machine that could not hold it
    d = Open("Bracket");
    EXPECT_FALSE(limit.Reached());
  }
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_EQ(t.prompts.LastText(),
            list + " holds 3.2 GB, too large to be the Internet Download file.");
  EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Critical);
  EXPECT_EQ(Types(*d)->count(), 0);

  // A list of 200,000 pairs. With budgets of half and of twice its byte size, reading reaches the
  // cap both times and reports a lack of memory, so a read needs more than twice the file's size.
  std::string many = "\"Quorvel Brakkon Internet Downloads\"\r\n";
  for (int i = 1; i <= 200000; ++i)
    many += "\"Choice " + std::to_string(i) + "\",\"http://a.example/" + std::to_string(i) + "\"\r\n";
  Put(QString::fromStdString(list), many);
  for (const size_t budget : {many.size() / 2, many.size() * 2}) {
    SCOPED_TRACE(budget);
    t.prompts.asked.clear();
    test::AllocationLimit limit(budget);
    d = Open("Bracket");
    EXPECT_TRUE(limit.Reached());
    ASSERT_EQ(t.prompts.asked.size(), 1u);
    EXPECT_EQ(t.prompts.LastText(), "There is not enough memory to read " + list + ".");
    EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Types(*d)->count(), 0);
  }
  // With no cap the same list loads all 200,000 choices without a box.
  t.prompts.asked.clear();
  EXPECT_EQ(Types(*Open("Bracket"))->count(), 200000);
  EXPECT_TRUE(t.prompts.asked.empty());
}

// The download path lies under a plain file, so it cannot be created. The pass shows one
// unexpected-error box naming the write, loads nothing and leaves Download enabled.
TEST_F(DownloadTest, ADownloadFileThatCannotBeWrittenIsReportedAndLoadsNothing) {
  StandardList();
  Results("spring.qbp", "1,3,5,7,1,5,0");
  Put(data.filePath("plain"), "a file, not a folder");
  t.pool.DownloadPath = data.filePath("plain/QBDownload.qbp").toStdString();
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  const Texts shown = Pass(*d);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("The system has detected an unexpected error.", 0), 0u);
  EXPECT_NE(shown[0].find("could not be written"), std::string::npos) << shown[0];
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{}));
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(Button(*d, "cmdDownload")->isEnabled());
}

// An empty type titles the window as for brackets. A pass then ends in a critical box, with
// neither a results copy nor a bracket open.
TEST_F(DownloadTest, WithoutADownloadTypeNothingIsLoaded) {
  StandardList();
  Results("spring.qbp", "1,3,5,7,1,5,0");
  auto d = Open("");
  EXPECT_EQ(d->windowTitle().toStdString(), "Download Brackets from quorvelbrakkon.example");
  Choose(*d, "Spring Results");
  EXPECT_EQ(Pass(*d),
            Texts{"Unexpected error -- Download type not set, unable to process results."});
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::Critical);
  EXPECT_FALSE(t.pool.PoolChanged);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(main.Called("InitialOpen"));
}

// Help passes the dialog's own topic name to the main window.
TEST_F(DownloadTest, HelpAsksTheMainWindowForItsTopic) {
  StandardList();
  auto d = Open("Bracket");
  Button(*d, "cmdHelp")->click();
  EXPECT_TRUE(main.Called("DisplayContextHelp frmDownload"));
}


// While the server is paused, the timer records whether the list is disabled, and changes the
// choice only if it is not. It then resumes the server.
TEST_F(DownloadTest, TheChoiceCannotChangeWhileAPassRuns) {
  StandardList();
  Results("spring.qbp", "1,3,5,7,1,5,0");
  Results("autumn.qbp", "2,4,6,8,2,6,0");
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  web.process->Pause();  // the server holds its answer for a while
  bool choiceWasOff = false;
  QTimer::singleShot(300, d.get(), [&] {
    choiceWasOff = !Types(*d)->isEnabled();
    // What a click on the list would do, were it open to clicks.
    if (Types(*d)->isEnabled()) Choose(*d, "Autumn Results");
    web.process->Resume();
  });
  EXPECT_EQ(Pass(*d), Texts{"Results updated."});
  EXPECT_TRUE(choiceWasOff);
  // The source is the file that came in.
  EXPECT_EQ(t.pool.Pool.DownloadSource, "Spring Results");
  EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 1, 3, 5, 7, 1, 5, 0}));
}

// The list has an unquoted header, bare LF endings, blank and space-only lines, a 5,000-character
// description, and a description with a single-byte encoded ñ. The pool's source spells the same
// name in UTF-8, and the preselection shows the list's text is read into that form.
TEST_F(DownloadTest, AHandWrittenListWithBlankLinesLfAndWindowsNamesIsRead) {
  const std::string longName(5000, 'x');
  Put(data.filePath("QBDownloads.txt"),
      "Quorvel Brakkon Internet Downloads\n\n\"Se\xF1or Results\",\"" + web.Address("/spring.qbp") +
          "\"\n\n\n\"" + longName + "\",\"" + web.Address("/x.qbp") + "\"\r\n\"Autumn\",\"" +
          web.Address("/a.qbp") + "\"\r\n\r\n\r\n   \r\n");
  t.pool.Pool.DownloadSource = "Se\xC3\xB1or Results";
  Results("spring.qbp", "1,3,5,7,1,5,0");
  auto d = Open("Results");
  EXPECT_EQ(Types(*d)->count(), 3);
  EXPECT_TRUE(t.prompts.asked.empty()) << t.prompts.LastText();
  EXPECT_EQ(Types(*d)->currentText().toStdString(), "Se\xC3\xB1or Results");
  EXPECT_EQ(Pass(*d), Texts{"Results updated."});
  EXPECT_EQ(t.pool.Pool.DownloadSource, "Se\xC3\xB1or Results");
}

// An HTML page, an empty body and blank lines all parse as a file with no teams. Every team is
// then a mismatch, such as team 8 shown empty against Colts, and Continue finds no results.
TEST_F(DownloadTest, AnErrorPageServedAsASuccessOrAnEmptyFileCopiesNothing) {
  StandardList();
  const std::string bodies[] = {
      "<html><head><title>Error</title></head>\n<body><p class=\"x\">Not, \"found\"</p>\n"
      "</body></html>\n",
      "", "\r\n\r\n"};
  t.pool.Pool.Results[1] = 2;
  for (const std::string& body : bodies) {
    Put(site.filePath("spring.qbp"), body);
    auto d = Open("Results");
    Choose(*d, "Spring Results");
    EXPECT_EQ(Pass(*d), Texts{kMismatchText}) << body;
    EXPECT_NE(d->findChild<QPlainTextEdit*>("txtMessages")->toPlainText().toStdString().find(
                  "Mismatch on team  8:  Results file has '  0' vs. 'Colts  8' in your file."),
              std::string::npos);
    EXPECT_EQ(Pass(*d), Texts{kNoResultsInFileText}) << body;
    EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 2}));
    EXPECT_FALSE(t.pool.PoolChanged);
    EXPECT_TRUE(d->isVisible());
  }
}

// A 5-team pool with byes and zero seeds loads an 8-slot results file. The bracket is then rebuilt
// as 64 dual-sided teams with seeds 1 to 16 repeated, and all 63 games are checked.
TEST_F(DownloadTest, ResultsOfAPoolWithByesAndOf64DualSidedTeamsGoIn) {
  StandardList();
  t.pool.Pool.NumTeams = 5;
  SetupBracketFromParameters(t.pool, t.prompts);
  const char* names[] = {"", "A", "Bye", "B", "Bye", "C", "Bye", "D", "E"};
  std::string f = "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\"\r\n";
  for (int n = 1; n <= 8; ++n) {
    t.pool.Teams[n].Name = names[n];
    t.pool.Teams[n].Seed = 0;
    f += "\"%Team  `\"," + std::to_string(n) + ",\"" + names[n] + "\",0\r\n";
  }
  ResetTeamAdvance(t.pool);
  Put(site.filePath("spring.qbp"), f + "\"%Winner`\",1,3,5,8,1,5,1\r\n");
  {
    auto d = Open("Results");
    Choose(*d, "Spring Results");
    EXPECT_EQ(Pass(*d), Texts{"Results updated."});
    EXPECT_EQ(Winners(), (std::array<int16_t, 8>{0, 1, 3, 5, 8, 1, 5, 1}));
  }
  t.pool.Pool.NumTeams = 64;
  t.pool.Pool.DualSided = true;
  SetupBracketFromParameters(t.pool, t.prompts);
  f = "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\"\r\n";
  for (int n = 1; n <= 64; ++n) {
    const int seed = (n - 1) % 16 + 1;
    t.pool.Teams[n].Name = "Team " + std::to_string(n);
    t.pool.Teams[n].Seed = static_cast<int16_t>(seed);
    f += "\"%Team  `\"," + std::to_string(n) + ",\"Team " + std::to_string(n) + "\"," +
         std::to_string(seed) + "\r\n";
  }
  ResetTeamAdvance(t.pool);
  // Entry 0 is unused so that game numbers index directly.
  std::vector<int> w(64, 0);
  // Each first-round game g is won by the odd team 2g-1, so game 1 is won by 1 and game 2 by 3.
  for (int g = 1; g <= 32; ++g) w[g] = 2 * g - 1;
  // Game g from 33 takes the winner of game first, which steps 1, 3, 5 and so on. Game 33 takes
  // w[1] = 1, game 34 takes w[3] = 5, game 49 takes w[33], and game 63 takes w[61].
  for (int g = 33, first = 1; g <= 63; first += 2, ++g) w[g] = w[first];
  std::string winners;
  // Joined with commas between values and none before the first.
  for (int g = 1; g <= 63; ++g) winners += (g > 1 ? "," : "") + std::to_string(w[g]);
  Put(site.filePath("spring.qbp"), f + "\"%Winner`\"," + winners + "\r\n");
  auto d = Open("Results");
  Choose(*d, "Spring Results");
  EXPECT_EQ(Pass(*d), Texts{"Results updated."});
  for (int g = 1; g <= 63; ++g) EXPECT_EQ(t.pool.Pool.Results[g], w[g]) << g;
}

// PoolFilePath names the download file through a "./" path that differs as a string from
// DownloadPath. Both modes must still refuse the pass and leave the saved pool's content as it
// was.
TEST_F(DownloadTest, ADownloadNeverWritesOverTheOpenPoolsFile) {
  // The pool was saved under the download file's name.
  StandardList();
  Results("spring.qbp", "1,3,5,7,1,5,0");
  // Replaces StandardList's file, so both choices fetch the same served file.
  List({{"Spring Results", web.Address("/spring.qbp")}, {"Spring Bracket", web.Address("/spring.qbp")}});
  Put(QString::fromStdString(t.pool.DownloadPath), "the pool with all its entries");
  t.pool.PoolFilePath = data.filePath("./QBDownload.qbp").toStdString();
  for (const char* type : {"Results", "Bracket"}) {
    auto d = Open(type);
    Choose(*d, type == std::string("Results") ? "Spring Results" : "Spring Bracket");
    EXPECT_EQ(Pass(*d), Texts{kDownloadOverPoolText}) << type;
    EXPECT_EQ(Get(t.pool.DownloadPath), "the pool with all its entries");
    EXPECT_EQ(Winners(), (std::array<int16_t, 8>{}));
    EXPECT_FALSE(main.Called("InitialOpen"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(Button(*d, "cmdDownload")->isEnabled());
  }
}

// A 5,000-character description must not push the window past 900 pixels, while the list stays at
// least 200 pixels wide.
TEST_F(DownloadTest, ALongDescriptionDoesNotWidenTheWindowPastTheScreen) {
  List({{"Spring Results " + std::string(5000, 'x'), web.Address("/spring.qbp")},
        {"Autumn Results", web.Address("/autumn.qbp")}});
  auto d = Open("Results");
  QApplication::processEvents();
  EXPECT_LT(d->width(), 900) << "the buttons stay on the screen";
  EXPECT_GE(Types(*d)->width(), 200) << "the usual descriptions are shown whole";
  test::SaveShot(d->grab().toImage(), "frmDownload_long_description");
}

}  // namespace
}  // namespace qb
