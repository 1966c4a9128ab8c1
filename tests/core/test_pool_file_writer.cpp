/*
 * Tests how a pool is written: the text compared with golden fixtures, and SaveFile1N's whole
 * save, which backs up the old file and writes the new one in its folder, leaving no temporary
 * behind on success or failure. PoolFileWriter fills a five-team pool with MakeFiveTeamPool.
 * PoolFileSave adds a fresh folder, Office.qbp and its Office.bkp, and marks the pool changed.
 * Each save test then checks three things: the names left in the folder, what the host recorded
 * (recent files, sounds, hourglass), and what prompts was asked. Stale temporaries are named after
 * the pool, a writer mark from WriterPlace and a process number, so the tests build those names to
 * check which ones a save or an open removes.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <set>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/file_replace.h"
#include "core/pool_file_writer.h"
#include "pool_file_test_support.h"
#include "support/non_regular_paths.h"

namespace qb {
namespace {

using qb::testing::FileBytes;
using qb::testing::Fixture;
using qb::testing::MakeFiveTeamPool;
using qb::testing::PutFile;
using qb::testing::SameLines;
using qb::testing::TempFolder;
namespace fs = std::filesystem;

// Every test starts from the same five-team pool, so the golden fixtures below match it byte for
// byte in their lines.
class PoolFileWriter : public qb::testing::PoolFileTest {
 protected:
  void SetUp() override { MakeFiveTeamPool(s, prompts); }
};

// The default layout carries the entries; the next test checks the layout without them against its
// own fixture.
TEST_F(PoolFileWriter, FullFileIsTheGoldenFile) {
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), Written()));
}

TEST_F(PoolFileWriter, FileWithoutEntriesIsTheGoldenFile) {
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams_without_entries.qbp"),
                        Written(PoolFileLayout::WithoutEntries)));
}

// With no bettors and no entries, nothing follows the winners record, so it must be the file's
// last line.
TEST_F(PoolFileWriter, PoolWithoutParticipantsEndsWithTheWinners) {
  s.NumBettors = 0;
  s.NumEntries = 0;
  std::string text = Written();
  const std::string last = "\"%Winner`\",2,3,5,7,0,0,0,\r\n";
  // Checked first so that size() minus last.size() cannot wrap around and make substr throw.
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// A double quote left in any text would end its quoted field early, so a save swaps each one for a
// single quote, both in the file and in the open pool.
TEST_F(PoolFileWriter, SaveReplacesDoubleQuotesInEveryTextOfTheOpenPool) {
  s.Pool.ReportFileName = "\"r\".txt";
  s.Pool.WebPoolName = "a\"b";
  s.Pool.Parms3Text = "\"";
  s.Pool.Parms3Text2 = "x\"";
  s.Pool.PoolInstructions = "Say \"go\"";
  s.Pool.TiebreakerType = "\"Total\"";
  s.Teams[3].Name = "\"Hawks\"";
  s.Bettors[1].Info = "\"VIP\"";
  s.Bettors[3].Phone = "555 \"x\"";
  TempFolder dir;
  s.PoolFilePath = (dir / "Office.qbp").string();
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));

  // PoolName and DownloadSource are not set here; their expected values come from what
  // MakeFiveTeamPool put in them.
  const PoolHeader& p = s.Pool;
  EXPECT_EQ(p.PoolName, "Office 'Pool'");
  EXPECT_EQ(p.DownloadSource, "2026 'Spring' brackets");
  EXPECT_EQ(p.ReportFileName, "'r'.txt");
  EXPECT_EQ(p.WebPoolName, "a'b");
  EXPECT_EQ(p.Parms3Text, "'");
  EXPECT_EQ(p.Parms3Text2, "x'");
  EXPECT_EQ(p.PoolInstructions, "Say 'go'");
  EXPECT_EQ(p.TiebreakerType, "'Total'");
  EXPECT_EQ(s.Teams[3].Name, "'Hawks'");
  EXPECT_EQ(s.Bettors[1].Info, "'VIP'");
  EXPECT_EQ(s.Bettors[3].Phone, "555 'x'");

  // Every line keeps its field count: no quote is left to shift a field.
  std::string text = FileBytes(s.PoolFilePath);
  // Each field opens and closes its own pair of quotes, so an odd count would mean a quote still
  // sits inside a text.
  size_t quotes = std::count(text.begin(), text.end(), '"');
  EXPECT_EQ(quotes % 2, 0u);
  // The Parms3 record shows the replaced texts in their places between the boolean fields, so no
  // field has moved.
  EXPECT_NE(text.find("\"%Parms3`\",#FALSE#,\"'\",#FALSE#,#FALSE#,\"a'b\",\"x'\","),
            std::string::npos);
}

// Only the file name's last dot part is the extension. Dots in folder names are not touched, and a
// name without an extension gets .bkp appended. A name already ending in .bkp, in any case, also
// gets .bkp appended, so the backup can never be the file itself. For example, /pools/a.b.qbp has
// stem a.b and becomes /pools/a.b.bkp.
TEST(BackupFileName, IsTheFileNameWithTheBackupExtensionInTheSameFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"/pools/Office.qbp", "/pools/Office.bkp"},
      {"/home/j.doe/pools/x.qbp", "/home/j.doe/pools/x.bkp"},
      {"/my.pools/Office.qbp", "/my.pools/Office.bkp"},
      {"/pools/Office", "/pools/Office.bkp"},
      {"Office.qbp", "Office.bkp"},
      {"/pools/a.b.qbp", "/pools/a.b.bkp"},
      {"/pools/old.bkp", "/pools/old.bkp.bkp"},  // never the file itself
      {"/pools/Old.BKP", "/pools/Old.BKP.bkp"},
  };
  for (const auto& [file, backup] : cases) EXPECT_EQ(BackupFileName(file).string(), backup) << file;
}

// Each test saves to Office.qbp in its own empty folder, with PoolChanged set so that a successful
// save can be seen clearing it.
class PoolFileSave : public PoolFileWriter {
 protected:
  void SetUp() override {
    PoolFileWriter::SetUp();
    path = dir / "Office.qbp";
    backup = dir / "Office.bkp";
    s.PoolFilePath = path.string();
    s.PoolChanged = true;
  }
  // The old file and its backup, as a failed save must leave them.
  void PutPreviousFiles() {
    // The two contents differ, so a test can tell which one ended up under which name.
    PutFile(path, "previous file");
    PutFile(backup, "previous backup");
  }
  // The state every failed save must leave: the dialog marked cancelled, the pool still unsaved,
  // no recent file, no sound, the hourglass off, and both files as they were.
  void ExpectNothingChanged() {
    EXPECT_TRUE(s.DialogCancelled);
    EXPECT_TRUE(s.PoolChanged);
    EXPECT_TRUE(host.mru.empty());
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_FALSE(host.hourglass);
    EXPECT_EQ(FileBytes(path), "previous file");
    EXPECT_EQ(FileBytes(backup), "previous backup");
  }

  TempFolder dir;
  fs::path path, backup;
};

// The old content moves to the backup and the fixture text lands at the path. A success adds
// exactly one recent file and plays one sound, and the folder holds only the two names, so no
// temporary survives.
TEST_F(PoolFileSave, BacksUpThePreviousFileAndWritesTheNewOne) {
  PutPreviousFiles();
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_FALSE(s.DialogCancelled);
  EXPECT_FALSE(s.PoolChanged);
  EXPECT_EQ(FileBytes(backup), "previous file");
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(path)));
  EXPECT_EQ(host.mru, std::vector<std::string>{s.PoolFilePath});
  EXPECT_EQ(host.sounds, std::vector<std::string>{"camera"});
  EXPECT_FALSE(host.hourglass);
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));
}

// A save killed between the backup and the last rename leaves the backup a
// second name of the pool; renaming one name of a file over another does
// nothing, so the backup's temporary name must go by itself.
TEST_F(PoolFileSave, ABackupThatIsTheSameFileAsThePoolLeavesNoTemporary) {
  PutFile(path, "previous file");
  // The hard link makes the backup and the pool one file with two names before the save starts.
  fs::create_hard_link(path, backup);
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_EQ(FileBytes(backup), "previous file");
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(path)));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));
  EXPECT_TRUE(prompts.asked.empty());
}

// A file one folder up has the name a backup would get if the extension were cut at the first dot
// of the whole path; it must stay untouched.
TEST_F(PoolFileSave, InADottedFolderTheBackupStaysBesideTheFile) {
  fs::create_directories(dir / "home/j.doe/pools");
  PutFile(dir / "home/j.bkp", "someone else's file");
  path = dir / "home/j.doe/pools/x.qbp";
  PutFile(path, "previous file");
  s.PoolFilePath = path.string();
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_EQ(FileBytes(dir / "home/j.bkp"), "someone else's file");
  EXPECT_EQ(FileBytes(dir / "home/j.doe/pools/x.bkp"), "previous file");
}

TEST_F(PoolFileSave, ASaveThroughALinkKeepsTheLink) {
  fs::create_directories(dir / "shared");
  PutFile(dir / "shared/Office.qbp", "previous file");
  // The link's target is relative, so it is resolved from the link's own folder.
  fs::create_symlink("shared/Office.qbp", path);
  // The link still stands after the save, the new text lands in the file it points to, and the
  // backup is made beside the link, not in shared.
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(dir / "shared/Office.qbp")));
  EXPECT_EQ(FileBytes(backup), "previous file");
}

// A link to a pool not saved yet, or to another link: the save makes or
// replaces the file at the end of the links, and every link stays.
TEST_F(PoolFileSave, ASaveThroughALinkToAFileNotThereYetMakesThatFile) {
  fs::create_directories(dir / "shared");
  PutFile(dir / "shared/kept.qbp", "someone else's pool");
  // The chain runs from Office.qbp to shared/link.qbp to shared/Office.qbp, and the last name does
  // not exist yet.
  fs::create_symlink("shared/link.qbp", path);
  fs::create_symlink("Office.qbp", dir / "shared/link.qbp");
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_TRUE(fs::is_symlink(dir / "shared/link.qbp"));
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(dir / "shared/Office.qbp")));
  // Nothing stood at the end of the links, so there was nothing to back up.
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(FileBytes(dir / "shared/kept.qbp"), "someone else's pool");
  auto names = [](const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) found.insert(e.path().filename().string());
    return found;
  };
  EXPECT_EQ(names(dir.path()), (std::set<std::string>{"Office.qbp", "shared"}));
  EXPECT_EQ(names(dir / "shared"), (std::set<std::string>{"Office.qbp", "kept.qbp", "link.qbp"}));
  // Saved again: what the file behind the links held is the backup.
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_TRUE(fs::is_symlink(path));
  // The second save finds the first save's text behind the links and keeps it as Office.bkp beside
  // the first link.
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(backup)));
}

// With no file at the path, nothing is backed up and no question is asked, so the folder holds
// only the new pool.
TEST_F(PoolFileSave, ANeverSavedPoolAsksNothing) {
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Office.qbp"});
}

// With the third argument false, the file is written as a copy. PoolChanged stays set, the recent
// file added is the pool's own path rather than the copy, and the copy gets no backup.
TEST_F(PoolFileSave, ACopyUnderAnotherNameLeavesThePoolUnsaved) {
  PutPreviousFiles();
  fs::path copy = dir / "Copy.qbp";
  ASSERT_TRUE(SaveFile1N(s, copy.string(), false, svc));
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(copy)));
  EXPECT_EQ(host.mru, std::vector<std::string>{s.PoolFilePath});
  EXPECT_EQ(FileBytes(path), "previous file");
  EXPECT_FALSE(fs::exists(dir / "Copy.bkp"));
}

// With no path of its own, the pool adds nothing to the recent files rather than an empty name.
TEST_F(PoolFileSave, ACopyOfAnUntitledPoolAddsNoEmptyRecentFile) {
  s.PoolFilePath.clear();
  ASSERT_TRUE(SaveFile1N(s, (dir / "Copy.qbp").string(), false, svc));
  EXPECT_TRUE(host.mru.empty());
}

// Each of 0, 3 and 65 teams is refused with the same text and one beep, three beeps in all, and no
// file is made.
TEST_F(PoolFileSave, WithoutTheNumberOfTeamsNothingIsWritten) {
  for (int teams : {0, 3, 65}) {
    s.Pool.NumTeams = static_cast<int16_t>(teams);
    EXPECT_FALSE(SaveFile1N(s, s.PoolFilePath, true, svc));
    EXPECT_TRUE(s.DialogCancelled);
    EXPECT_EQ(prompts.LastText(),
              "Cannot save file without the number of teams set.\n\r"
              "Use the 'Pool Parameter' tool to set the number of teams.");
  }
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(prompts.beeps, 3);
}

TEST_F(PoolFileSave, ABackupThatFailsAsksAndCancelKeepsEverything) {
  PutFile(path, "previous file");
  // A folder holding a file cannot be replaced by the backup, so the backup step fails.
  fs::create_directories(backup / "in the way");  // a folder where the backup goes
  prompts.Queue(MsgAnswer::Cancel);
  EXPECT_FALSE(SaveFile1N(s, s.PoolFilePath, true, svc));

  ASSERT_EQ(prompts.asked.size(), 1u);
  const auto& box = prompts.asked[0];
  // The box text starts with this fixed line, then the reason, then the question.
  EXPECT_EQ(box.text.rfind("Error in creating backup of current file.\n\r ", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("\n\r\nSave file anyway?"), std::string::npos);
  EXPECT_EQ(box.buttons, MsgButtons::OKCancel);
  // The second of the OK and Cancel buttons is the default, so pressing Enter keeps everything.
  EXPECT_EQ(box.defaultButton, 2);
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_TRUE(s.DialogCancelled);
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_EQ(FileBytes(path), "previous file");
  EXPECT_TRUE(host.mru.empty());
  // The folder that blocked the backup is left in place, and no temporary is added.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Office.bkp", "Office.bkp/in the way",
                                                   "Office.qbp"}));
}

TEST_F(PoolFileSave, ABackupThatFailsCanBeSavedAnyway) {
  PutFile(path, "previous file");
  fs::create_directories(backup / "in the way");
  // Answering OK goes on without a backup and writes the new pool over the old file.
  prompts.Queue(MsgAnswer::OK);
  EXPECT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_FALSE(s.DialogCancelled);
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(path)));
}

// Save As may name a pipe or a socket: its backup must not wait for a writer.
TEST_F(PoolFileSave, ASaveOverAPipeOrASocketAsksBeforeReplacingIt) {
  // Each maker is paired with the reason text expected right after the fixed opening line of the
  // box.
  const std::pair<std::string (*)(const fs::path&), const char*> kinds[] = {
      {&test::MakeFifo, "Is a named pipe, not a regular file"},
      {&test::MakeSocket, "Is a socket, not a regular file"}};
  for (const auto& [make, why] : kinds) {
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::OK}) {
      make(path);
      prompts.asked.clear();
      prompts.Queue(answer);
      test::PipeWatchdog watchdog(path.string());
      const bool saved = SaveFile1N(s, s.PoolFilePath, true, svc);
      // The assertion fails if the watchdog reports that the save blocked on the special file.
      ASSERT_FALSE(watchdog.Blocked()) << why << ": the save waited for a writer";
      ASSERT_EQ(prompts.asked.size(), 1u) << why;
      // No number of ours, which would tell the user nothing, stands before the reason.
      EXPECT_EQ(prompts.asked[0].text.rfind(
                    std::string("Error in creating backup of current file.\n\r ") + why, 0),
                0u)
          << prompts.asked[0].text;
      // Only OK saves. Either way there is a single question, and the special file is never backed
      // up.
      EXPECT_EQ(saved, answer == MsgAnswer::OK) << why;
      if (saved) {
        EXPECT_TRUE(SameLines(Fixture("pool_5_teams.qbp"), FileBytes(path)));
      } else {
        EXPECT_FALSE(fs::is_regular_file(path)) << why << ": Cancel keeps what was there";
      }
      // With OK the special file is replaced by the regular pool file, and in neither case does a
      // backup or temporary appear.
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"Office.qbp"}) << why;
      // Cleared so the next round's maker starts from an unused name.
      fs::remove(path);
    }
  }
}

TEST_F(PoolFileSave, AWriteThatFailsKeepsThePreviousFileAndItsBackup) {
  PutPreviousFiles();
  // The file system refuses more than a few bytes: the write fails half-way.
  struct rlimit old {};
  // The soft RLIMIT_FSIZE limit is dropped to 64 bytes, so a write past it fails with EFBIG.
  // SIGXFSZ is ignored so the signal does not kill the test process.
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved = SaveFile1N(s, s.PoolFilePath, true, svc);
  // Both are restored straight after the save, before any expectation, so the test runner and
  // later tests write without the limit.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  ExpectNothingChanged();
  EXPECT_EQ(prompts.LastText().rfind("Unable to save file " + s.PoolFilePath, 0), 0u)
      << prompts.LastText();
  // No temporary holding half a pool is left behind.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));
}

// In a program that left SIGXFSZ as the system sets it, a save past a file
// size limit must fail with its message, not kill the program.
TEST_F(PoolFileSave, ASaveAndAReportPastAFileSizeLimitFailAndLeaveNothingBehind) {
  PutPreviousFiles();
  // The default SIGXFSZ action and the size limit are set only in the child. The child reports
  // each failing step by its own exit code from 10 to 13 and exits with 0 when all pass, and _exit
  // keeps it from running the test runner's exit handlers.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    struct rlimit small {};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 64;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(10);
    if (SaveFile1N(s, s.PoolFilePath, true, svc)) _exit(11);
    if (prompts.LastText().rfind("Unable to save file " + s.PoolFilePath, 0) != 0) _exit(12);
    // Anything written with ReplaceFileContents past the limit must fail with file_too_large
    // rather than let the signal end the process.
    const std::error_code ec = ReplaceFileContents(dir / "report.txt", std::string(4096, 'x'));
    if (ec != std::errc::file_too_large) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal means SIGXFSZ killed it instead of the save failing.
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileBytes(path), "previous file");
  EXPECT_EQ(FileBytes(backup), "previous backup");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));
}

TEST_F(PoolFileSave, AFolderThatCannotBeWrittenKeepsEverything) {
  // The parent folder does not exist, so the file cannot be made, and the prompt carries the
  // system's reason.
  s.PoolFilePath = (dir / "missing folder" / "Office.qbp").string();
  EXPECT_FALSE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_TRUE(s.DialogCancelled);
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_TRUE(host.mru.empty());
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_NE(prompts.LastText().find("No such file or directory"), std::string::npos);
}

TEST_F(PoolFileSave, AFileMarkedReadOnlyIsRefusedAndKeptWithItsBackup) {
  PutPreviousFiles();
  // Only read permissions remain, so the file cannot be opened for writing.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(SaveFile1N(s, s.PoolFilePath, true, svc));
  ExpectNothingChanged();
  // The message is the path, the system's reason and a last line saying the file is unchanged,
  // each part joined by the same line break.
  EXPECT_EQ(prompts.LastText(), "Unable to save file " + s.PoolFilePath +
                                    "\n\r\nPermission denied\n\r\nThe file on disk has not been changed.");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));
  // The refused save does not change the file's permissions.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
}

// Saves that were killed leave their hidden temporary files; the next save
// or open in their folder removes them, and only them.
TEST_F(PoolFileSave, TemporaryFilesOfKilledSavesAreRemovedByTheNextSaveOrOpen) {
  // here is the writer mark that the temporary names of the tests' own saves carry.
  const std::string here = ".qb" + WriterPlace() + "-";
  const std::vector<std::string> stale = {
      ".Office.qbp" + here + "99999999-1a2b.tmp",  // its program, which ran here, is gone
      ".Office.qbp" + here + std::to_string(getpid()) + "-ff.tmp",  // an earlier save of this one
      ".Other.qbp" + here + "99999999-1.tmp",  // another pool's, its program gone too
      ".Office.qbp.99999999-1a2b.tmp",         // the older kinds of name
      ".Office.qbp.3e81a2c0.tmp",
  };
  const std::vector<std::string> kept = {
      ".Office.qbp" + here + "1-ff.tmp",            // a program still running may be writing it
      ".Office.qbp.qb0123456789ab-99999999-1.tmp",  // its program ran elsewhere
      ".Office.qbp.1-ff.tmp",
      ".Other.qbp.99999999-1.tmp",  // the older kinds carry no mark of ours
      ".Other.qbp.3e81a2c0.tmp",
      ".Office.qbp.notes.tmp",  // none of ours
  };
  auto putAll = [&] {
    for (const auto& name : stale) PutFile(dir / name, "half a pool");
    for (const auto& name : kept) PutFile(dir / name, "other");
  };
  // Every kept name plus the pool and its backup, sorted to match the order that Names returns.
  std::vector<std::string> left = kept;
  left.push_back("Office.bkp");
  left.push_back("Office.qbp");
  std::sort(left.begin(), left.end());

  putAll();
  PutPreviousFiles();
  ASSERT_TRUE(SaveFile1N(s, s.PoolFilePath, true, svc));
  EXPECT_EQ(dir.Names(), left);

  // The stale files are put back, so that the open has the same cleanup to do.
  putAll();
  ASSERT_TRUE(OpenPoolFile(s, svc));
  EXPECT_EQ(dir.Names(), left);
}

// The backup's own temporaries count too, and a process number alone does
// not keep a temporary: its writer may have ended unwaited for. A backup's
// temporary is a link to the old pool: the link, not the pool's age, tells
// when its writer made it.
TEST_F(PoolFileSave, KilledSavesTemporariesOfTheBackupAndOfEndedWritersAreRemoved) {
  // spawn forks a child that either waits until killed or exits at once; the parent gets its
  // process number.
  auto spawn = [](bool stay) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (stay) pause();
      _exit(0);
    }
    return pid;
  };
  const pid_t ended = spawn(false);  // a zombie until waited for
  siginfo_t info {};
  // WNOWAIT confirms the exit but leaves the child a zombie, so its process number still exists
  // though nothing runs. Its temporary must still go.
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(ended), &info, WEXITED | WNOWAIT), 0);
  // This child starts before its files are made, so while it lives its temporaries must stay.
  const pid_t writer = spawn(true);  // began before its files: may still write them
  const std::string here = ".qb" + WriterPlace() + "-";
  const std::string live = ".Office.qbp" + here + std::to_string(writer) + "-1.tmp";
  PutFile(dir / live, "being written");
  const std::string zombie = ".Office.qbp" + here + std::to_string(ended) + "-2.tmp";
  PutFile(dir / zombie, "half a pool");
  PutFile(dir / (".Office.bkp" + here + "99999999-1a2b.tmp"), "an old pool");
  const std::string linkedLongAgo = ".Office.bkp" + here + "1-ff.tmp";
  PutFile(dir / linkedLongAgo, "an old pool being linked");
  PutPreviousFiles();
  // The pool is made five hours older before the hard link is made, so the link is new while the
  // file's own time is old, and the cleanup must judge it by the link.
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(5));
  const std::string linking = ".Office.bkp" + here + std::to_string(writer) + "-3.tmp";
  fs::create_hard_link(path, dir / linking);

  // Save and open both run while the writer child is alive; the children are only killed and
  // reaped afterwards.
  const bool saved = SaveFile1N(s, s.PoolFilePath, true, svc);
  std::vector<std::string> afterSave = dir.Names();
  // The removable temporaries are put back so the open has them to clear.
  PutFile(dir / (".Office.bkp" + here + "99999999-1a2c.tmp"), "an old pool");
  PutFile(dir / zombie, "half a pool");
  const bool opened = OpenPoolFile(s, svc);
  std::vector<std::string> afterOpen = dir.Names();
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  waitpid(ended, nullptr, 0);

  ASSERT_TRUE(saved);
  ASSERT_TRUE(opened);
  // Only the temporaries of the live writer and of process 1 survive, besides the pool and its
  // backup.
  std::vector<std::string> left = {linkedLongAgo, live, linking, "Office.bkp", "Office.qbp"};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(afterSave, left);
  EXPECT_EQ(afterOpen, left);
}

TEST_F(PoolFileSave, ARenameThatFailsLeavesNoFileBehind) {
  // A folder holding a file takes the pool's name, so the last rename cannot replace it.
  fs::create_directories(path / "in the way");  // the pool's name is taken by a folder
  EXPECT_FALSE(SaveFile1N(s, s.PoolFilePath, false, svc));
  EXPECT_TRUE(s.DialogCancelled);
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_TRUE(host.mru.empty());
  // The failed rename leaves only the folder; the temporary written first is gone too.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Office.qbp", "Office.qbp/in the way"}));
}

// Writing the pool without entries to another path touches neither the open pool's state nor the
// recent files, plays no sound, and makes no backup of the older export it replaces.
TEST_F(PoolFileSave, ThePoolFileWithoutEntriesChangesNothingElse) {
  fs::path exported = dir / "Bracket.qbp";
  PutFile(exported, "an older export");
  ASSERT_TRUE(WritePoolFileWithoutEntries(s, exported.string(), svc));
  EXPECT_TRUE(SameLines(Fixture("pool_5_teams_without_entries.qbp"), FileBytes(exported)));
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_EQ(s.PoolFilePath, path.string());
  EXPECT_TRUE(host.mru.empty());
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_FALSE(host.hourglass);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Bracket.qbp"});
  EXPECT_EQ(s.Pool.PoolName, "Office 'Pool'");
}

TEST_F(PoolFileSave, ThePoolFileWithoutEntriesReportsAFailedWrite) {
  // The parent folder is missing, so the write fails before any file exists.
  fs::path exported = dir / "missing folder" / "Bracket.qbp";
  EXPECT_FALSE(WritePoolFileWithoutEntries(s, exported.string(), svc));
  EXPECT_TRUE(s.DialogCancelled);
  EXPECT_EQ(prompts.LastText().rfind("Unable to save file", 0), 0u);
}

}  // namespace
}  // namespace qb
