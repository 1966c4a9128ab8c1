/*
 * Tests the entry header that names an entry's participant and entry number. It covers type-ahead
 * over participant names, rounding a typed entry number, proposing the next number for a
 * participant, and checking and then storing a header against the pool's entries. CheckEntryHeader
 * gives a HeaderCheck holding the refusal, its message, the field to focus, the participant index
 * and the rounded number, and StoreEntryHeader applies that result. The pool builder helpers make
 * 1-based participants and entries, and an entry whose BettorIndex is 0 counts as deleted.
 */
#include <gtest/gtest.h>

#include "entries/logic/entry_header.h"
#include "entries/logic/participants.h"
#include "pool_builder.h"

namespace qb {
namespace {

using testing::AddBettor;
using testing::AddEntry;

// Matching is a case-insensitive prefix test that also folds non-ASCII letters. Empty typed text
// matches nothing. Items are tried in list order, so "bo" stops at "Bob Lane" at 0 before reaching
// the exact "bo" at 4.
TEST(TypeAheadMatch, FindsTheFirstItemThatBeginsWithTheTypedText) {
  std::vector<std::string> items{"Bob Lane", "Bobby Ray", "Ann", "\xC3\x89mile", "bo"};
  struct Case {
    const char* typed;
    int position;
  } cases[] = {
      {"", -1},   {"B", 0},  {"bob", 0},      {"BOBB", 1},  {"Bobby Ray", 1},
      {"a", 2},   {"Ann", 2}, {"Anne", -1},   {"x", -1},    {"\xC3\xA9", 3},  // é finds É
      {"bo", 0},  // the first item wins over an exact later one
  };
  for (const Case& c : cases) EXPECT_EQ(TypeAheadMatch(items, c.typed), c.position) << c.typed;
  // An empty list gives -1 for any text.
  EXPECT_EQ(TypeAheadMatch({}, "a"), -1);
}

// Leading spaces are skipped, reading stops at the first non-number ("7abc" gives 7), and text
// with no number gives 0 rather than nullopt. Spaces between digits are dropped ("1 2" gives 12),
// and exponents are read. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0.
// A result outside int16_t gives nullopt: 32767.4 rounds down to 32767, but 32767.5 rounds to
// 32768 and overflows.
TEST(RoundEntryNumber, ReadsTheLeadingNumberAndRoundsHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<int16_t> number;
  } cases[] = {
      {" 3", 3},        {"2.5", 2},      {"3.5", 4},     {"2.51", 3},       {"0.5", 0},
      {"", 0},          {"abc", 0},      {"7abc", 7},    {"1 2", 12},       {"-4", -4},
      {"32767", 32767}, {"32767.4", 32767}, {"32767.5", std::nullopt}, {"40000", std::nullopt},
      {"1e3", 1000},    {"1e999", std::nullopt},
      {"3,5", 4},       {"2,5", 2},      {"0,5", 0},     // a decimal comma, as in every number box
  };
  for (const Case& c : cases) EXPECT_EQ(RoundEntryNumber(c.text), c.number) << c.text;
}

// The proposal is one above the highest live entry number of that participant: Ann's 1, 5 and 2
// give " 6", and a participant without entries gives " 1". Bob's 9 and the deleted entry's 20 play
// no part. An index of 0 or below gives "1", without the leading space.
TEST(ProposeEntryNumber, IsOneAboveTheParticipantsHighestEntry) {
  PoolState s;
  int ann = AddBettor(s, "Ann");
  int bob = AddBettor(s, "Bob");
  AddEntry(s, ann, 1);
  AddEntry(s, ann, 5);
  AddEntry(s, bob, 9);
  AddEntry(s, ann, 2);
  int deleted = AddEntry(s, 0, 20);
  (void)deleted;
  EXPECT_EQ(ProposeEntryNumber(s, ann), " 6");
  EXPECT_EQ(ProposeEntryNumber(s, AddBettor(s, "Cy")), " 1");
  EXPECT_EQ(ProposeEntryNumber(s, 0), "1");
  EXPECT_EQ(ProposeEntryNumber(s, -1), "1");
}

// Entries 1 and 2 are Ann's numbers 1 and 2. Entry 3 has no participant and number 0, like one
// just added and not yet named.
class HeaderCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ann = AddBettor(s, "Ann");
    bob = AddBettor(s, "Bob");
    annFirst = AddEntry(s, ann, 1);
    annSecond = AddEntry(s, ann, 2);
    fresh = AddEntry(s, 0, 0);  // a new entry just grown by the entry selection
  }
  PoolState s;
  int ann = 0, bob = 0, annFirst = 0, annSecond = 0, fresh = 0;
};

// The refusals come in a fixed order. An entry index of 0 or past the last entry is NoEntry, and a
// blank name is refused before the number is looked at. A number is refused when it is missing,
// zero, not a number, too large for int16_t, or, as here, 0.6. A duplicate is found after rounding
// and compared with the participant's other live entries; the message quotes the typed text
// trimmed ("1.5 " shows as "1.5"). A name typed exactly, with no selection, still finds Ann.
TEST_F(HeaderCheckTest, RefusalsComeInOrderWithTheirMessagesAndFocus) {
  struct Case {
    int entry;
    const char* name;
    int selected;
    const char* number;
    HeaderRefusal refusal;
    const char* message;
    HeaderFocus focus;
  } cases[] = {
      {0, "Ann", 1, "3", HeaderRefusal::NoEntry, "Unexpected Error - No Entry is current",
       HeaderFocus::None},
      {9, "Ann", 1, "3", HeaderRefusal::NoEntry, "Unexpected Error - No Entry is current",
       HeaderFocus::None},
      {3, "", 0, "", HeaderRefusal::NoName, "Please pick a participant name or add a new one.",
       HeaderFocus::Name},
      {3, "  ", 0, "1", HeaderRefusal::NoName,
       "Please pick a participant name or add a new one.", HeaderFocus::Name},
      {3, "Ann", 1, "", HeaderRefusal::NoNumber, "Entry number is needed to add the entry.",
       HeaderFocus::Number},
      {3, "Ann", 1, "0", HeaderRefusal::NoNumber, "Entry number is needed to add the entry.",
       HeaderFocus::Number},
      {3, "Ann", 1, "abc", HeaderRefusal::NoNumber, "Entry number is needed to add the entry.",
       HeaderFocus::Number},
      {3, "Ann", 1, "0.6", HeaderRefusal::NoNumber, "Entry number is needed to add the entry.",
       HeaderFocus::Number},
      {3, "Ann", 1, "40000", HeaderRefusal::NoNumber, "Entry number is needed to add the entry.",
       HeaderFocus::Number},
      {3, "Ann", 1, " 2", HeaderRefusal::Duplicate, "Name 'Ann', entry number 2 already exists.",
       HeaderFocus::Number},
      // Rounded before the check (2.5 would be stored as 2, beside Ann's #2),
      // but named as typed.
      {3, "Ann", 1, "2.5", HeaderRefusal::Duplicate,
       "Name 'Ann', entry number 2.5 already exists.", HeaderFocus::Number},
      {3, "Ann", 1, "2.0", HeaderRefusal::Duplicate,
       "Name 'Ann', entry number 2.0 already exists.", HeaderFocus::Number},
      {3, "Ann", 1, "1.5 ", HeaderRefusal::Duplicate,
       "Name 'Ann', entry number 1.5 already exists.", HeaderFocus::Number},
      {3, "Ann", 0, "1", HeaderRefusal::Duplicate, "Name 'Ann', entry number 1 already exists.",
       HeaderFocus::Number},
  };
  for (const Case& c : cases) {
    HeaderCheck check = CheckEntryHeader(s, c.entry, c.name, c.selected, c.number);
    EXPECT_EQ(check.Refusal, c.refusal) << c.name << " " << c.number;
    EXPECT_EQ(check.Message, c.message) << c.name << " " << c.number;
    EXPECT_EQ(check.Focus, c.focus) << c.name << " " << c.number;
  }
}

// Bettor is the index of the participant whose name matches exactly, or 0 for a new one. Case
// counts, so "bob" is new. A selection that disagrees with the typed name is ignored, so "Carla"
// with 1 is still new. An entry may keep its own number, and 32767 is stored as it stands.
TEST_F(HeaderCheckTest, AcceptedChecksNameTheParticipantAndTheStoredNumber) {
  struct Case {
    int entry;
    const char* name;
    int selected;
    const char* number;
    int bettor;
    int16_t stored;
  } cases[] = {
      {3, "Ann", 1, " 3", 1, 3},
      {3, "Ann", 1, "3.5", 1, 4},
      {1, "Ann", 1, "1", 1, 1},  // the entry's own number
      {3, "Bob", 2, "1", 2, 1},
      {3, "Bob", 0, "2", 2, 2},       // typed exactly like a listed name
      {3, "bob", 0, "1", 0, 1},       // another spelling: a new participant
      {3, "Carla", 0, "1", 0, 1},
      {3, "Carla", 1, "1", 0, 1},     // a stale selection does not rename the choice
      {3, "Ann", 0, "32767", 1, 32767},
  };
  for (const Case& c : cases) {
    HeaderCheck check = CheckEntryHeader(s, c.entry, c.name, c.selected, c.number);
    EXPECT_EQ(check.Refusal, HeaderRefusal::None) << c.name << " " << c.number << check.Message;
    EXPECT_EQ(check.Bettor, c.bettor) << c.name << " " << c.number;
    EXPECT_EQ(check.EntryNumber, c.stored) << c.name << " " << c.number;
  }
}

// Setting Ann's second entry to BettorIndex 0 deletes it, which frees number 2 for the fresh
// entry.
TEST_F(HeaderCheckTest, DeletedEntriesNeverClash) {
  s.Entries[annSecond].BettorIndex = 0;
  EXPECT_EQ(CheckEntryHeader(s, fresh, "Ann", ann, "2").Refusal, HeaderRefusal::None);
}

// The new participant is appended as number 3 with only a name. The entry is then linked to it and
// given the rounded number.
TEST_F(HeaderCheckTest, StoringANewNameAddsAParticipantWithOnlyThatName) {
  HeaderCheck check = CheckEntryHeader(s, fresh, "Carla", 0, "1");
  ASSERT_EQ(check.Refusal, HeaderRefusal::None);
  EXPECT_TRUE(StoreEntryHeader(s, fresh, "Carla", check));
  EXPECT_EQ(s.NumBettors, 3);
  EXPECT_EQ(s.Bettors[3].Name, "Carla");
  EXPECT_EQ(s.Bettors[3].Phone, "");
  EXPECT_EQ(s.Bettors[3].EMail, "");
  EXPECT_EQ(s.Bettors[3].Info, "");
  EXPECT_EQ(s.Entries[fresh].BettorIndex, 3);
  EXPECT_EQ(s.Entries[fresh].EntryNumber, 1);
}

// Storing returns false when neither participant nor number changes, and true on a renumber or a
// move to another participant. A refused check stores nothing, so the fresh entry keeps
// BettorIndex 0.
TEST_F(HeaderCheckTest, StoringReportsWhetherAnythingChanged) {
  HeaderCheck same = CheckEntryHeader(s, annSecond, "Ann", ann, " 2");
  EXPECT_FALSE(StoreEntryHeader(s, annSecond, "Ann", same));
  HeaderCheck renumber = CheckEntryHeader(s, annSecond, "Ann", ann, "7");
  EXPECT_TRUE(StoreEntryHeader(s, annSecond, "Ann", renumber));
  EXPECT_EQ(s.Entries[annSecond].EntryNumber, 7);
  HeaderCheck move = CheckEntryHeader(s, annSecond, "Bob", bob, "7");
  EXPECT_TRUE(StoreEntryHeader(s, annSecond, "Bob", move));
  EXPECT_EQ(s.Entries[annSecond].BettorIndex, bob);

  HeaderCheck refused = CheckEntryHeader(s, fresh, "Ann", ann, "1");
  EXPECT_FALSE(StoreEntryHeader(s, fresh, "Ann", refused));
  EXPECT_EQ(s.Entries[fresh].BettorIndex, 0);
}

}  // namespace
}  // namespace qb
