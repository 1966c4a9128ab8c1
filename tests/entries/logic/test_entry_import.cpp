/*
 * Tests the entry import. Pool file text is read into the import lists of a PoolState, bracket
 * differences are reported, and rows are built that decide, per imported entry, accept or reject,
 * replace or new, and collected or not. Those rows are then checked against the record limits and
 * applied. FourTeamPool gives an open pool, and FileFrom writes pool-file text with the same
 * bracket but its own participants and entries, so the files pass the team-count check. Reads fill
 * s.ImportBettors, s.ImportEntries and s.ImportPicks until ClearImportPool empties them.
 * FillImportRows matches those lists against s.Entries and s.Bettors. ApplyAsTheWindowDoes chains
 * the participant import before ApplyImportRows, as the window's OK does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/entry_identity.h"
#include "core/pool_file_reader.h"
#include "core/pool_file_test_support.h"
#include "core/pool_file_writer.h"
#include "core/prompts.h"
#include "entries/logic/bettor_import.h"
#include "entries/logic/entry_import.h"
#include "import_pool.h"
#include "pool_builder.h"
#include "support/allocation_limit.h"
#include "support/non_regular_paths.h"
#include "support/sparse_file.h"

namespace qb {
namespace {

using testing::AddBettor;
using testing::AddEntry;

// An open pool of 4 teams: 3 games, slots 1..4.
PoolState FourTeamPool() {
  // Tiebreakers are switched on because the rows report the tiebreaker column only then; the
  // import lists start empty.
  PoolState s;
  testing::MakeFourTeamPool(s);
  s.Pool.TiebreakerUsed = true;
  ClearImportPool(s);
  return s;
}

void AddPicks(PoolState& s, int entry, std::initializer_list<int> picks) {
  // Picks are indexed (game, entry). The matrix is grown first so game NumGames and this entry's
  // column exist. Picks go to games 1, 2 and 3 in order, and a 0 leaves a game unpicked, which
  // rows count as missing.
  s.Picks.EnsureSize(s.NumGames + 1, entry + 1);
  int g = 1;
  for (int p : picks) s.Picks(g++, entry) = static_cast<int16_t>(p);
}

// The text of a pool file: the open pool's bracket with the participants and
// entries `fill` adds.
template <typename Fill>
std::string FileFrom(const PoolState& pool, Fill fill) {
  // The copy keeps the pool's teams and parameters but empties participants and entries, leaving
  // slot 0 and a spare slot. A zeroed std::tm is passed as the save time, which these tests never
  // compare.
  PoolState f = pool;
  f.NumBettors = 0;
  f.NumEntries = 0;
  f.Bettors.assign(2, {});
  f.Entries.assign(2, {});
  fill(f);
  return PoolFileText(f, PoolFileLayout::Full, std::tm{});
}

// Read passes a default path "/in/a.qbp", which the refusal and difference messages quote.
struct EntryImportTest : ::testing::Test {
  PoolState s = FourTeamPool();
  ScriptedPrompts prompts;

  bool Read(const std::string& bytes, const std::string& name = "/in/a.qbp") {
    return ReadImportBytes(s, bytes, name, prompts);
  }
};

// Two files read in turn add up in one import pool. ImportBettorsBase holds the count of import
// participants before the file being read: 0, then 2 after Ann and Cy. Ann is merged by name: the
// first file's info stays, while her empty e-mail and phone are filled from the second. Entries
// keep file order, so entry 3 is the second file's.
TEST_F(EntryImportTest, ReadsEntriesPicksAndParticipantsLookingNamesUpAcrossFiles) {
  std::string first = FileFrom(s, [](PoolState& f) {
    int ann = AddBettor(f, "Ann", "", "", "likes owls");
    AddPicks(f, AddEntry(f, ann, 1, true), {1, 3, 3});
    int cy = AddBettor(f, "Cy");
    AddPicks(f, AddEntry(f, cy, 2), {2, 4, 0});
  });
  std::string second = FileFrom(s, [](PoolState& f) {
    int ann = AddBettor(f, "Ann", "555", "ann@x.org", "other info");
    AddPicks(f, AddEntry(f, ann, 2), {1, 4, 4});
  });
  ASSERT_TRUE(Read(first));
  EXPECT_EQ(s.ImportBettorsBase, 0);
  ASSERT_TRUE(Read(second));
  EXPECT_EQ(s.ImportBettorsBase, 2);
  EXPECT_TRUE(prompts.asked.empty());

  ASSERT_EQ(s.NumImportEntries, 3);
  ASSERT_EQ(s.NumImportBettors, 2);  // Ann once, though both files name her
  const BettorRecord& ann = s.ImportBettors[1];
  EXPECT_EQ(ann.Name, "Ann");
  EXPECT_EQ(ann.Info, "likes owls");     // the first file's value stays
  EXPECT_EQ(ann.EMail, "ann@x.org");     // an empty one is filled in
  EXPECT_EQ(ann.Phone, "555");
  EXPECT_EQ(s.ImportEntries[1].BettorIndex, 1);
  EXPECT_EQ(s.ImportEntries[3].BettorIndex, 1);
  EXPECT_EQ(s.ImportEntries[2].BettorName, "Cy");
  EXPECT_TRUE(s.ImportEntries[1].Collected);
  EXPECT_EQ(s.ImportEntries[3].EntryNumber, 2);
  EXPECT_EQ(s.ImportPicks(2, 1), 3);
  EXPECT_EQ(s.ImportPicks(3, 3), 4);
  EXPECT_EQ(s.ImportPicks(3, 2), 0);
}

// An entry header with an empty name gets "Unknown Participant". "Dee" has no participant record,
// so a participant with only that name is made, and her tiebreaker of 12.5 is read from the
// header's fourth field.
TEST_F(EntryImportTest, AnEntryWithoutANameOrAParticipantRecordGetsANameOnlyParticipant) {
  std::string bytes =
      "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\",#2026-12-10 12:00:00#\r\n"
      "\"%Parms `\",1,\"Office\",4,5,#FALSE#,0,#TRUE#,\"\",0,\"No\",0,0,#FALSE#,0,#FALSE#\r\n"
      "\"%EntHdr`\",\"\",1,0,#FALSE#\r\n"
      "\"%EntPck`\",1,3,1,\r\n"
      "\"%EntHdr`\",\"Dee\",4,12.5,#TRUE#\r\n";
  ASSERT_TRUE(Read(bytes));
  ASSERT_EQ(s.NumImportEntries, 2);
  EXPECT_EQ(s.ImportEntries[1].BettorName, "Unknown Participant");
  EXPECT_EQ(s.ImportBettors[s.ImportEntries[1].BettorIndex].Name, "Unknown Participant");
  EXPECT_EQ(s.ImportBettors[s.ImportEntries[2].BettorIndex].Name, "Dee");
  EXPECT_FLOAT_EQ(s.ImportEntries[2].Tiebreaker, 12.5f);
}

// Each fault gives exactly one message with its icon and at least one beep, and the read fails.
// The team count is compared even when no parameter record came, and that is refused as a
// mismatch. A team slot of 0 is out of range, as is a pick value of 9 in a four-team bracket. A
// name where the number belongs is a type mismatch, and a header cut short runs past the end of
// the input.
TEST_F(EntryImportTest, EachFaultStopsTheImportWithItsMessage) {
  const std::string header = "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\",#2026-12-10#\r\n";
  const std::string parms =
      "\"%Parms `\",1,\"Office\",4,5,#FALSE#,0,#TRUE#,\"\",0,\"No\",0,0,#FALSE#,0,#FALSE#\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
    MsgIcon icon;
  } cases[] = {
      {"another product", "\"%Header`\",\"Other\",\"2001.1\",#2026-12-10#\r\n" + parms,
       "Not a Quorvel Brakkon file.  Cannot import file /in/a.qbp", MsgIcon::Exclamation},
      {"no header", parms, "Not a Quorvel Brakkon file.  Cannot import file /in/a.qbp",
       MsgIcon::Exclamation},
      {"another team count",
       header +
           "\"%Parms `\",1,\"Office\",8,5,#FALSE#,0,#TRUE#,\"\",0,\"No\",0,0,#FALSE#,0,#FALSE#\r\n",
       "Number of Teams/Players in import file\ndoes not equal that of open jackpot file.\n"
       "File cannot be imported!",
       MsgIcon::Critical},
      {"no parameters at all", header + "\"%EntHdr`\",\"Ann\",1,0,#FALSE#\r\n",
       "Number of Teams/Players in import file\ndoes not equal that of open jackpot file.\n"
       "File cannot be imported!",
       MsgIcon::Critical},
      {"picks before any entry", header + parms + "\"%EntPck`\",1,3,1,\r\n",
       "Invalid Entry record found!\nImport will be aborted!", MsgIcon::Critical},
      {"a pick outside the bracket",
       header + parms + "\"%EntHdr`\",\"Ann\",1,0,#FALSE#\r\n\"%EntPck`\",1,9,1,\r\n",
       "Error in processing the %EntPck` record.\n\nSubscript out of range",
       MsgIcon::Exclamation},
      {"a team slot 0", header + parms + "\"%Team  `\",0,\"Owls\",1\r\n",
       "Error in processing the %Team  ` record.\n\nSubscript out of range",
       MsgIcon::Exclamation},
      {"a number that is none", header + parms + "\"%EntHdr`\",\"Ann\",\"one\",0,#FALSE#\r\n",
       "Error in processing the %EntHdr` record.\n\nType mismatch", MsgIcon::Exclamation},
      {"a record cut short", header + parms + "\"%EntHdr`\",\"Ann\",1\r\n",
       "Error in processing the %EntHdr` record.\n\nInput past end of file",
       MsgIcon::Exclamation},
  };
  for (const Case& c : cases) {
    PoolState fresh = FourTeamPool();
    ScriptedPrompts p;
    EXPECT_FALSE(ReadImportBytes(fresh, c.bytes, "/in/a.qbp", p)) << c.what;
    ASSERT_EQ(p.asked.size(), 1u) << c.what;
    EXPECT_EQ(p.asked[0].text, c.message) << c.what;
    EXPECT_EQ(p.asked[0].icon, c.icon) << c.what;
    EXPECT_GE(p.beeps, 1) << c.what;
  }
}

// The rule that picks need an entry before them starts again with each file: the second file's
// picks do not attach to the first file's last entry.
TEST_F(EntryImportTest, PicksBeforeTheFirstEntryOfASecondFileStopTheImportToo) {
  ASSERT_TRUE(Read(FileFrom(s, [](PoolState& f) { AddEntry(f, AddBettor(f, "Ann"), 1); })));
  std::string second =
      "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\",#2026-12-10#\r\n"
      "\"%Parms `\",1,\"Office\",4,5,#FALSE#,0,#TRUE#,\"\",0,\"No\",0,0,#FALSE#,0,#FALSE#\r\n"
      "\"%EntPck`\",1,3,1,\r\n";
  EXPECT_FALSE(Read(second, "/in/b.qbp"));
  EXPECT_EQ(prompts.LastText(), "Invalid Entry record found!\nImport will be aborted!");
}

// An unknown version asks Yes/No with button 2, No, as the default. With no answer queued,
// ScriptedPrompts gives that default and nothing is imported; a queued Yes reads the one entry.
TEST_F(EntryImportTest, AnUnknownVersionAsksWithNoAsTheDefault) {
  std::string bytes = FileFrom(s, [](PoolState& f) { AddEntry(f, AddBettor(f, "Ann"), 1); });
  bytes.replace(bytes.find("2001.1"), 6, "2005.0");
  EXPECT_FALSE(Read(bytes));  // nobody answers: the default, No
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].text,
            "Software does not support the version specified in the file!\n"
            "You could experience problems loading the file!\n"
            "If it is a file from an earlier version of Quorvel Brakkon, \n"
            "try opening it as the main pool file then saving it.\n"
            "Do you wish to continue?");
  EXPECT_EQ(prompts.asked[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(prompts.asked[0].defaultButton, 2);
  EXPECT_EQ(s.NumImportEntries, 0);

  prompts.Queue(MsgAnswer::Yes);
  EXPECT_TRUE(Read(bytes));
  EXPECT_EQ(s.NumImportEntries, 1);
}

// This layout's parameter record has one field fewer, and its entry header has no collected field,
// so Collected stays false. With a Yes queued, the one entry and its pick are read.
TEST_F(EntryImportTest, AFileOfTheOldestLayoutIsReadWithItsShorterRecords) {
  std::string bytes =
      "\"%Header`\",\"QuorvelBrakkon\",\"1.0\",#1999-03-01#\r\n"
      "\"%Parms `\",1,\"Office\",4,5,#FALSE#,0,#TRUE#,\"\",0,\"No\",0,0,#FALSE#\r\n"
      "\"%Team  `\",1,\"Gators\",1\r\n"
      "\"%EntHdr`\",\"Ann\",3,7\r\n"
      "\"%EntPck`\",1,3,1,\r\n";
  prompts.Queue(MsgAnswer::Yes);
  ASSERT_TRUE(Read(bytes));
  ASSERT_EQ(s.NumImportEntries, 1);
  EXPECT_EQ(s.ImportEntries[1].EntryNumber, 3);
  EXPECT_FALSE(s.ImportEntries[1].Collected);
  EXPECT_EQ(s.ImportPicks(3, 1), 1);
}

// An empty name in the list gives "No file selected". A name without a folder is looked up in
// ImportFolder, and one not there gives a message that starts "Unable to read file" with the name;
// rfind at 0 tests that prefix.
TEST_F(EntryImportTest, ReadImportFileNamesAMissingFileAndAnEmptyChoice) {
  s.ImportFileList = {""};
  EXPECT_FALSE(ReadImportFile(s, 0, prompts));
  EXPECT_EQ(prompts.LastText(), "No file selected");

  const testing::TempFolder folder;
  s.ImportFolder = folder.path().string();
  s.ImportFileList = {"missing.qbp", "there.qbp"};
  EXPECT_FALSE(ReadImportFile(s, 0, prompts));
  EXPECT_EQ(prompts.LastText().rfind("Unable to read file missing.qbp", 0), 0u);

  std::ofstream(folder / "there.qbp", std::ios::binary)
      << FileFrom(s, [](PoolState& f) { AddEntry(f, AddBettor(f, "Ann"), 1); });
  EXPECT_TRUE(ReadImportFile(s, 1, prompts));  // a name in the folder
  EXPECT_EQ(s.NumImportEntries, 1);
}

// Each special path must be refused with its kind named and without the read hanging; Blocked must
// be false after every try. A symlink to a regular file is read as that file.
TEST_F(EntryImportTest, APathThatIsNoRegularFileIsRefusedWithoutWaiting) {
  const testing::TempFolder folder;
  const auto specials = test::NonRegularPaths(folder.path());
  s.ImportFolder = folder.path().string();
  for (const test::NonRegularPath& p : specials) {
    // As the list names them: by name in the folder, or by the whole path.
    const std::string name = p.path.rfind(s.ImportFolder, 0) == 0
                                 ? std::filesystem::path(p.path).filename().string()
                                 : p.path;
    s.ImportFileList = {name};
    test::PipeWatchdog watchdog(specials.front().path);
    EXPECT_FALSE(ReadImportFile(s, 0, prompts)) << name;
    ASSERT_FALSE(watchdog.Blocked()) << name << " kept the import waiting";
    EXPECT_EQ(prompts.LastText(),
              "Unable to read file " + name + "\n\nIs " + p.what + ", not a regular file");
    EXPECT_EQ(s.NumImportEntries, 0);
  }
  std::ofstream(folder / "there.qbp", std::ios::binary)
      << FileFrom(s, [](PoolState& f) { AddEntry(f, AddBettor(f, "Ann"), 1); });
  std::filesystem::create_symlink(folder / "there.qbp", folder / "link.qbp");
  s.ImportFileList = {"link.qbp"};
  EXPECT_TRUE(ReadImportFile(s, 0, prompts));
  EXPECT_EQ(s.NumImportEntries, 1);
}

// A file far larger than any pool is refused unread; memory that runs out
// while a file is read or taken in is told as such, not as a record's fault.
TEST_F(EntryImportTest, AFileTooLargeOrAShortageOfMemoryStopsTheImportAndSaysWhy) {
  const testing::TempFolder folder;
  s.ImportFolder = folder.path().string();
  // The sparse file reports a large size without using the disk. The 64 << 20 byte (67,108,864)
  // limit must never be reached, so the refusal comes from the size alone, before any loading. The
  // message gives the size to one decimal in GB.
  const std::string huge = test::MakeSparseFile(folder / "huge.qbp");
  s.ImportFileList = {"huge.qbp"};
  {
    test::AllocationLimit limit(64 << 20);  // a machine that could not hold it
    EXPECT_FALSE(ReadImportFile(s, 0, prompts));
    EXPECT_FALSE(limit.Reached());
  }
  EXPECT_EQ(prompts.LastText(), "Unable to read file huge.qbp\n\n" + huge +
                                    " holds 3.2 GB, too large to be a Quorvel Brakkon file.");
  EXPECT_EQ(s.NumImportEntries, 0);

  // Two thousand participants, each with one entry number 1; the picks matrix is grown to 2001
  // columns once rather than per entry.
  const std::string bytes = FileFrom(s, [](PoolState& f) {
    f.Picks.EnsureSize(f.NumGames + 1, 2001);
    for (int i = 1; i <= 2000; ++i) AddEntry(f, AddBettor(f, "P" + std::to_string(i)), 1);
  });
  const std::string many = (folder / "many.qbp").string();
  std::ofstream(many, std::ios::binary) << bytes;
  s.ImportFileList = {"many.qbp"};
  // One budget is half the file's size and one is twice it. Both must run out of memory, and each
  // must give the same single message naming the full path, not a record's fault.
  for (const size_t budget : {bytes.size() / 2, bytes.size() * 2}) {
    SCOPED_TRACE(budget);
    // Clearing the import pool and the prompts starts each budget afresh, so asked.size() counts
    // only this attempt.
    ClearImportPool(s);
    prompts.asked.clear();
    test::AllocationLimit limit(budget);
    EXPECT_FALSE(ReadImportFile(s, 0, prompts));
    EXPECT_TRUE(limit.Reached());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.LastText(), "Unable to read file many.qbp\n\n"
                                  "There is not enough memory to read " + many + ".");
  }
  ClearImportPool(s);
  // With no limit, the same file reads all 2000 entries.
  EXPECT_TRUE(ReadImportFile(s, 0, prompts));
  EXPECT_EQ(s.NumImportEntries, 2000);
}

// ---------------------------------------------------------------- differences

TEST_F(EntryImportTest, DifferencesAreListedUnderOneHeadingPerFile) {
  // The file's copy changes a team name, a seed, the cost per entry and one round's points. Each
  // difference becomes a line under a heading that names the file. NumLoadErrors counts the
  // heading too: 1 + 4 = 5.
  std::string bytes = FileFrom(s, [](PoolState& f) {
    f.Teams[2].Name = "Ravens";
    f.Teams[3].Seed = 9;
    f.Pool.CostPerEntry = Currency::FromDouble(2.5);
    f.Pool.RoundPoints[2] = 3;
  });
  ASSERT_TRUE(Read(bytes));
  EXPECT_EQ(s.LoadErrors,
            (std::vector<std::string>{
                "Errors below found in file /in/a.qbp",
                "Team & Seed 2: 'Ravens, seed 2' in import file, 'Owls, seed 2' in current file",
                "Team & Seed 3: 'Hawks, seed 9' in import file, 'Hawks, seed 3' in current file",
                "Cost Per Share: '2.5' in import file, '5' in current file",
                "Round Points 2: '3' in import file, '2' in current file",
            }));
  EXPECT_EQ(s.NumLoadErrors, 5);

  // An entry file is compared on its bracket only, whatever the case of its name.
  s.LoadErrors.clear();
  // Three lines here: the heading and the two team lines. The cost and points differences are not
  // reported for this file.
  ASSERT_TRUE(Read(bytes, "/in/Ann.QBI"));
  ASSERT_EQ(s.LoadErrors.size(), 3u);
  EXPECT_EQ(s.LoadErrors[0], "Errors below found in file /in/Ann.QBI");
}

// With the fourth team a bye of seed 0, "BYE" in the file matches "Bye" in the pool. No difference
// means not even a heading is added.
TEST_F(EntryImportTest, AFileLikeThePoolAddsNoLineAndByeMatchesInAnyCase) {
  s.Teams[4].Name = "Bye";
  s.Teams[4].Seed = 0;
  std::string bytes = FileFrom(s, [](PoolState& f) { f.Teams[4].Name = "BYE"; });
  ASSERT_TRUE(Read(bytes));
  EXPECT_TRUE(s.LoadErrors.empty());
  EXPECT_EQ(s.NumLoadErrors, 0);
}

// ---------------------------------------------------------------- rows

struct ImportRowsTest : EntryImportTest {
  // The pool: Ann's entry 1, collected; Bob's entry 1; and entry 3, deleted, numbered 2. The file:
  // Ann 1 not collected, Bob 1 collected, and Ann 7 collected with two picks missing. Rows follow
  // file order.
  void SetUp() override {
    int ann = AddBettor(s, "Ann");
    int bob = AddBettor(s, "Bob");
    AddPicks(s, AddEntry(s, ann, 1, /*collected=*/true), {1, 3, 1});
    AddPicks(s, AddEntry(s, bob, 1), {2, 4, 4});
    AddEntry(s, 0, 2);  // a deleted entry of nobody
    ASSERT_TRUE(Read(FileFrom(s, [](PoolState& f) {
      int ann = AddBettor(f, "Ann");
      int bob = AddBettor(f, "Bob");
      AddPicks(f, AddEntry(f, ann, 1, false), {2, 3, 3});
      AddPicks(f, AddEntry(f, bob, 1, true), {2, 4, 2});
      AddPicks(f, AddEntry(f, ann, 7, true), {1, 0, 0});
    })));
    rows = FillImportRows(s);
    ASSERT_EQ(rows.size(), 3u);
  }
  std::vector<ImportEntryRow> rows;
};

// Ann 1 and Bob 1 point at pool entries 1 and 2. Where the pool's entry was collected the row
// shows kPreviously; otherwise it shows the file's value, which fileCollected always keeps. Ann
// 7's two zero picks count as missing. The tiebreaker column is kNo while tiebreakers are used and
// kUnknown once they are not.
TEST_F(ImportRowsTest, OneAcceptedRowPerEntryWithItsFigures) {
  EXPECT_EQ(rows[0].nameEntry, "Ann / 1");
  EXPECT_EQ(rows[0].accept, kAccept);
  EXPECT_EQ(rows[2].accept, kAccept);
  // The two entries the pool holds come in as their own replacements.
  EXPECT_EQ(rows[0].replace, kReplace);
  EXPECT_EQ(rows[0].poolEntry, 1);
  EXPECT_EQ(rows[0].collected, kPreviously);  // the pool's entry was collected
  EXPECT_EQ(rows[0].fileCollected, kNo);
  EXPECT_EQ(rows[1].replace, kReplace);
  EXPECT_EQ(rows[1].poolEntry, 2);
  EXPECT_EQ(rows[1].collected, kYes);  // the file's own value
  EXPECT_EQ(rows[2].replace, kNew);
  EXPECT_EQ(rows[2].poolEntry, 0);
  EXPECT_EQ(rows[2].collected, kYes);
  EXPECT_EQ(rows[0].missingPicks, 0);
  EXPECT_EQ(rows[2].missingPicks, 2);
  EXPECT_EQ(rows[0].tiebreaker, kNo);
  s.Pool.TiebreakerUsed = false;
  EXPECT_EQ(FillImportRows(s)[0].tiebreaker, kUnknown);
}

// An entry brought in again (a participant sends an updated one) replaces
// the live pool entry of its participant name and entry number, and only that.
TEST_F(EntryImportTest, AnEntryThePoolHoldsStartsAsItsReplace) {
  struct Case {
    const char* what;
    void (*pool)(PoolState&);
    const char* replace;
    int poolEntry;
    const char* collected;
  };
  // A row starts as Replace only for a live pool entry with exactly the same participant name and
  // entry number. The first of two such entries is chosen. A name in another case, a deleted entry
  // and an entry whose participant record was cleared all leave the row New. Every case passes
  // CheckImportRows.
  const Case cases[] = {
      {"its entry", [](PoolState& p) { AddEntry(p, AddBettor(p, "Ann"), 1); }, kReplace, 1, kNo},
      {"its entry, collected",
       [](PoolState& p) { AddEntry(p, AddBettor(p, "Ann"), 1, true); }, kReplace, 1, kPreviously},
      {"behind another participant's",
       [](PoolState& p) {
         AddEntry(p, AddBettor(p, "Bob"), 1);
         AddEntry(p, AddBettor(p, "Ann"), 1);
       },
       kReplace, 2, kNo},
      {"the first of two of that number",
       [](PoolState& p) {
         int ann = AddBettor(p, "Ann");
         AddEntry(p, ann, 1);
         AddEntry(p, ann, 1, true);
       },
       kReplace, 1, kNo},
      {"another number", [](PoolState& p) { AddEntry(p, AddBettor(p, "Ann"), 2); }, kNew, 0, kNo},
      {"a name of another case", [](PoolState& p) { AddEntry(p, AddBettor(p, "ann"), 1); }, kNew,
       0, kNo},
      {"a deleted entry of that number",
       [](PoolState& p) {
         AddBettor(p, "Ann");
         AddEntry(p, 0, 1, true);
       },
       kNew, 0, kNo},
      {"an entry whose participant was deleted",
       [](PoolState& p) {
         AddEntry(p, AddBettor(p, "Ann"), 1, true);
         testing::DeleteBettorRecord(p, 1);
       },
       kNew, 0, kNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // s is rebuilt for each case so one case's pool entries never match the next case's file.
    s = FourTeamPool();
    c.pool(s);
    ASSERT_TRUE(Read(FileFrom(s, [](PoolState& f) {
      AddPicks(f, AddEntry(f, AddBettor(f, "Ann"), 1), {1, 3, 1});
    })));
    const std::vector<ImportEntryRow> rows = FillImportRows(s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].accept, kAccept);
    EXPECT_EQ(rows[0].replace, c.replace);
    EXPECT_EQ(rows[0].poolEntry, c.poolEntry);
    EXPECT_EQ(rows[0].collected, c.collected);
    EXPECT_EQ(CheckImportRows(s, rows), "");
  }
}

TEST_F(ImportRowsTest, ReplaceNeedsALiveEntryOfThatNameAndNumber) {
  // New becomes Replace only when a live entry of that name and number exists; otherwise the
  // message is returned and the row stays New.
  EXPECT_EQ(ClickImportReplace(s, rows[2]),
            "There is no Entry Number 7 for Ann on file\nCannot change to be a 'Replace'");
  EXPECT_EQ(rows[2].replace, kNew);

  // Bob's entry 1 stops counting once Bob is deleted.
  s.Bettors[2] = BettorRecord{};
  EXPECT_EQ(ClickImportReplace(s, rows[1]), "");
  EXPECT_EQ(rows[1].replace, kNew);
  EXPECT_FALSE(ClickImportReplace(s, rows[1]).empty());
  EXPECT_EQ(rows[1].replace, kNew);
}

TEST_F(ImportRowsTest, ACollectedPoolEntryShowsPreviouslyUntilTheRowIsNewAgain) {
  // A kPreviously mark can be changed neither by a click nor by marking all. Going to New shows
  // the file's own value; going back to Replace shows kPreviously again, from the pool's entry.
  ImportEntryRow& ann = rows[0];  // the file: not collected; the pool: collected
  ASSERT_EQ(ann.replace, kReplace);
  EXPECT_EQ(ann.poolEntry, 1);
  EXPECT_EQ(ann.collected, kPreviously);
  EXPECT_EQ(ClickImportCollected(ann),
            "This entry was already marked as collected\nand cannot be changed here.");
  EXPECT_EQ(ann.collected, kPreviously);
  MarkAllImportCollected(rows, false);
  EXPECT_EQ(ann.collected, kPreviously);

  // Back to new: the file's own value, not the replaced entry's payment.
  ClickImportReplace(s, ann);
  EXPECT_EQ(ann.replace, kNew);
  EXPECT_EQ(ann.collected, kNo);

  // Again a Replace: the payment the pool holds shows again.
  EXPECT_EQ(ClickImportReplace(s, ann), "");
  EXPECT_EQ(ann.replace, kReplace);
  EXPECT_EQ(ann.collected, kPreviously);

  // For a pool entry that was not collected, New shows the file's value (kYes) though the row was
  // set to kNo above. A choice clicked afterwards is kept when the row goes back to Replace.
  ImportEntryRow& bob = rows[1];  // the pool entry was not collected
  EXPECT_EQ(bob.collected, kNo);  // marked so above
  ClickImportReplace(s, bob);
  EXPECT_EQ(bob.replace, kNew);
  EXPECT_EQ(bob.collected, kYes);  // the file's own value
  ClickImportCollected(bob);
  EXPECT_EQ(bob.collected, kNo);
  ClickImportCollected(bob);
  ClickImportReplace(s, bob);
  EXPECT_EQ(bob.replace, kReplace);
  EXPECT_EQ(bob.collected, kYes);  // the row's own choice stays
  ClickImportCollected(bob);
  EXPECT_EQ(bob.collected, kNo);
}

// One rejected row (Ann 7), one replace (Ann 1) and one addition (Bob as new). Only the two
// accepted rows are priced: at a cost per entry of 5, 2 × 5 gives 10. Both also count as
// collected, so the collected amount is 10 as well.
TEST_F(ImportRowsTest, TotalsCountTheRowsAndPriceTheShares) {
  ClickImportReplace(s, rows[1]);  // Bob's entry as a new one, collected
  ClickImportAccept(rows[2]);
  EXPECT_EQ(rows[2].accept, kReject);
  ImportTotals t = UpdateImportTotals(s, rows);
  EXPECT_EQ(t.rejected, 1);
  EXPECT_EQ(t.replacing, 1);
  EXPECT_EQ(t.added, 1);
  EXPECT_EQ(t.collected, 2);
  EXPECT_EQ(t.cost, Currency::FromDouble(10));
  EXPECT_EQ(t.collectedAmount, Currency::FromDouble(10));
  MarkAllImportCollected(rows, true);
  EXPECT_EQ(rows[2].collected, kYes);
  EXPECT_TRUE(AnyImportAccepted(rows));
  ClickImportAccept(rows[0]);
  ClickImportAccept(rows[1]);
  // Once all three rows are rejected, none is accepted.
  EXPECT_FALSE(AnyImportAccepted(rows));
}

// Only participants of accepted rows get the import mark; Bob's only row was rejected.
TEST_F(ImportRowsTest, OnlyTheParticipantsOfAcceptedEntriesAreOffered) {
  ClickImportAccept(rows[1]);  // Bob's only entry
  MarkImportParticipants(s, rows);
  EXPECT_TRUE(s.ImportBettors[1].ImportMark);
  EXPECT_FALSE(s.ImportBettors[2].ImportMark);
}

// Three rows applied. The replaces write their picks into entries 1 and 2, and Ann's earlier
// payment is kept. Ann 7 is appended as entry 4, while the deleted entry 3 is left alone. The
// picks matrix ends with room past entry 4. No participant is added.
TEST_F(ImportRowsTest, ApplyReplacesAndAppendsKeepingEveryPick) {
  // Over Ann's entry 1, which was collected, and over Bob's entry 1.
  ASSERT_EQ(rows[0].replace, kReplace);
  ASSERT_EQ(rows[1].replace, kReplace);
  s.PoolChanged = false;
  EXPECT_EQ(ApplyImportRows(s, rows), 3);
  EXPECT_TRUE(s.PoolChanged);
  ASSERT_EQ(s.NumEntries, 4);
  EXPECT_TRUE(s.Entries[1].Collected);  // "Previously" keeps the payment
  EXPECT_EQ(s.Picks(1, 1), 2);
  EXPECT_EQ(s.Picks(3, 1), 3);
  EXPECT_TRUE(s.Entries[2].Collected);
  EXPECT_EQ(s.Picks(3, 2), 2);
  EXPECT_EQ(s.Entries[3].BettorIndex, 0);  // the deleted entry is untouched
  const EntryRecord& added = s.Entries[4];
  EXPECT_EQ(added.BettorIndex, 1);
  EXPECT_EQ(added.EntryNumber, 7);
  EXPECT_TRUE(added.Collected);
  EXPECT_EQ(s.Picks(1, 4), 1);
  EXPECT_EQ(s.Picks(2, 4), 0);
  EXPECT_GE(s.Picks.MaxEntry(), 5);
  EXPECT_EQ(s.NumBettors, 2);
}

// A report open over the pool still opens a replaced entry, which is the
// same entry with new picks; an appended entry is one of its own.
TEST_F(ImportRowsTest, AReplacedEntryStaysTheEntryAReportListedAndAnAppendedOneIsNew) {
  // The identities are taken before the apply. Replaced entries 1 and 2 are found at the same
  // places afterwards. Appended entries 4 and 5 each get a non-zero identity, different from each
  // other and from 1 and 2.
  const ListedEntryIds listed(s);
  ClickImportReplace(s, rows[1]);  // Bob's entry added as another one
  ApplyImportRows(s, rows);
  ASSERT_EQ(s.NumEntries, 5);
  EXPECT_EQ(listed.Find(s, 1), 1);
  EXPECT_EQ(listed.Find(s, 2), 2);
  for (int e : {4, 5}) {
    SCOPED_TRACE(e);
    EXPECT_NE(s.Entries[e].Identity, 0u);
    EXPECT_NE(s.Entries[e].Identity, s.Entries[1].Identity);
    EXPECT_NE(s.Entries[e].Identity, s.Entries[2].Identity);
  }
  EXPECT_NE(s.Entries[4].Identity, s.Entries[5].Identity);
}

TEST_F(ImportRowsTest, AnAppendedEntryFindsItsParticipantUnderTheNameTheImportGaveIt) {
  // The participant import added Ann as "Ann*" beside another "Ann".
  AddBettor(s, "Ann*");
  s.ImportBettors[1].Name = "Ann*";
  // Ann 1 turns New, and Bob's row is rejected, so Ann 1 and Ann 7 are appended as entries 4 and
  // 5, both under "Ann*".
  ClickImportReplace(s, rows[0]);  // both of the file's entries of Ann are added
  ClickImportAccept(rows[1]);
  ApplyImportRows(s, rows);
  ASSERT_EQ(s.NumEntries, 5);
  EXPECT_EQ(s.Entries[4].BettorIndex, 3);
  EXPECT_EQ(s.Entries[5].BettorIndex, 3);
  EXPECT_EQ(s.Entries[5].BettorName, "Ann*");
}

TEST_F(ImportRowsTest, AReplaceWhoseEntryIsGoneIsAddedInstead) {
  ASSERT_EQ(rows[1].replace, kReplace);
  // Entry 2 no longer matches Bob 1. With the other two rows rejected, Bob's Replace is appended
  // as entry 4, and entry 2 keeps its number 5.
  s.Entries[2].EntryNumber = 5;  // no longer Bob's entry 1
  ClickImportAccept(rows[0]);
  ClickImportAccept(rows[2]);
  ApplyImportRows(s, rows);
  ASSERT_EQ(s.NumEntries, 4);
  EXPECT_EQ(s.Entries[2].EntryNumber, 5);
  EXPECT_EQ(s.Entries[4].BettorIndex, 2);
  EXPECT_EQ(s.Entries[4].EntryNumber, 1);
}

// Only appended rows count. 32766 + 1 (Ann 7) = 32767 passes. With Bob turned New and Ann
// rejected, two are appended, 32768, and the refusal starts with the limit line.
TEST_F(ImportRowsTest, ThePoolCannotGrowPastTheLargestEntryCount) {
  EXPECT_EQ(CheckImportRows(s, rows), "");
  s.NumEntries = 32766;  // room for Ann's entry 7, the one row added
  EXPECT_EQ(CheckImportRows(s, rows), "");
  ClickImportReplace(s, rows[1]);  // Bob's entry added too
  ClickImportAccept(rows[0]);
  EXPECT_EQ(CheckImportRows(s, rows).rfind("The pool cannot hold more than 32767 entries.", 0), 0u);
}

// Imports that bring the pool to the most entries and participants it can
// hold, and one past it: read, offered, refused or applied as a whole.
TEST_F(EntryImportTest, AnImportUpToTheRecordLimitAppliesAndOnePastItIsRefusedWithTheLimit) {
  // The pool starts with Ann's one entry, so kMaxPoolRecords - 1 entries in the file reach the
  // limit exactly. Entry cases share one participant, "Pat", with numbers 1, 2, 3 and so on.
  // Participant cases give each entry a participant of its own, numbered 1. A refusal must name
  // the limit and change nothing.
  struct Case {
    const char* what;
    int entries;       // in the file
    bool ownPeople;    // each entry with a participant of its own
    bool fits;
  };
  const Case cases[] = {
      {"entries to the limit", kMaxPoolRecords - 1, false, true},
      {"entries one past it", kMaxPoolRecords, false, false},
      {"participants to the limit", kMaxPoolRecords - 1, true, true},
      {"participants one past it", kMaxPoolRecords - 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = FourTeamPool();
    AddPicks(s, AddEntry(s, AddBettor(s, "Ann"), 1), {1, 3, 1});
    // Zed is one more participant in the pool, which puts the participant case one past the limit.
    if (std::string(c.what) == "participants one past it") AddBettor(s, "Zed");
    const PoolState before = s;
    const std::string file = FileFrom(s, [&](PoolState& f) {
      int pat = c.ownPeople ? 0 : AddBettor(f, "Pat");
      for (int e = 1; e <= c.entries; ++e) {
        int who = c.ownPeople ? AddBettor(f, "P" + std::to_string(e)) : pat;
        AddPicks(f, AddEntry(f, who, static_cast<int16_t>(c.ownPeople ? 1 : e)), {2, 4, 4});
      }
    });
    prompts.asked.clear();
    ASSERT_TRUE(Read(file)) << (prompts.asked.empty() ? "" : prompts.asked.back().text);
    std::vector<ImportEntryRow> rows = FillImportRows(s);
    ASSERT_EQ(static_cast<int>(rows.size()), c.entries);
    const std::string refusal = CheckImportRows(s, rows);
    if (!c.fits) {
      EXPECT_NE(refusal.find(std::to_string(kMaxPoolRecords)), std::string::npos) << refusal;
      EXPECT_EQ(s.NumEntries, before.NumEntries);
      EXPECT_EQ(s.NumBettors, before.NumBettors);
      continue;
    }
    ASSERT_EQ(refusal, "");
    EXPECT_EQ(ApplyImportRows(s, rows), c.entries);
    // After the apply the pool holds exactly the limit, Ann's entry 1 and its pick are untouched,
    // and the last entry has a participant and the file's pick.
    ASSERT_EQ(s.NumEntries, kMaxPoolRecords);
    EXPECT_GT(s.NumBettors, 0);
    EXPECT_LE(s.NumBettors, kMaxPoolRecords);
    EXPECT_EQ(s.Bettors[s.Entries[1].BettorIndex].Name, "Ann");
    EXPECT_EQ(s.Picks(1, 1), 1);
    const EntryRecord& last = s.Entries[kMaxPoolRecords];
    EXPECT_GT(last.BettorIndex, 0);
    EXPECT_EQ(s.Picks(2, kMaxPoolRecords), 4);
  }
}

// ---------------------------------------------------------------- what OK does

const std::string kTooManyEntries =
    "The pool cannot hold more than 32767 entries.\nReject some entries and try again.";
const std::string kTooManyParticipants =
    "The pool cannot hold more than 32767 participants.\nReject some entries and try again.";

// The window's OK past its checks: the participants of the accepted rows
// first, then the entries.
int ApplyAsTheWindowDoes(PoolState& s, const std::vector<ImportEntryRow>& rows) {
  // Participants of accepted rows are marked and merged first, so appended entries then find
  // theirs by name. BettorImportFromEntries is set only while the participant rows are built,
  // checked and applied, and it is cleared before the entries go in.
  MarkImportParticipants(s, rows);
  s.BettorImportFromEntries = true;
  const std::vector<BettorImportRow> people = FillBettorRows(s);
  EXPECT_EQ(CheckBettorRows(s, people), "");
  ApplyBettorRows(s, people);
  s.BettorImportFromEntries = false;
  return ApplyImportRows(s, rows);
}

// Deleted entries and participants of their own up to the counts given.
void FillUpTo(PoolState& s, int entries, int participants) {
  while (s.NumEntries < entries) AddEntry(s, 0, 0);
  while (s.NumBettors < participants) AddBettor(s, "Filler " + std::to_string(s.NumBettors));
}

// A pool of Ann, Bob and Eve with two entries numbered 1 of Bob's, and an
// import of the entries a case names.
struct ImportPlanTest : EntryImportTest {
  struct Row {
    const char* who;
    int number;
    // 'N' new, 'R' replace as a click makes it, 'X' reject (as filled), 'E'
    // replace poolEntry (a click names the first entry of the key)
    char how;
    // Read only for 'E', which sends a Replace to this pool entry.
    int poolEntry = 0;
  };

  // Entries: 1 Ann #1 (collected), 2 Bob #1, 3 deleted #2, 4 Bob's second #1, 5 Eve #1.
  void SetUp() override {
    AddBettor(s, "Ann");
    AddBettor(s, "Bob");
    AddBettor(s, "Eve");
    AddPicks(s, AddEntry(s, 1, 1, /*collected=*/true), {1, 3, 1});
    AddPicks(s, AddEntry(s, 2, 1), {2, 4, 4});
    AddEntry(s, 0, 2);  // a deleted entry of nobody
    AddPicks(s, AddEntry(s, 2, 1), {1, 4, 1});  // Bob's second entry numbered 1
    AddPicks(s, AddEntry(s, 3, 1), {2, 3, 2});
  }

  // Reads the rows' entries (the k-th row picks slot 1 + k mod 4 in the
  // final) and makes each row's choice.
  std::vector<ImportEntryRow> Import(const std::vector<Row>& wanted) {
    // Each name is made once in the file and then found again. The last pick is 1 + k mod 4, so
    // rows of one key leave different picks: rows 0, 1 and 2 give 1, 2 and 3.
    EXPECT_TRUE(Read(FileFrom(s, [&](PoolState& f) {
      int k = 0;
      for (const Row& r : wanted) {
        int who = 0;
        for (int b = 1; b <= f.NumBettors; ++b)
          if (f.Bettors[b].Name == r.who) who = b;
        if (who == 0) who = AddBettor(f, r.who);
        AddPicks(f, AddEntry(f, who, r.number), {1, 3, 1 + (k++ % 4)});
      }
    })));
    std::vector<ImportEntryRow> rows = FillImportRows(s);
    EXPECT_EQ(rows.size(), wanted.size());
    for (size_t i = 0; i < rows.size() && i < wanted.size(); ++i) {
      // A row of an entry the pool holds starts as its Replace.
      const bool toggle = (wanted[i].how == 'R') != (rows[i].replace == kReplace);
      if ((wanted[i].how == 'R' || wanted[i].how == 'N') && toggle) {
        EXPECT_EQ(ClickImportReplace(s, rows[i]), "") << i;
      }
      if (wanted[i].how == 'X') ClickImportAccept(rows[i]);
      if (wanted[i].how == 'E') {
        rows[i].replace = kReplace;
        rows[i].poolEntry = wanted[i].poolEntry;
      }
    }
    return rows;
  }
};

// Whatever rows the user leaves, the check counts the entries and
// participants that OK then makes: an import that brings the pool exactly to
// the limit passes and makes that many, one more is refused.
TEST_F(ImportPlanTest, TheCheckCountsWhatTheApplyMakesForEveryMixOfRows) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    void (*change)(PoolState&);  // what changed after the clicks, if anything
    int appended;
    int newPeople;
  };
  // Traced for "all of these at once": Bob 2, Cy 1, Cy 2 and Dee 2 are new, and Eve's Replace lost
  // its participant, so it is appended too. That makes 5 appended. Cy, Dee and a new Eve make 3
  // new participants. Dee 1 is rejected and counts nowhere.
  const Case cases[] = {
      {"two rows of one key, both replacing", {{"Ann", 1, 'R'}, {"Ann", 1, 'R'}}, nullptr, 0, 0},
      {"a replace beside an add of its participant", {{"Bob", 1, 'R'}, {"Bob", 2, 'N'}}, nullptr,
       1, 0},
      {"new participants shared by rows",
       {{"Cy", 1, 'N'}, {"Cy", 2, 'N'}, {"Dee", 1, 'N'}, {"Cy", 3, 'N'}}, nullptr, 4, 2},
      {"a replace of the later of two entries of one number", {{"Bob", 1, 'E', 4}}, nullptr, 0, 0},
      {"a replace whose entry was renumbered", {{"Eve", 1, 'R'}},
       [](PoolState& p) { p.Entries[5].EntryNumber = 9; }, 1, 0},
      {"a replace whose participant was deleted", {{"Eve", 1, 'R'}},
       [](PoolState& p) { p.Bettors[3] = BettorRecord{}; }, 1, 1},
      {"rejected rows", {{"Cy", 1, 'X'}, {"Dee", 1, 'N'}, {"Ann", 1, 'X'}}, nullptr, 1, 1},
      {"all of these at once",
       {{"Ann", 1, 'R'}, {"Ann", 1, 'R'}, {"Bob", 1, 'E', 4}, {"Bob", 2, 'N'}, {"Cy", 1, 'N'},
        {"Eve", 1, 'R'}, {"Cy", 2, 'N'}, {"Dee", 1, 'X'}, {"Dee", 2, 'N'}},
       [](PoolState& p) { p.Bettors[3] = BettorRecord{}; }, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = FourTeamPool();
    SetUp();
    const std::vector<ImportEntryRow> rows = Import(c.rows);
    if (c.change) c.change(s);
    const PoolState base = s;
    const int accepted = static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const ImportEntryRow& r) { return r.accept == kAccept; }));

    // Both ways of applying must count the accepted rows and grow the pool by the same numbers.
    for (bool window : {false, true}) {
      SCOPED_TRACE(window ? "through the participant import" : "the entries alone");
      PoolState p = base;
      EXPECT_EQ(window ? ApplyAsTheWindowDoes(p, rows) : ApplyImportRows(p, rows), accepted);
      EXPECT_EQ(p.NumEntries, base.NumEntries + c.appended);
      EXPECT_EQ(p.NumBettors, base.NumBettors + c.newPeople);
    }

    // Deleted entries fill the pool to the limit minus what the rows append; the check passes and
    // the apply lands exactly on the limit. One more filler gives the entries refusal word for
    // word.
    PoolState full = base;
    FillUpTo(full, kMaxPoolRecords - c.appended, 0);
    EXPECT_EQ(CheckImportRows(full, rows), "");
    ApplyImportRows(full, rows);
    EXPECT_EQ(full.NumEntries, kMaxPoolRecords);
    if (c.appended > 0) {
      PoolState over = base;
      FillUpTo(over, kMaxPoolRecords - c.appended + 1, 0);
      EXPECT_EQ(CheckImportRows(over, rows), kTooManyEntries);
    }

    // Filler participants do the same for the participant limit, through the participant import as
    // the window runs it.
    full = base;
    FillUpTo(full, 0, kMaxPoolRecords - c.newPeople);
    EXPECT_EQ(CheckImportRows(full, rows), "");
    ApplyAsTheWindowDoes(full, rows);
    EXPECT_EQ(full.NumBettors, kMaxPoolRecords);
    if (c.newPeople > 0) {
      PoolState over = base;
      FillUpTo(over, 0, kMaxPoolRecords - c.newPeople + 1);
      EXPECT_EQ(CheckImportRows(over, rows), kTooManyParticipants);
    }
  }
}

// Both Replace rows write over entry 1 in turn, so the second row's last pick, 2, stays. The
// payment is kept. Ann 2 is appended as entry 6 with the third row's pick, 3.
TEST_F(ImportPlanTest, RowsOfOneKeyReplaceTheirEntryInTurnAndAnAddedOneStandsBeside) {
  const std::vector<ImportEntryRow> rows =
      Import({{"Ann", 1, 'R'}, {"Ann", 1, 'R'}, {"Ann", 2, 'N'}});
  EXPECT_EQ(CheckImportRows(s, rows), "");
  EXPECT_EQ(ApplyImportRows(s, rows), 3);
  ASSERT_EQ(s.NumEntries, 6);
  EXPECT_EQ(s.Picks(3, 1), 2);  // the later replace's picks
  EXPECT_TRUE(s.Entries[1].Collected);
  EXPECT_EQ(s.Entries[6].BettorIndex, 1);
  EXPECT_EQ(s.Entries[6].EntryNumber, 2);
  EXPECT_EQ(s.Picks(3, 6), 3);
  EXPECT_EQ(s.NumBettors, 3);
}

// OK adds no entry under a participant name and entry number that a live
// entry of the pool, or another row added with it, already has: the entry
// header refuses that pair. The row refused is named; nothing changes.
TEST_F(ImportPlanTest, AnAddedEntryTakesNoNameAndNumberThatStandsAlready) {
  const std::string annExists =
      "Name 'Ann', entry number 1 already exists.\nMark the entry 'Replace' or 'Reject' and try "
      "again.";
  auto twice = [](const std::string& who, int number) {
    return "Name '" + who + "', entry number " + std::to_string(number) +
           " is brought in more than once.\nReject all but one of them and try again.";
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    void (*change)(PoolState&);  // what changed after the clicks, if anything
    std::string refusal;         // empty: taken
    int refusedRow;
  };
  // refusedRow gets the index of the row refused, or -1 when nothing is; it starts at -2 to show
  // it is always written. A Replace whose entry is gone counts as an addition, so two of them
  // clash as brought in twice. A deleted entry's number is free, and one number under two
  // participants is no clash.
  const Case cases[] = {
      {"an entry of the pool added again", {{"Ann", 1, 'N'}}, nullptr, annExists, 0},
      {"added beside its own replace", {{"Ann", 1, 'R'}, {"Ann", 1, 'N'}}, nullptr, annExists, 1},
      {"a second entry of a pool's number", {{"Bob", 1, 'E', 4}, {"Bob", 1, 'N'}}, nullptr,
       "Name 'Bob', entry number 1 already exists.\nMark the entry 'Replace' or 'Reject' and try "
       "again.",
       1},
      {"a new participant's entry twice", {{"Cy", 1, 'N'}, {"Dee", 1, 'N'}, {"Cy", 1, 'N'}},
       nullptr, twice("Cy", 1), 2},
      {"a known participant's new number twice", {{"Ann", 2, 'N'}, {"Ann", 2, 'N'}}, nullptr,
       twice("Ann", 2), 1},
      {"two replaces whose entry was renumbered", {{"Eve", 1, 'R'}, {"Eve", 1, 'R'}},
       [](PoolState& p) { p.Entries[5].EntryNumber = 9; }, twice("Eve", 1), 1},
      {"two replaces of one entry", {{"Ann", 1, 'R'}, {"Ann", 1, 'R'}}, nullptr, "", -1},
      {"a rejected row of a pool's entry", {{"Ann", 1, 'X'}, {"Cy", 1, 'N'}}, nullptr, "", -1},
      {"the number of a deleted entry", {{"Ann", 2, 'N'}}, nullptr, "", -1},
      {"a replace whose entry was renumbered", {{"Eve", 1, 'R'}},
       [](PoolState& p) { p.Entries[5].EntryNumber = 9; }, "", -1},
      {"a replace whose participant was deleted", {{"Eve", 1, 'R'}},
       [](PoolState& p) { p.Bettors[3] = BettorRecord{}; }, "", -1},
      {"one number under two participants", {{"Cy", 3, 'N'}, {"Ann", 3, 'N'}}, nullptr, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = FourTeamPool();
    SetUp();
    std::vector<ImportEntryRow> rows = Import(c.rows);
    // This row started as a Replace of Ann's entry 1; the click makes it a rejected New of a taken
    // key, which must not be refused.
    if (std::string(c.what) == "a rejected row of a pool's entry") {
      ClickImportReplace(s, rows[0]);  // New, and rejected
      ASSERT_EQ(rows[0].replace, kNew);
    }
    if (c.change) c.change(s);
    int refusedRow = -2;
    EXPECT_EQ(CheckImportRows(s, rows, &refusedRow), c.refusal);
    EXPECT_EQ(refusedRow, c.refusedRow);
  }
}

TEST_F(ImportPlanTest, AReplaceOverwritesTheEntryItsRowNamesThoughAnEarlierOneHasItsNumber) {
  // Row 0's last pick is 1, written into entry 4, Bob's second #1. Entry 2, the first #1, keeps
  // its picks 2 and 4.
  const std::vector<ImportEntryRow> rows = Import({{"Bob", 1, 'E', 4}});
  EXPECT_EQ(ApplyImportRows(s, rows), 1);
  ASSERT_EQ(s.NumEntries, 5);
  EXPECT_EQ(s.Picks(3, 4), 1);
  EXPECT_EQ(s.Picks(1, 2), 2);  // the earlier entry numbered 1 is as it was
  EXPECT_EQ(s.Picks(3, 2), 4);
}

TEST_F(ImportPlanTest, NewParticipantsAreMadeOnceInTheOrderTheRowsFirstNameThem) {
  // New participants are made once each, in the order rows first name them: Cy as 4 and Dee as 5.
  // Entries 6 to 10 then belong to 4, 5, 4, 1 and 5, whichever way the rows are applied.
  const std::vector<ImportEntryRow> rows =
      Import({{"Cy", 1, 'N'}, {"Dee", 1, 'N'}, {"Cy", 2, 'N'}, {"Ann", 4, 'N'}, {"Dee", 2, 'N'}});
  for (bool window : {false, true}) {
    SCOPED_TRACE(window ? "through the participant import" : "the entries alone");
    PoolState p = s;
    EXPECT_EQ(window ? ApplyAsTheWindowDoes(p, rows) : ApplyImportRows(p, rows), 5);
    ASSERT_EQ(p.NumBettors, 5);
    EXPECT_EQ(p.Bettors[4].Name, "Cy");
    EXPECT_EQ(p.Bettors[5].Name, "Dee");
    ASSERT_EQ(p.NumEntries, 10);
    const int owners[] = {4, 5, 4, 1, 5};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(p.Entries[6 + k].BettorIndex, owners[k]) << k;
  }
}

// What every import brings in from another file ends up in the pool file, and
// a pool file that holds a NUL reads back damaged. An import whose text holds
// one is refused before anything is applied, naming the participant; the
// same text without it is taken and the saved pool reads back whole.
enum class Source { kCsv, kPoolFileParticipants, kPoolFileEntries };

// Reads the bytes as the import windows do and, unless they refuse, applies
// every row they offer. The refusal the user is shown; empty when applied.
std::string BringIn(PoolState& s, Source source, const std::string& bytes) {
  ScriptedPrompts prompts;
  // Clearing the import participants makes each call start empty. The CSV path ignores the read
  // count, and both participant paths run UnstorableImportText before applying anything.
  ClearImportBettors(s);
  bool read = true;
  if (source == Source::kCsv) {
    std::istringstream in(CsvTextAsUtf8(bytes));
    ReadCsvBettors(in, s);
  } else if (source == Source::kPoolFileParticipants) {
    read = ReadPoolFileBettors(bytes, s, prompts);
  } else {
    ClearImportPool(s);
    // The entries path relies on ReadImportBytes to refuse the text and returns the message it
    // showed.
    if (!ReadImportBytes(s, bytes, "/in/z.qbp", prompts)) return prompts.LastText();
    ApplyAsTheWindowDoes(s, FillImportRows(s));
    return "";
  }
  if (!read) return prompts.LastText();
  if (std::string why = UnstorableImportText(s); !why.empty()) return why;
  ApplyBettorRows(s, FillBettorRows(s));
  return "";
}

TEST_F(EntryImportTest, ANulInAnyImportedTextIsRefusedAndThePoolSavesAsItWas) {
  s.Pool.PoolId = 77;
  AddPicks(s, AddEntry(s, AddBettor(s, "Ann", "555"), 1), {1, 3, 3});
  const std::string csv = "Zed,z@x.org,555-01,desk 4\r\n";
  const std::string file = FileFrom(s, [](PoolState& f) {
    AddPicks(f, AddEntry(f, AddBettor(f, "Zed", "555-01", "z@x.org", "desk 4"), 1), {2, 4, 4});
  });
  // The lambda puts a NUL right after the first occurrence of the marker. The marker is chosen to
  // land in one field: the name, e-mail, phone, info, or an entry header's participant.
  const std::string nul(1, '\0');
  // `text` with a NUL put after the first `after` in it.
  auto with = [&](std::string text, const std::string& after) {
    return text.insert(text.find(after) + after.size(), nul);
  };
  const std::string named = "The participant \"Z ed\" holds a null character, which a pool file "
                            "cannot hold.\nNothing will be imported.";
  const std::string zed = "The participant \"Zed\" holds a null character, which a pool file "
                          "cannot hold.\nNothing will be imported.";
  struct Case {
    const char* what;
    Source source;
    std::string bytes;
    std::string refusal;  // empty: taken
  } cases[] = {
      {"comma-delimited, clean", Source::kCsv, csv, ""},
      {"comma-delimited, name", Source::kCsv, with(csv, "Z"), named},
      {"comma-delimited, e-mail", Source::kCsv, with(csv, "z@"), zed},
      {"comma-delimited, phone", Source::kCsv, with(csv, "555"), zed},
      {"comma-delimited, information", Source::kCsv, with(csv, "desk"), zed},
      {"participants of a pool file, clean", Source::kPoolFileParticipants, file, ""},
      {"participants of a pool file, name", Source::kPoolFileParticipants,
       with(file, "%Bettor`\",\"Z"), named},
      {"participants of a pool file, information", Source::kPoolFileParticipants,
       with(file, "desk"), zed},
      {"participants of a pool file, e-mail", Source::kPoolFileParticipants, with(file, "z@"),
       zed},
      {"participants of a pool file, phone", Source::kPoolFileParticipants, with(file, "555"),
       zed},
      {"entries of a pool file, clean", Source::kPoolFileEntries, file, ""},
      {"entries of a pool file, participant's name", Source::kPoolFileEntries,
       with(file, "%Bettor`\",\"Z"), named},
      {"entries of a pool file, information", Source::kPoolFileEntries, with(file, "desk"), zed},
      {"entries of a pool file, e-mail", Source::kPoolFileEntries, with(file, "z@"), zed},
      {"entries of a pool file, phone", Source::kPoolFileEntries, with(file, "555"), zed},
      {"entries of a pool file, the entry's participant", Source::kPoolFileEntries,
       with(file, "%EntHdr`\",\"Z"), named},
  };
  // TestNow gives a fixed save time, so text saved before and after can be compared byte for byte.
  const std::string before = PoolFileText(s, PoolFileLayout::Full, testing::TestNow());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PoolState p = s;
    EXPECT_EQ(BringIn(p, c.source, c.bytes), c.refusal);
    const std::string saved = PoolFileText(p, PoolFileLayout::Full, testing::TestNow());
    // Taken, the saved pool must hold "Zed"; refused, it must match the pool as it was.
    if (c.refusal.empty()) {
      EXPECT_NE(saved.find("\"Zed\""), std::string::npos);
    } else {
      EXPECT_EQ(saved, before);
    }

    // Either way the saved text must read back with no shown errors and save again to the same
    // text.
    PoolState again;
    std::vector<std::vector<std::string>> shownErrors;
    ASSERT_TRUE(testing::ReadSavedPool(again, saved, &shownErrors));
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_EQ(PoolFileText(again, PoolFileLayout::Full, testing::TestNow()), saved);
  }
}

}  // namespace
}  // namespace qb
