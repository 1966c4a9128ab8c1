/*
 * Checks the entry list logic on a small bracket pool: which entries ListedEntries returns and in
 * what order, how EntryLabel writes one, and what DeleteEntry keeps and recomputes. Each test
 * builds its own PoolState with the shared pool helpers, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "bracket_pool.h"
#include "core/payout.h"
#include "entries/logic/entry_list.h"

namespace qb {
namespace {

using namespace qb::testing;

TEST(EntryList, ByNameThenNumberWithoutDeletedEntriesOrParticipants) {
  PoolState s;
  MakeBracketPool(s, 8);
  int zed = AddPoolBettor(s, "zed");
  int ann = AddPoolBettor(s, "Ann");
  int gone = AddPoolBettor(s, "Gone");
  AddPoolEntry(s, zed, 1);
  AddPoolEntry(s, ann, 2);
  AddPoolEntry(s, ann, 1);
  int deleted = AddPoolEntry(s, ann, 3);
  // Setting BettorIndex to 0 marks this entry deleted while its participant remains.
  s.Entries[deleted].BettorIndex = 0;
  AddPoolEntry(s, gone, 1);
  s.Bettors[gone] = BettorRecord{};  // a deleted participant keeps its record empty

  std::vector<EntryListItem> items = ListedEntries(s);
  ASSERT_EQ(items.size(), 3u);
  // Order is by name ignoring case, then by number: index 3 (Ann #1), index 2 (Ann #2), index 1
  // (zed #1); indexes 4 and 5 are left out.
  EXPECT_EQ(items[0].Index, 3);
  EXPECT_EQ(items[1].Index, 2);
  EXPECT_EQ(items[2].Index, 1);
  EXPECT_EQ(EntryLabel(items[0]), "Ann  #1");

  // Passing index 2 leaves that entry out, so two remain, with index 3 still first.
  std::vector<EntryListItem> others = ListedEntries(s, 2);
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].Index, 3);
}

// Accented capitals are capitals: "Émile" and "émile" are one name to the
// list, after "éa", in entry number order.
TEST(EntryList, AccentedNamesInOrderWithoutRegardToCase) {
  PoolState s;
  MakeBracketPool(s, 8);
  const int upper = AddPoolBettor(s, "\u00C9mile");
  const int a = AddPoolBettor(s, "\u00E9a");
  const int lower = AddPoolBettor(s, "\u00E9mile");
  AddPoolEntry(s, upper, 2);
  AddPoolEntry(s, a, 1);
  AddPoolEntry(s, lower, 1);
  std::vector<int> order;
  for (const EntryListItem& item : ListedEntries(s)) order.push_back(item.Index);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

TEST(EntryList, DeleteKeepsTheRecordAndItsPicksWithoutAParticipant) {
  PoolState s;
  MakeBracketPool(s, 8);
  s.Pool.CostPerEntry = Currency::FromDouble(5);
  int ann = AddPoolBettor(s, "Ann");
  AddPoolEntry(s, ann, 1, {1, 3, 5, 7});
  int second = AddPoolEntry(s, ann, 2, {2});
  s.Entries[second].Collected = true;
  ComputeCollectedTotals(s);
  ASSERT_EQ(s.CollectedTotal, Currency::FromDouble(5));

  // The entry count stays 2 because the record and its pick of team 2 in game 1 remain and only
  // the participant link is cleared; the totals are redone, so the one live, uncollected entry
  // owes its 5.
  DeleteEntry(s, second);
  EXPECT_EQ(s.NumEntries, 2);
  EXPECT_EQ(s.Entries[second].BettorIndex, 0);
  EXPECT_EQ(s.Picks(1, second), 2);
  EXPECT_TRUE(s.PoolChanged);
  EXPECT_EQ(s.CollectedTotal, Currency());
  EXPECT_EQ(s.OwedTotal, Currency::FromDouble(5));
  DeleteEntry(s, 9);  // outside the entries: nothing
  EXPECT_EQ(s.NumEntries, 2);
}

}  // namespace
}  // namespace qb
