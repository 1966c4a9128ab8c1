/*
 * Tests the download rules: reading a download list of description and address pairs after a fixed
 * header, keeping the download timeout in range, the log text of each transfer state, and reading
 * a downloaded results file against an 8-team pool before merging it. The results tests share a
 * fixture that sets up the pool before each test. File builds a results file of the pool's own
 * teams, and BracketFile builds one of any size. MergeDownloadedResults takes what
 * ReadDownloadedResults returned. The last argument of ReadDownloadedResults chooses whether the
 * team lines and bracket size are compared with the pool; with false (the Continue pass) they are
 * not.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/bracket.h"
#include "core/pool_file_fields.h"
#include "core/prompts.h"
#include "web/logic/download.h"

namespace qb {
namespace {

// The header may be quoted, and the blank line after the pairs adds no choice; the fixture file
// must give the same two pairs.
TEST(DownloadList, ReadsThePairsAfterTheHeader) {
  DownloadList list = ReadDownloadList(
      "\"Quorvel Brakkon Internet Downloads\"\r\n"
      "\"Spring Bracket 64\",\"https://site.example/dl/spring64.qbp\"\r\n"
      "\"Spring Results 64\",\"https://site.example/dl/spring64r.qbp\"\r\n\r\n");
  EXPECT_TRUE(list.headerFound);
  ASSERT_EQ(list.choices.size(), 2u);
  EXPECT_EQ(list.choices[0].description, "Spring Bracket 64");
  EXPECT_EQ(list.choices[0].address, "https://site.example/dl/spring64.qbp");
  EXPECT_EQ(list.choices[1].address, "https://site.example/dl/spring64r.qbp");
  EXPECT_TRUE(list.readError.empty());

  // QB_FIXTURES names the folder of fixture files; the file is read in binary so its line ends
  // reach the reader as written.
  std::ifstream fixture(std::string(QB_FIXTURES) + "/download_list.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ReadDownloadList(bytes).choices.size(), 2u);
}

// The header must match in full and in case: a lower-case header, or one without its first words,
// gives no header and no choices, as do an empty file and a lone line break.
TEST(DownloadList, AWrongHeaderOrAnEmptyFileGivesNoList) {
  for (const char* bytes : {"", "\r\n", "\"Internet Downloads\"\r\n\"a\",\"b\"\r\n",
                            "\"quorvel brakkon internet downloads\"\r\n\"a\",\"b\""}) {
    DownloadList list = ReadDownloadList(bytes);
    EXPECT_FALSE(list.headerFound) << bytes;
    EXPECT_TRUE(list.choices.empty()) << bytes;
  }
}

// An unquoted header and bare line feeds are read too. A description with no address stops the
// reading: the pair before it stays, and readError is kInputPastEnd.
TEST(DownloadList, ADescriptionWithoutItsAddressKeepsThePairsBeforeIt) {
  DownloadList list = ReadDownloadList(
      "Quorvel Brakkon Internet Downloads\n\"A\",\"http://a/\"\n\"B, the second\"\n");
  EXPECT_TRUE(list.headerFound);
  ASSERT_EQ(list.choices.size(), 1u);
  EXPECT_EQ(list.choices[0].description, "A");
  EXPECT_EQ(list.readError, kInputPastEnd);
}

// The log shows the address as the list holds it; the fetch escapes every
// control character. A line that would fetch other than it reads is refused
// as a broken-off list is: the pairs before it stay. So is a NUL anywhere in
// a pair, which no pool file may hold once the description is its source.
TEST(DownloadList, ALineWithANulOrAnAddressWithAControlCharacterIsRefused) {
  using namespace std::string_literals;
  // head gives one good pair before the line under test and tail one after it, so the count of
  // choices tells whether reading stopped at that line.
  const std::string head = "\"Quorvel Brakkon Internet Downloads\"\r\n\"A\",\"http://a.example/a\"\r\n";
  const std::string tail = "\"C\",\"http://a.example/c\"\r\n";
  struct Case {
    std::string line;
    const char* why;  // empty: read
  } cases[] = {
      {"\"B\",\"http://a.example/b\0x\"\r\n"s, "Null character in the line of 'B'"},
      {"\"B\0x\",\"http://a.example/b\"\r\n"s, "Null character in the line of 'B x'"},
      {"\"B\",\"http://a.example/b\"\0\r\n"s, "Null character in the line of 'B'"},
      {"\"B\",http://a.example/b\0\r\n"s, "Null character in the line of 'B'"},
      {"\"B\",\"http://a.example/b\r\nx\"\r\n", "Control character in the address of 'B'"},
      {"\"B\",\"http://a.example/b\nx\"\r\n", "Control character in the address of 'B'"},
      {"\"B\",\"http://a.example/b\rx\"\r\n", "Control character in the address of 'B'"},
      {"\"B\",\"http://a.example/b\tx\"\r\n", "Control character in the address of 'B'"},
      {"\"B\",\"\thttp://a.example/b\"\r\n", "Control character in the address of 'B'"},
      {"\"B\",\"http://a.example/b\x7Fx\"\r\n", "Control character in the address of 'B'"},
      {"\"B\",\"http://a.example/b\x1Bx\"\r\n", "Control character in the address of 'B'"},
      // A blank is escaped as an address means it; blanks around it are
      // dropped, as the log cannot show them either.
      {"\"B\",\"http://a.example/b x\"\r\n", ""},
      {"\"B\", \" http://a.example/b \"\r\n", ""},
      {"\"B\r\nsecond line\",\"http://a.example/b\"\r\n", ""},
  };
  // Whatever the line holds, the pair before it survives with its address unchanged.
  for (const Case& c : cases) {
    DownloadList list = ReadDownloadList(head + c.line + tail);
    EXPECT_TRUE(list.headerFound);
    ASSERT_FALSE(list.choices.empty());
    EXPECT_EQ(list.choices[0].address, "http://a.example/a");
    // The message names the description; a NUL inside it shows there as a blank, so "B\0x" is
    // named 'B x'.
    EXPECT_EQ(list.readError, c.why) << c.line;
    // A refused line (non-empty why) leaves the 1 pair before it; a line that is read gives all 3,
    // so reading goes on past it.
    EXPECT_EQ(list.choices.size(), *c.why ? 1u : 3u) << c.line;
    if (*c.why) EXPECT_EQ(list.readErrorNumber, 5);
  }
  // A NUL in the header's line, beside its characters or in place of one
  // (as a damaged disk block has it): the list is there but damaged, and
  // nothing of it is taken. A header that reads otherwise is no header.
  for (const std::string& bytes : {"\"Quorvel Brakkon Internet Downloads\"\0\r\n"s + tail,
                                   "\"Quorvel Brakkon\0 Internet Downloads\"\r\n"s + tail,
                                   "Quorvel Brakkon Internet Downloads\0\r\n"s + tail,
                                   "\"Quorvel Brakkon\0Internet Downloads\"\r\n"s + tail,
                                   "\"\0uorvel Br\0\0kon Internet Downloads\"\r\n"s + tail}) {
    // Whether the NUL sits beside the header's characters or in place of some, the header counts
    // as found, nothing is taken, and the message names the header as it should read.
    const DownloadList list = ReadDownloadList(bytes);
    EXPECT_TRUE(list.headerFound);
    EXPECT_TRUE(list.choices.empty());
    EXPECT_EQ(list.readError, "Null character in the line of 'Quorvel Brakkon Internet Downloads'");
    EXPECT_EQ(list.readErrorNumber, 5);
  }
  // A NUL does not make a header of text whose words differ, that has a character too many, or
  // that lacks one: these give no header.
  for (const std::string& bytes : {"\"Quorvel Brakkon\0Internet Uploads\"\r\n"s + tail,
                                   "\"Quorvel Brakkon Internet Downloads!\"\0\r\n"s + tail,
                                   "\"Quorvel Brakkon Internet Download\"\r\n"s + tail})
    EXPECT_FALSE(ReadDownloadList(bytes).headerFound) << bytes;
}

// Text outside 10 to 600, negative text or text with no number is replaced by the bound it breaks.
// Text in range stays as written, and seconds rounds it: "15.6" and "15,6" both give 16, so a
// comma is read as a decimal mark too. "45 s" keeps its text and gives 45; "600.4" is over 600, so
// it becomes "600".
TEST(DownloadTimeout, IsKeptBetween10And600Seconds) {
  struct Case {
    const char* text;
    const char* after;
    int seconds;
  } cases[] = {{"5", "10", 10},       {"abc", "10", 10},    {"", "10", 10},
               {"900", "600", 600},   {"10", "10", 10},     {"600", "600", 600},
               {"120", "120", 120},   {"15.6", "15.6", 16}, {"45 s", "45 s", 45},
               {"-30", "10", 10},     {"600.4", "600", 600}, {"15,6", "15,6", 16},
               {"600,4", "600", 600}};
  for (const Case& c : cases) {
    DownloadTimeout t = NormalizeDownloadTimeout(c.text);
    EXPECT_EQ(t.text, c.after) << c.text;
    EXPECT_EQ(t.seconds, c.seconds) << c.text;
  }
}

// Each state's text either opens a step with "..." or closes it with ".\r\n", so the texts of a
// whole fetch, joined in order, make whole log lines.
TEST(DownloadLog, AFetchReadsAsTheLogShowsIt) {
  std::string log;
  for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 12}) log += DownloadLogText(static_cast<TransferState>(s));
  EXPECT_EQ(log,
            "Resolving host...Host resolved.\r\nConnecting...Connected.\r\n"
            "Requesting...Request sent.\r\nReceiving response...Response received.\r\n"
            "Response completed.\r\n");
  // The error text starts with a line break, so it begins a line of its own even after an opened
  // step.
  EXPECT_EQ(DownloadLogText(TransferState::Error), "\r\nError occurred!\r\n");
  EXPECT_EQ(DownloadLogText(TransferState::Disconnecting) +
                DownloadLogText(TransferState::Disconnected),
            "Disconnecting...Disconnected.\r\n");
}

// An 8-team pool: slots 1..8, games 1..7.
class DownloadedResultsTest : public ::testing::Test {
 protected:
  // The bracket is set up from NumTeams before any team is filled in; each team's number and seed
  // equal its slot, and ResetTeamAdvance runs last, on the filled teams.
  void SetUp() override {
    pool.Pool.NumTeams = 8;
    SetupBracketFromParameters(pool, prompts);
    // Index 0 is unused, as the slots run from 1.
    const char* names[] = {"", "Gators", "Owls", "Hawks", "Bears", "Lions", "Tigers", "Rams",
                           "Colts"};
    for (int n = 1; n <= 8; ++n) {
      pool.Teams[n].Number = static_cast<int16_t>(n);
      pool.Teams[n].Name = names[n];
      pool.Teams[n].Seed = static_cast<int16_t>(n);
    }
    ResetTeamAdvance(pool);
  }
  // A results file of the same teams, with one team line replaced when asked.
  std::string File(const std::string& winners, int replaceSlot = 0,
                   const std::string& replacement = "") const {
    // The header and parameter lines name 8 teams, as the pool has. Each team line holds the slot,
    // the name and the number.
    std::string f =
        "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\",#2026-12-10 12:00:00#\r\n"
        "\"%Parms `\",1,\"Spring\",8,5,#FALSE#,0,#FALSE#,\"\",0,\"No\",0,0,#FALSE#,0,#FALSE#\r\n";
    for (int n = 1; n <= 8; ++n) {
      if (n == replaceSlot) {
        // An empty replacement leaves an empty line, so that slot has no team record at all.
        f += replacement + "\r\n";
        continue;
      }
      f += "\"%Team  `\"," + std::to_string(n) + ",\"" + pool.Teams[n].Name + "\"," +
           std::to_string(n) + "\r\n";
    }
    // With no winners the file has no winner line at all, which AFileWithoutWinnersSaysSo relies
    // on.
    if (!winners.empty()) f += "\"%Winner`\"," + winners + "\r\n";
    return f;
  }

  ScriptedPrompts prompts;
  PoolState pool;
};

TEST_F(DownloadedResultsTest, MatchingTeamsGiveTheWinnersOfEveryGame) {
  // The winners line lists games 1 to 7 in order, with a trailing comma accepted; 0 leaves a game
  // undecided, here the final.
  DownloadedResults r = ReadDownloadedResults(File("1,3,5,7,1,5,0,"), pool, true);
  EXPECT_FALSE(r.readError);
  EXPECT_TRUE(r.mismatchLines.empty());
  EXPECT_TRUE(r.hasWinners);
  const int16_t expected[] = {0, 1, 3, 5, 7, 1, 5, 0};
  for (int g = 1; g <= 7; ++g) EXPECT_EQ(r.winners[g], expected[g]) << g;
}

TEST_F(DownloadedResultsTest, EachSlotThatDiffersGivesItsLineInSlotOrder) {
  // Slot 3's number 9 differs from the pool's 3. Slot 6's later record differs only in case, so
  // names are compared case for case. Each line starts with "\r\n" and puts two blanks before a
  // number.
  std::string f = File("0,0,0,0,0,0,0", 3, "\"%Team  `\",3,\"Hawks\",9");
  f += "\"%Team  `\",6,\"tigers\",6\r\n";  // a later record for a slot wins
  DownloadedResults r = ReadDownloadedResults(f, pool, true);
  ASSERT_EQ(r.mismatchLines.size(), 2u);
  EXPECT_EQ(r.mismatchLines[0],
            "\r\nMismatch on team  3:  Results file has 'Hawks  9' vs. 'Hawks  3' in your file.");
  EXPECT_EQ(r.mismatchLines[1],
            "\r\nMismatch on team  6:  Results file has 'tigers  6' vs. 'Tigers  6' in your file.");
  EXPECT_TRUE(ReadDownloadedResults(f, pool, false).mismatchLines.empty())
      << "the Continue pass does not compare";
}

TEST_F(DownloadedResultsTest, AMissingTeamRecordIsAMismatch) {
  // With slot 8's record missing, the file's side of the line shows an empty name and number 0.
  std::string f = File("0,0,0,0,0,0,0", 8, "");
  DownloadedResults r = ReadDownloadedResults(f, pool, true);
  ASSERT_EQ(r.mismatchLines.size(), 1u);
  EXPECT_EQ(r.mismatchLines[0],
            "\r\nMismatch on team  8:  Results file has '  0' vs. 'Colts  8' in your file.");
}

// Each case has one record that cannot be read: a team slot outside 1 to 8, a number given as
// text, a winner that is no slot of the bracket, or a winner line too short for 7 games. errorTag
// names that record's kind and recordCount gives the count that the message shows.
TEST_F(DownloadedResultsTest, ARecordThatCannotBeReadMakesTheFileUnusable) {
  struct Case {
    std::string file;
    const char* tag;
    int count;
    const char* why;
  } cases[] = {
      {File("1,3,5,7,0,0,0", 4, "\"%Team  `\",9,\"Extra\",1"), "%Team  `", 4,
       kSubscriptOutOfRange},
      {File("1,3,5,7,0,0,0", 4, "\"%Team  `\",-1,\"Extra\",1"), "%Team  `", 4,
       kSubscriptOutOfRange},
      {File("1,3,5,7,0,0,0", 2, "\"%Team  `\",2,\"Owls\",\"two\""), "%Team  `", 2,
       kTypeMismatch},
      // Winners must be team slots of this bracket.
      {File("1,3,5,7,1,5,9"), "%Winner`", 9, kSubscriptOutOfRange},
      {File("1,3,5,-7,1,5,0"), "%Winner`", 9, kSubscriptOutOfRange},
      {File("1,3,5"), "%Winner`", 9, kInputPastEnd},
  };
  for (const Case& c : cases) {
    DownloadedResults r = ReadDownloadedResults(c.file, pool, true);
    ASSERT_TRUE(r.readError) << c.file;
    EXPECT_EQ(r.errorTag, c.tag) << c.file;
    EXPECT_EQ(r.recordCount, c.count) << c.file;
    EXPECT_EQ(r.errorDescription, c.why) << c.file;
  }
  DownloadedResults r = ReadDownloadedResults(cases[0].file, pool, true);
  // The message joins the tag, the count with a blank before it ("Count =  4"), the description
  // and a fixed closing, with "\n\n\r" between them.
  EXPECT_EQ(DownloadReadErrorMessage(r),
            "Error in processing the %Team  ` record.  Count =  4\n\n\r"
            "Subscript out of range\n\n\r"
            "File cannot be used.  See the Help system for Tech Support information.");
}

// A pool file of a bracket of `teams` teams: its parameters, its teams
// (Byes in the slots left over) and no winner yet.
std::string BracketFile(int teams, bool withParameters = true) {
  // Slots are the smallest power of two, 4 or more, that holds the teams: 6 teams give 8 slots, 16
  // give 16. Slots past the teams are Byes with number 0.
  int slots = 4;
  while (slots < teams) slots *= 2;
  std::string f = "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\",#2026-12-10 12:00:00#\r\n";
  if (withParameters)
    f += "\"%Parms `\",1,\"Spring\"," + std::to_string(teams) +
         ",5,#FALSE#,0,#FALSE#,\"\",0,\"No\",0,0,#FALSE#,0,#FALSE#\r\n";
  for (int n = 1; n <= slots; ++n)
    f += "\"%Team  `\"," + std::to_string(n) + ",\"" +
         (n <= teams ? "Team " + std::to_string(n) : std::string("Bye")) + "\"," +
         std::to_string(n <= teams ? n : 0) + "\r\n";
  f += "\"%Winner`\"";
  // One 0 for each game (slots - 1), then a trailing comma and a bettor record.
  for (int g = 1; g < slots; ++g) f += ",0";
  f += ",\r\n\"%Bettor`\",\"Ann\",\"\",\"\",\"\"\r\n";
  return f;
}

// A file of a bracket of another size is of no use to the pool; the log says
// so beside the reason the file cannot be read, or beside the teams that
// differ. Where the size is the pool's, or the file names none, it says nothing.
TEST_F(DownloadedResultsTest, AFileOfAnotherBracketSaysItsSize) {
  // The line expected for a file of `file` teams against the pool's 8.
  auto sizes = [](int file) {
    return "\r\nMismatch on bracket size:  Results file has " + std::to_string(file) +
           " teams vs. 8 teams in your file.";
  };
  struct Case {
    const char* what;
    std::string file;
    bool readError;
    size_t mismatches;
    std::string sizeLine;
  };
  // 4 teams give too few winners to read, and 16 put a team past slot 8; both still get the size
  // line. 6 teams in 8 slots read, and all 8 team lines differ by name. A wrong winner in a file
  // of the right size, or a file without parameters, gets no size line.
  const Case cases[] = {
      {"fewer slots: the winners run short", BracketFile(4), true, 0, sizes(4)},
      {"more slots: a team past the last slot", BracketFile(16), true, 0, sizes(16)},
      {"as many slots, fewer teams", BracketFile(6), false, 8, sizes(6)},
      {"the pool's size, teams of its own", BracketFile(8), false, 8, ""},
      {"the pool's size, a winner outside the bracket", File("1,3,5,7,1,5,9"), true, 0, ""},
      {"no parameters", BracketFile(4, false), true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DownloadedResults r = ReadDownloadedResults(c.file, pool, true);
    EXPECT_EQ(r.readError, c.readError);
    EXPECT_EQ(r.mismatchLines.size(), c.mismatches);
    EXPECT_EQ(r.sizeMismatchLine, c.sizeLine);
    // Only a readable file is read again with the compare off, and its size line must then be
    // empty.
    if (!c.readError) {
      EXPECT_EQ(ReadDownloadedResults(c.file, pool, false).sizeMismatchLine, "")
          << "the Continue pass does not compare";
    }
  }
  // The reason the file cannot be read stays as it was.
  EXPECT_EQ(DownloadReadErrorMessage(ReadDownloadedResults(BracketFile(4), pool, true)),
            "Error in processing the %Winner` record.  Count =  5\n\n\rType mismatch\n\n\r"
            "File cannot be used.  See the Help system for Tech Support information.");
}

TEST_F(DownloadedResultsTest, AFileWithoutWinnersSaysSo) {
  // A results file with no winner line, an empty download and a web page all read without error
  // but have no winners.
  for (const std::string& f : {File(""), std::string(), std::string("<html>Not here</html>")}) {
    DownloadedResults r = ReadDownloadedResults(f, pool, false);
    EXPECT_FALSE(r.readError) << f;
    EXPECT_FALSE(r.hasWinners) << f;
  }
}

TEST_F(DownloadedResultsTest, TheMergeCopiesEveryGameAndBringsTheTeamsAdvanceUpToDate) {
  // Game 7 holds a winner that the file leaves at 0, so the merge must copy undecided games too,
  // clearing it.
  pool.Pool.Results = {};
  pool.Pool.Results[7] = 2;  // a stale final winner, not in the file
  DownloadedResults r = ReadDownloadedResults(File("1,3,5,7,1,5,0"), pool, true);
  MergeDownloadedResults(pool, r);
  const int16_t expected[] = {0, 1, 3, 5, 7, 1, 5, 0};
  for (int g = 1; g <= 7; ++g) EXPECT_EQ(pool.Pool.Results[g], expected[g]) << g;
  // Slots 1 and 5 won the semi-finals and the final is undecided, so only they are still alive;
  // every other team lost a game.
  const bool alive[] = {false, true, false, false, false, true, false, false, false};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(pool.Teams[n].Alive, alive[n]) << "slot " << n;
}

TEST_F(DownloadedResultsTest, TheMergeRescoresEveryEntry) {
  // Round points of 1, 2 and 4; the one bettor and the one entry sit at index 1, as index 0 is
  // unused.
  pool.Pool.RoundPoints[1] = 1;
  pool.Pool.RoundPoints[2] = 2;
  pool.Pool.RoundPoints[3] = 4;
  pool.NumBettors = 1;
  pool.Bettors.resize(2);
  pool.Bettors[1].Name = "Ann";
  pool.NumEntries = 1;
  pool.Entries.resize(2);
  pool.Entries[1].BettorIndex = 1;
  pool.Picks.Resize(pool.NumGames, 1);
  // Games 1 to 6 are picked as the file decides them; the final is picked as slot 1 but is still
  // undecided.
  const int16_t picks[] = {0, 1, 3, 5, 7, 1, 5, 1};
  for (int g = 1; g <= 7; ++g) pool.Picks(g, 1) = picks[g];
  DownloadedResults r = ReadDownloadedResults(File("1,3,5,7,1,5,0"), pool, true);
  MergeDownloadedResults(pool, r);
  // Six games won: 4 first-round games at 1 point and 2 semi-finals at 2 make 8; the undecided
  // final scores nothing.
  EXPECT_EQ(pool.Entries[1].GamesWon, 6);
  EXPECT_FLOAT_EQ(pool.Entries[1].Points, 8);  // four first-round games and both semi-finals
}

}  // namespace
}  // namespace qb
