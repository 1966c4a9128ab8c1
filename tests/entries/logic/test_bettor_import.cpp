/*
 * Tests the participant import from start to finish. Raw file bytes are turned into UTF-8, whether
 * they arrive as UTF-8, Windows-1252 or UTF-16 with or without a mark. Comma-separated lines or a
 * pool file's participant records are then read into the import list of a PoolState. Rows are
 * built from that list, clicked, checked and applied against the pool's own participants. The
 * tests follow the order the window uses: CsvTextAsUtf8 before ReadCsvBettors, then
 * FillBettorRows, ClickBettorAction or ClickBettorMark, CheckBettorRows and ApplyBettorRows. Both
 * participant arrays are indexed from 1, with slot 0 left unused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/prompts.h"
#include "entries/logic/bettor_import.h"
#include "entries/logic/entry_import.h"

namespace qb {
namespace {

// Appends a participant the way the pool keeps them. The vector is 1-based, so once the count
// grows to n it is resized to n + 1 and slot n is filled. On an empty pool the first call gives a
// count of 1 and a vector of 2. The brace list gives name, info, phone and e-mail in that order,
// unlike the parameters, and then a false import mark.
void AddBettor(PoolState& s, const std::string& name, const std::string& email,
               const std::string& phone, const std::string& info) {
  s.NumBettors = static_cast<int16_t>(s.NumBettors + 1);
  s.Bettors.resize(static_cast<size_t>(s.NumBettors) + 1);
  s.Bettors[s.NumBettors] = {name, info, phone, email, false};
}

// Each case traces one rule. Spaces around an unquoted field are trimmed ("  Bob  " gives "Bob").
// Each trailing comma yields an empty field, so ",," after the e-mail gives two. A quoted field
// keeps its comma, and a doubled quote inside quotes becomes one. An empty line gives one empty
// field, not none.
TEST(SplitCsvLine, QuotesCommasBlanksAndDoubledQuotes) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  } cases[] = {
      {"Ann,a@x.org,555-1234,likes blue", {"Ann", "a@x.org", "555-1234", "likes blue"}},
      {"  Bob  , b@x.org ,,", {"Bob", "b@x.org", "", ""}},
      {"\"Smith, Jo\",j@x.org", {"Smith, Jo", "j@x.org"}},
      {"\"He said \"\"hi\"\"\",,1", {"He said \"hi\"", "", "1"}},
      {"", {""}},
  };
  // The line is streamed with a failure so the case that broke can be told apart.
  for (const auto& c : cases) EXPECT_EQ(SplitCsvLine(c.line), c.fields) << c.line;
}

TEST(CsvTextAsUtf8, KeepsUtf8AndTakesOtherBytesAsWindows1252) {
  // Valid UTF-8 passes through byte for byte, and a leading UTF-8 byte order mark is dropped
  // rather than kept as text.
  EXPECT_EQ(CsvTextAsUtf8("Zo\xC3\xAB,z@x.org"), "Zo\xC3\xAB,z@x.org");
  EXPECT_EQ(CsvTextAsUtf8("\xEF\xBB\xBF"
                          "Ann"),
            "Ann");
  // None of these high bytes forms valid UTF-8. Each is taken as a Windows-1252 character and
  // comes out as two or three UTF-8 bytes.
  EXPECT_EQ(CsvTextAsUtf8("Zo\xEB,caf\xE9 \x80"), "Zo\xC3\xAB,caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(CsvTextAsUtf8("end\xC3"), "end\xC3\x83");  // a sequence cut short is no UTF-8
}

// The bytes of UTF-16 text with its byte order mark, as a spreadsheet saves
// "Unicode text".
std::string Utf16(std::u16string_view text, bool bigEndian) {
  // The mark comes first, FE FF for big-endian and FF FE for little. Each 16-bit unit is then
  // split into its high and low byte and written in that order or reversed. A u16string_view
  // already holds characters beyond the basic plane as two units, so surrogates need no handling
  // here.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    // u >> 8 is at most 0xFF, so the narrowing to char keeps the whole high byte.
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Both byte orders must give the same UTF-8 text, which then reads as three participants from the
// three CRLF lines.
TEST(CsvTextAsUtf8, AFileWithAUtf16ByteOrderMarkIsReadAsUtf16) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    // Windows-1252 letters, one beyond it, and one beyond the basic plane.
    const std::string text = CsvTextAsUtf8(
        Utf16(u"Zo\u00EB,z@x.org,555,caf\u00E9 \u20AC\r\n\u0141ukasz,l@x.org,,\r\nSmile \U0001F600,,,\r\n",
              bigEndian));
    EXPECT_EQ(text,
              "Zo\xC3\xAB,z@x.org,555,caf\xC3\xA9 \xE2\x82\xAC\r\n\xC5\x81ukasz,l@x.org,,\r\n"
              "Smile \xF0\x9F\x98\x80,,,\r\n");
    PoolState s;
    std::istringstream in(text);
    ASSERT_EQ(ReadCsvBettors(in, s), 3);
    EXPECT_EQ(s.ImportBettors[1].Name, "Zo\xC3\xAB");
    EXPECT_EQ(s.ImportBettors[1].Info, "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(s.ImportBettors[2].EMail, "l@x.org");
    // The read succeeds, but the second participant's letter beyond Windows-1252 appears in the
    // refusal text, so this import would be stopped before it is applied.
    EXPECT_NE(UnstorableImportText(s).find("\xC5\x81"), std::string::npos);

    // A surrogate without its pair, and a last byte without its pair, are
    // no characters: each is read as U+FFFD, which a pool file cannot hold,
    // so the import that holds one is refused.
    const std::string kReplacement = "\xEF\xBF\xBD";
    // Traced: the first high surrogate is followed by a comma, not a low surrogate, so it gives
    // one replacement. The low surrogate after "b" has no high one before it, giving a second. The
    // final high surrogate has nothing after it, giving a third.
    EXPECT_EQ(CsvTextAsUtf8(Utf16(u"a\xD83D,b\xDE00\xD83D", bigEndian)),
              "a" + kReplacement + ",b" + kReplacement + kReplacement);
    // Appending one byte makes the length odd, so that last byte has no partner and becomes a
    // single replacement after the whole CRLF line.
    std::string odd = Utf16(u"Ann\r\n", bigEndian) + 'x';
    EXPECT_EQ(CsvTextAsUtf8(odd), "Ann\r\n" + kReplacement);
    PoolState damaged;
    std::istringstream oddIn(CsvTextAsUtf8(odd));
    // The read's count is ignored; only the refusal matters. The odd byte makes a line of its own,
    // so the participant's name is just the replacement character, and the message names it twice:
    // as the participant and as the character.
    ReadCsvBettors(oddIn, damaged);
    EXPECT_EQ(UnstorableImportText(damaged),
              "The participant \"" + kReplacement + "\" holds the character \"" + kReplacement +
                  "\", which a pool file cannot hold.\nNothing will be imported.");
  }
}

// Saved without its mark, UTF-16 text is told by its zero bytes, one of
// each pair; a stray NUL in other text does not make it UTF-16.
TEST(CsvTextAsUtf8, Utf16WithoutItsMarkIsToldByItsZeroBytes) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    // substr(2) drops the mark. Every unit here is below 0x100, so one byte of each pair is zero,
    // and that is what the test expects to give the encoding away.
    EXPECT_EQ(CsvTextAsUtf8(Utf16(u"Ann,a@x.org,,\r\n\u0141ukasz,,,caf\u00E9\r\n", bigEndian).substr(2)),
              "Ann,a@x.org,,\r\n\xC5\x81ukasz,,,caf\xC3\xA9\r\n");
    // Even a two-byte text of one character is taken as UTF-16 when its one pair holds a zero
    // byte.
    EXPECT_EQ(CsvTextAsUtf8(Utf16(u"A", bigEndian).substr(2)), "A");
    // QB_FIXTURES names the fixtures folder. Binary mode keeps line ends and zero bytes exactly as
    // stored so the converter sees them.
    std::ifstream fixture(std::string(QB_FIXTURES) + (bigEndian ? "/participants_utf16be_no_mark.csv"
                                                                 : "/participants_utf16le_no_mark.csv"),
                          std::ios::binary);
    PoolState s;
    // istreambuf_iterator copies the whole stream raw, with no whitespace skipped, up to the end
    // that the {} iterator stands for.
    std::istringstream in(CsvTextAsUtf8(std::string(std::istreambuf_iterator<char>(fixture), {})));
    ASSERT_EQ(ReadCsvBettors(in, s), 2);
    EXPECT_EQ(s.ImportBettors[1].Name, "Zo\xC3\xAB");
    // The second name holds a comma, so the fixture must quote it, and the quoting must survive
    // the UTF-16 conversion.
    EXPECT_EQ(s.ImportBettors[2].Name, "Smith, Jo");
  }
  using namespace std::string_literals;
  // A short list is no exception: "Zed\0" is not the two characters U+655A
  // and "d" of UTF-16, nor "Ann\0\r\n" three.
  for (const std::string& bytes : {"Zed\0Nul,z@x.org,555,\r\n"s, "Ann,a\0b,,\r\nBob,,,\r\n"s,
                                   "Zed\0"s, "Ann\0\r\n"s, "\0Zed"s, "Bob\0\0Ann\r\n"s})
    EXPECT_EQ(CsvTextAsUtf8(bytes), bytes);
}

// Expects a blank line and lines whose name is empty or only spaces, even when quoted, to be
// skipped. A lone CR also ends a line. Each participant read is flagged with its import mark.
TEST(ReadCsvBettors, OneParticipantPerLineSkippingNamelessLines) {
  PoolState s;
  std::istringstream in(
      "Ann,a@x.org,555,info\r\n"
      "\r\n"
      ",nobody@x.org,1,2\r\n"
      "\"   \",blank@x.org,3,4\r\n"
      "Bob\r\n"  // a short line must not take the next line's fields
      "Cy,c@x.org,777,more\rDee,d@x.org,,\n");
  // Four: Ann, Bob, Cy and Dee. The empty line, the nameless one and the quoted blanks give none.
  // "Cy...\rDee" splits at the bare CR into two participants.
  EXPECT_EQ(ReadCsvBettors(in, s), 4);
  ASSERT_EQ(s.NumImportBettors, 4);
  EXPECT_EQ(s.ImportBettors[1].Name, "Ann");
  EXPECT_EQ(s.ImportBettors[1].Info, "info");
  EXPECT_EQ(s.ImportBettors[2].Name, "Bob");
  EXPECT_EQ(s.ImportBettors[2].EMail, "");
  EXPECT_EQ(s.ImportBettors[3].Phone, "777");
  EXPECT_EQ(s.ImportBettors[3].Info, "more");
  EXPECT_EQ(s.ImportBettors[4].Name, "Dee");
  EXPECT_TRUE(s.ImportBettors[4].ImportMark);
}

// The pool holds Ann without a phone and Bob with "555". The import then brings four lines, of
// which only two give rows: Ann with something new, and "bob" as another person.
struct ImportFixture : ::testing::Test {
  PoolState s;
  void SetUp() override {
    AddBettor(s, "Ann", "ann@x.org", "", "info");
    AddBettor(s, "Bob", "bob@x.org", "555", "");
    std::istringstream in(
        "Ann,ann@new.org,123,info\n"  // overlay e-mail, fill phone
        "Bob,bob@x.org,555,\n"        // nothing new: no row
        "bob,b@x.org,,\n"             // another person: case counts
        "Ann,,,\n");                  // a second Ann with nothing new
    ReadCsvBettors(in, s);
  }
};

// Ann's row is an overlay, and her info, equal in pool and file, shows "*". "bob" matches no pool
// participant, so its poolIndex is 0 and it is added as new.
TEST_F(ImportFixture, RowsMarksAndActions) {
  auto rows = FillBettorRows(s);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Ann");
  EXPECT_EQ(rows[0].action, kOverlay);
  EXPECT_EQ(rows[0].marks, (std::array<std::string, 3>{"Y", "ND", "*"}));
  EXPECT_EQ(rows[1].name, "bob");
  EXPECT_EQ(rows[1].action, kAddAsNew);
  EXPECT_EQ(rows[1].poolIndex, 0);

  // Clicking the action turns overlay into keep-current and sets every changeable mark to "N"; a
  // second click brings the overlay back. Clicking one field's mark makes the choice partial
  // (kNewData). A mark of "*" does not change on a click.
  ClickBettorAction(s, rows[0]);
  EXPECT_EQ(rows[0].action, kKeepCurrent);
  EXPECT_EQ(rows[0].marks, (std::array<std::string, 3>{"N", "N", "*"}));
  ClickBettorAction(s, rows[0]);
  EXPECT_EQ(rows[0].action, kOverlay);
  ClickBettorMark(s, rows[0], kEMail);
  EXPECT_EQ(rows[0].action, kNewData);
  ClickBettorMark(s, rows[0], kInfo);  // "*" stays
  EXPECT_EQ(rows[0].marks[kInfo], "*");
}

// Three rows are applied. Ann keeps her e-mail, whose mark was clicked off, and takes the new
// phone "123". The first "bob" becomes participant 3. The second, offered again, finds "bob" taken
// and is stored as "bob*". The participant count goes from 2 to 4.
TEST_F(ImportFixture, ApplyAddsUnderAFreeNameAndFillsMarkedFields) {
  auto rows = FillBettorRows(s);
  ClickBettorMark(s, rows[0], kEMail);  // keep Ann's e-mail, take the phone
  rows.push_back(rows[1]);              // "bob" offered twice
  s.PoolChanged = false;
  EXPECT_EQ(ApplyBettorRows(s, rows), 3);
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_EQ(s.Bettors[1].EMail, "ann@x.org");
  EXPECT_EQ(s.Bettors[1].Phone, "123");
  ASSERT_EQ(s.NumBettors, 4);
  EXPECT_EQ(s.Bettors[3].Name, "bob");
  EXPECT_EQ(s.Bettors[4].Name, "bob*");
  EXPECT_EQ(s.Bettors[3].EMail, "b@x.org");
}

// Only kAddAsNew rows count toward the limit. From 32766, one add reaches 32767 and passes. Two
// adds would need 32768 and are refused; the overlay row adds nobody.
TEST(CheckBettorRows, NewParticipantsMustFitTheLargestParticipantCount) {
  PoolState s;
  std::vector<BettorImportRow> rows(2);
  rows[0].action = kAddAsNew;
  rows[1].action = kOverlay;
  s.NumBettors = 32766;
  EXPECT_EQ(CheckBettorRows(s, rows), "");
  rows[1].action = kAddAsNew;
  EXPECT_EQ(CheckBettorRows(s, rows),
            "The pool cannot hold more than 32767 participants.\nNothing will be imported.");
}

// The test treats the double-quoted name as saving the same as the single-quoted one already
// stored, so the new participant collides and gets a star. The starred name is also written back
// into the import list, where the entry import later looks participants up.
TEST(ApplyBettorRows, ANewNameThatStoresLikeATakenOneGetsItsStar) {
  PoolState s;
  s.NumBettors = 1;
  s.Bettors.assign(3, BettorRecord{});
  s.Bettors[1].Name = "Jo 'JJ'";
  s.NumImportBettors = 1;
  s.ImportBettors.assign(3, BettorRecord{});
  s.ImportBettors[1].Name = "Jo \"JJ\"";
  std::vector<BettorImportRow> rows(1);
  rows[0].action = kAddAsNew;
  rows[0].importIndex = 1;
  EXPECT_EQ(ApplyBettorRows(s, rows), 1);
  EXPECT_EQ(s.Bettors[2].Name, "Jo \"JJ\"*");
  EXPECT_EQ(s.ImportBettors[1].Name, "Jo \"JJ\"*");
}

// Even with no rows, applying marks the pool changed and reports 0 applied.
TEST(ApplyBettorRows, AnEmptyGridStillMarksThePoolChanged) {
  PoolState s;
  EXPECT_EQ(ApplyBettorRows(s, {}), 0);
  EXPECT_TRUE(s.PoolChanged);
}

// A pool file with a header, parameters, one team, three participant records (the middle one
// nameless) and one entry whose participant "Cy" has no participant record. Participant records
// give name, info, e-mail and phone in that order.
const char* const kPoolFileWithParticipants =
    "\"%Header`\",\"QuorvelBrakkon\",\"2001.1\",#2026-12-10 12:00:00#\r\n"
    "\"%Parms `\",1,\"Office\",4,5,#FALSE#,0,#TRUE#,\"\",0,\"No\",0,0,#FALSE#,0,#FALSE#\r\n"
    "\"%Team  `\",1,\"Gators\",1\r\n"
    "\"%Bettor`\",\"Ann\",\"likes, owls\",\"ann@x.org\",\"555\"\r\n"
    "\"%Bettor`\",\"\",\"\",\"\",\"\"\r\n"
    "\"%Bettor`\",\"Bob\",\"\",\"\",\"777\"\r\n"
    "\"%EntHdr`\",\"Cy\",1,0,#FALSE#\r\n"
    "\"%EntPck`\",1,3,1,\r\n";

// Nothing is asked for this version. The nameless record is skipped and entry records are ignored,
// so only Ann and Bob come in, each marked for import.
TEST(ReadPoolFileBettors, TakesTheParticipantRecordsOnly) {
  PoolState s;
  ScriptedPrompts p;
  ASSERT_TRUE(ReadPoolFileBettors(kPoolFileWithParticipants, s, p));
  EXPECT_TRUE(p.asked.empty());
  ASSERT_EQ(s.NumImportBettors, 2);  // no nameless one, no "Cy" of an entry
  const BettorRecord& ann = s.ImportBettors[1];
  EXPECT_EQ(ann.Name, "Ann");
  EXPECT_EQ(ann.Info, "likes, owls");
  EXPECT_EQ(ann.EMail, "ann@x.org");
  EXPECT_EQ(ann.Phone, "555");
  EXPECT_TRUE(ann.ImportMark);
  EXPECT_EQ(s.ImportBettors[2].Phone, "777");
}

TEST(ReadPoolFileBettors, ADamagedRecordEndsTheReadAndThoseBeforeItAreOffered) {
  std::string cut = kPoolFileWithParticipants;
  // Adding 6 keeps the quoted name "Bob" (5 characters) and its comma, so the file ends right
  // after the record's first field.
  cut = cut.substr(0, cut.find("\"Bob\",\"\"") + 6);  // ends inside Bob's record
  PoolState s;
  ScriptedPrompts p;
  // The read still reports success: the fault is shown as a message and Ann, read before it, stays
  // on offer.
  EXPECT_TRUE(ReadPoolFileBettors(cut, s, p));
  EXPECT_EQ(p.LastText(), "Error in processing the %Bettor` record.\n\nInput past end of file");
  ASSERT_EQ(s.NumImportBettors, 1);
  EXPECT_EQ(s.ImportBettors[1].Name, "Ann");
  EXPECT_TRUE(s.ImportBettors[1].ImportMark);
}

// A file from another product, or one without a header, is refused with a message. A later version
// asks; the queued No refuses it, and the same file with Yes reads both participants.
TEST(ReadPoolFileBettors, ARefusedFileTakesNobody) {
  std::string later = kPoolFileWithParticipants;
  // The six characters of the version field are replaced by a later version of the same length.
  later.replace(later.find("2001.1"), 6, "2009.1");
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"another product", "\"%Header`\",\"Other\",\"1\",#2026-12-10#\r\n",
       "File is not a Quorvel Brakkon file.\nNothing will be imported."},
      {"no header", "Ann,ann@x.org\r\n",
       "File is not a Quorvel Brakkon file.\nNothing will be imported."},
      {"a later version, refused", later,
       "File created from later version of Quorvel Brakkon!\n"
       "You may experience problems loading the file!\n"
       "If it is a file from an earlier version of Quorvel Brakkon, \n"
       "try opening it as the main pool file then saving it.\n"
       "Do you wish to continue?"},
  };
  for (const Case& c : cases) {
    PoolState s;
    ScriptedPrompts p;
    p.Queue(MsgAnswer::No);
    EXPECT_FALSE(ReadPoolFileBettors(c.bytes, s, p)) << c.what;
    EXPECT_EQ(p.LastText(), c.message) << c.what;
    EXPECT_EQ(s.NumImportBettors, 0) << c.what;
  }

  PoolState s;
  ScriptedPrompts p;
  p.Queue(MsgAnswer::Yes);
  EXPECT_TRUE(ReadPoolFileBettors(later, s, p));
  EXPECT_EQ(s.NumImportBettors, 2);
}

// A pool file would save such a character as '?': an import that holds one
// is refused, naming it, in the participant import and the entry import alike.
TEST(UnstorableImportText, NamesTheParticipantAndTheCharacter) {
  PoolState s;
  // The first name stays within Windows-1252 and the second does not, so the message names the
  // second participant and its first such character.
  std::istringstream in(CsvTextAsUtf8("Zo\xC3\xAB,z@x.org,,\r\n\xC5\x81ukasz \xC5\xBB" "ak,l@x.org,,\r\n"));
  ReadCsvBettors(in, s);
  EXPECT_EQ(UnstorableImportText(s),
            "The participant \"\xC5\x81ukasz \xC5\xBB" "ak\" holds the character \"\xC5\x81\", which a "
            "pool file cannot hold.\nNothing will be imported.");
  // With the name made plain, the same check moves on to the info field and quotes its character.
  s.ImportBettors[2].Name = "Lukasz";
  s.ImportBettors[2].Info = "\xE6\x9D\x8E";
  EXPECT_NE(UnstorableImportText(s).find("\"\xE6\x9D\x8E\""), std::string::npos);
  s.ImportBettors[2].Info = "";
  EXPECT_EQ(UnstorableImportText(s), "");  // Windows-1252 holds the e with two dots

  // The entry import runs the same check. This file starts with a UTF-8 mark and adds an entry
  // whose participant name holds an unstorable character. NumTeams is 4 so the file's parameter
  // record, which also gives 4, passes the team count check and the refusal comes from the name
  // alone.
  PoolState pool;
  pool.Pool.NumTeams = 4;
  ScriptedPrompts p;
  const std::string file = std::string("\xEF\xBB\xBF") + kPoolFileWithParticipants +
                           "\"%EntHdr`\",\"\xE6\x9D\x8E\",1,0,#FALSE#\r\n\"%EntPck`\",1,3,1,\r\n";
  EXPECT_FALSE(ReadImportBytes(pool, file, "Other.qbp", p));
  EXPECT_NE(p.LastText().find("holds the character \"\xE6\x9D\x8E\""), std::string::npos) << p.LastText();
}

}  // namespace
}  // namespace qb
