/*
 * Reads an import file's tagged records into the import area of the pool state, reports how its
 * bracket and settings differ from the open pool, and turns the imported entries into rows the
 * user marks before they are stored. ReadImportFile resolves the path and hands the bytes to
 * ReadImportBytes, which checks the file header and runs ImportReader record by record;
 * CompareImportParameters then writes any differences into LoadErrors. FillImportRows builds one
 * row per imported entry, and the Click and Mark functions change those rows while
 * UpdateImportTotals sums them. CheckImportRows and ApplyImportRows both work from PlanImportRows,
 * so what is checked is what is stored, as long as neither the rows nor the pool change between
 * the two calls. Participants found in the import are shared across files by name, through the
 * pool state's ImportBettors.
 */
#include "entries/logic/entry_import.h"

#include <filesystem>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <unordered_map>

#include "core/bracket.h"
#include "core/entry_identity.h"
#include "core/pool_file_fields.h"
#include "core/pool_file_format.h"
#include "core/prompts.h"
#include "core/regular_file.h"
#include "core/text_format.h"
#include "entries/logic/bettor_import.h"
#include "entries/logic/participants.h"

namespace qb {

namespace {

// One limit covers both entries and participants, in the import and in the pool; the counts are
// held in int16_t fields.
constexpr int kMaxCount = kMaxPoolRecords;

// Gives the same yes and no texts used in the collected and tiebreaker columns, so compared flags
// read like the rest of the window.
std::string YesNo(bool v) { return v ? kYes : kNo; }

// Case-insensitive substring test on ASCII letters only. An empty part matches any text, including
// an empty one, because the loop tries position 0. Example: ("Pool.QBI", ".qbi") matches at
// position 4.
bool ContainsNoCase(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < part.size() && AsciiLower(text[i + k]) == AsciiLower(part[k]))
      ++k;
    if (k == part.size()) return true;
  }
  return false;
}

// "Bye" is the same slot in any spelling of its case.
bool SameTeamName(const std::string& a, const std::string& b) {
  // Exact equality is tried first, so any two equal names match without the bye test.
  if (a == b) return true;
  return IsByeName(a) && IsByeName(b);
}

// Renders a team the way difference lines show it, for example a name followed by ", seed 3".
std::string TeamText(const TeamRecord& t) { return t.Name + ", seed " + NumberText(float(t.Seed)); }
std::string Number(double v) { return NumberText(v); }
std::string Money(Currency c) { return NumberText(c.ToDouble()); }

// The import's participants by name: the first of each name.
using BettorsByName = std::unordered_map<std::string, int>;

// Import participants are numbered from 1. try_emplace keeps the lowest index when a name repeats,
// matching the "first of each name" rule the lookups rely on.
BettorsByName ImportBettorsByName(const PoolState& s) {
  BettorsByName byName;
  for (int i = 1; i <= s.NumImportBettors; ++i) byName.try_emplace(s.ImportBettors[i].Name, i);
  return byName;
}

// The participant an imported entry names: looked up over the whole import,
// appended when the import has none of that name.
int ImportBettorFor(PoolState& s, BettorsByName& byName, const std::string& name) {
  // A name already seen, in this file or an earlier one, returns its existing index and adds
  // nothing.
  if (auto found = byName.find(name); found != byName.end()) return found->second;
  // The limit is tested before the count grows, so a refused participant leaves the count and the
  // vector as they were.
  if (s.NumImportBettors >= kMaxCount) throw TooManyRecords("participants");
  s.NumImportBettors = static_cast<int16_t>(s.NumImportBettors + 1);
  // Grows the vector only when needed, so index NumImportBettors is always valid and slot 0 stays
  // unused.
  if (static_cast<int>(s.ImportBettors.size()) < s.NumImportBettors + 1)
    s.ImportBettors.resize(static_cast<size_t>(s.NumImportBettors) + 1);
  // The slot is reset first, so only the name is carried into it, whatever the vector held there.
  s.ImportBettors[s.NumImportBettors] = BettorRecord{};
  s.ImportBettors[s.NumImportBettors].Name = name;
  byName.emplace(name, s.NumImportBettors);
  return s.NumImportBettors;
}

// Reads one file's records in sequence from a FieldReader into the import area of s_. parmsRead_
// tells whether the team count was ever checked, and entryInFile_ tells whether this file has
// given an entry header for picks to attach to.
class ImportReader {
 public:
  ImportReader(PoolState& s, FieldReader& r, Prompts& prompts, const std::string& fileName,
               bool v1)
      : s_(s), r_(r), prompts_(prompts), fileName_(fileName), v1_(v1),
        bettorsByName_(ImportBettorsByName(s)) {}

  // Returns false as soon as a record stops the import. The file's data read so far stays in the
  // import area.
  bool Run() {
    std::string_view tag;
    while (r_.Next(tag)) {
      const std::string t(tag);
      try {
        // Every field is read in file order, so an exception inside a record leaves the reader
        // partway through it. The import is then abandoned rather than resumed at the next tag.
        if (!ReadRecord(t)) return false;
      } catch (const TooManyRecords& e) {
        prompts_.Beep();
        prompts_.Show("The files to import hold " + std::string(e.what()) +
                          ", more than a pool can hold.\nImport will be aborted!",
                      MsgIcon::Critical);
        return false;
      } catch (const std::bad_alloc&) {
        // Rethrown untouched so ReadImportFile can report lack of memory, not a bad record.
        throw;  // no fault of the record's: the caller tells it
      } catch (const std::exception& e) {
        prompts_.Beep();
        prompts_.Show("Error in processing the " + t + " record.\n\n" + e.what(),
                      MsgIcon::Exclamation);
        return false;
      }
    }
    // A file without a PARMS record never had its team count compared, so it is refused with the
    // same message as a mismatch.
    if (!parmsRead_) return WrongTeamCount();  // nothing to tell the bracket by
    // Any non-empty text from UnstorableImportText refuses the import, and that text is shown as
    // given.
    if (const std::string why = UnstorableImportText(s_); !why.empty()) {
      prompts_.Beep();
      prompts_.Show(why, MsgIcon::Exclamation);
      return false;
    }
    // Differences are only logged into LoadErrors; they never stop the import.
    CompareImportParameters(s_, fileName_, read_);
    return true;
  }

 private:
  // Always returns false, so callers can end a read with `return WrongTeamCount()`.
  bool WrongTeamCount() {
    prompts_.Beep();
    prompts_.Show(
        "Number of Teams/Players in import file\ndoes not equal that of open jackpot file.\n"
        "File cannot be imported!",
        MsgIcon::Critical);
    return false;
  }

  // False when the import stops.
  bool ReadRecord(const std::string& tag) {
    PoolHeader& p = s_.ImportPool;
    if (tag == kTagParms) return ReadParms();
    if (tag == kTagParms2 && !v1_) {
      p.PoolInstructions = r_.ReadString();
      p.DownloadSource = r_.ReadString();
      p.ReportFileName = r_.ReadString();
    } else if (tag == kTagParms3 && !v1_) {
      p.Parms3Flag = r_.ReadBoolean();
      p.Parms3Text = r_.ReadString();
      p.RoundByRound = r_.ReadBoolean();
      p.RePair = r_.ReadBoolean();
      p.WebPoolName = r_.ReadString();
      p.Parms3Text2 = r_.ReadString();
      // Method and factor alternate round by round in the file, for rounds 1 through kMaxRounds.
      for (int r = 1; r <= kMaxRounds; ++r) {
        p.SeedMethod[r] = r_.ReadSingle();
        p.SeedFactor[r] = r_.ReadSingle();
      }
      read_.parms3 = true;
    } else if (tag == kTagRPoint) {
      for (int r = 1; r <= kMaxRounds; ++r) p.RoundPoints[r] = r_.ReadSingle();
      read_.roundPoints = true;
    } else if (tag == kTagPayout) {
      // Places run from 0, which the comparison labels the booby prize, through kPayoutPlaces
      // inclusive, so kPayoutPlaces + 1 pairs are read.
      for (int i = 0; i <= kPayoutPlaces; ++i) {
        p.PayoutPct[i] = r_.ReadSingle();
        p.PayoutFlag[i] = r_.ReadString();
      }
      read_.payouts = true;
    } else if (tag == kTagTeam) {
      const int16_t n = r_.ReadInteger();
      // Checked before indexing ImportTeams, whose valid slots are 1 through kMaxSlots.
      if (n < 1 || n > kMaxSlots) throw FieldError(kSubscriptOutOfRange);
      TeamRecord& team = s_.ImportTeams[n];
      team.Number = n;
      team.Name = r_.ReadString();
      team.Seed = r_.ReadInteger();
    } else if (tag == kTagWinner) {
      // The number of results read is the open pool's NumGames, which the PARMS team check is
      // meant to make agree with the file.
      for (int g = 1; g <= s_.NumGames; ++g) p.Results[g] = r_.ReadInteger();
    } else if (tag == kTagBettor && !v1_) {
      ReadBettor();
    } else if (tag == kTagEntHdr) {
      ReadEntryHeader();
    } else if (tag == kTagEntPck) {
      return ReadPicks();
    }
    return true;
  }

  // The oldest layout ends after DualSided. Newer ones add the seed formula and the round
  // multiplier.
  bool ReadParms() {
    PoolHeader& p = s_.ImportPool;
    p.PoolId = r_.ReadInteger();
    p.PoolName = r_.ReadString();
    p.NumTeams = r_.ReadInteger();
    p.CostPerEntry = r_.ReadCurrency();
    p.SeedOption = r_.ReadBoolean();
    p.SeedFactorAll = r_.ReadSingle();
    p.TiebreakerUsed = r_.ReadBoolean();
    p.TiebreakerType = r_.ReadString();
    p.PayoutRounding = r_.ReadInteger();
    p.ParmsFlag = r_.ReadString();
    p.HoldbackAmt = r_.ReadCurrency();
    p.TiebreakerActual = r_.ReadSingle();
    p.DualSided = r_.ReadBoolean();
    if (!v1_) {
      p.SeedFormula = r_.ReadInteger();
      p.MultiplyByRound = r_.ReadBoolean();
    }
    // Set before the team check, so Run's final test sees that PARMS was read even when this check
    // then stops the import.
    parmsRead_ = true;
    // The bracket size of the import must equal the open pool's, or slots, games and picks would
    // not line up.
    if (p.NumTeams != s_.Pool.NumTeams) return WrongTeamCount();
    return true;
  }

  void ReadBettor() {
    BettorRecord b;
    b.Name = r_.ReadString();
    b.Info = r_.ReadString();
    b.EMail = r_.ReadString();
    b.Phone = r_.ReadString();
    // A blank name is dropped only after all four fields are read, so the reader stays at the next
    // record.
    if (b.Name.empty()) return;
    // One person in several files is one participant; a later file only
    // fills in what an earlier one left empty.
    BettorRecord& known = s_.ImportBettors[ImportBettorFor(s_, bettorsByName_, b.Name)];
    if (known.Info.empty()) known.Info = b.Info;
    if (known.EMail.empty()) known.EMail = b.EMail;
    if (known.Phone.empty()) known.Phone = b.Phone;
  }

  void ReadEntryHeader() {
    // Tested before any field is read, so a refused entry changes nothing.
    if (s_.NumImportEntries >= kMaxCount) throw TooManyRecords("entries");
    EntryRecord e;
    e.BettorName = r_.ReadString();
    // Every unnamed entry, in any file, falls under this one participant, since ImportBettorFor
    // merges entries by name.
    if (e.BettorName.empty()) e.BettorName = "Unknown Participant";
    e.EntryNumber = r_.ReadInteger();
    e.Tiebreaker = r_.ReadSingle();
    if (!v1_) e.Collected = r_.ReadBoolean();
    // BettorIndex here points into ImportBettors, not into the pool's Bettors.
    e.BettorIndex = static_cast<int16_t>(ImportBettorFor(s_, bettorsByName_, e.BettorName));
    s_.NumImportEntries = static_cast<int16_t>(s_.NumImportEntries + 1);
    if (static_cast<int>(s_.ImportEntries.size()) < s_.NumImportEntries + 1)
      s_.ImportEntries.resize(static_cast<size_t>(s_.NumImportEntries) + 1);
    s_.ImportEntries[s_.NumImportEntries] = e;
    // Lets ReadPicks accept picks from now on; this is per reader, so an entry from an earlier
    // file does not count.
    entryInFile_ = true;
  }

  bool ReadPicks() {
    // Picks belong to the latest entry header. A PICKS record before any header in this file has
    // no entry of its own, so the import stops.
    if (!entryInFile_) {
      prompts_.Beep();
      prompts_.Beep();
      prompts_.Show("Invalid Entry record found!\nImport will be aborted!", MsgIcon::Critical);
      return false;
    }
    const int e = s_.NumImportEntries;
    // Sized as (games + 1, entries + 1) because both indices start at 1.
    s_.ImportPicks.EnsureSize(s_.NumGames + 1, e + 1);
    for (int g = 1; g <= s_.NumGames; ++g) {
      const int16_t pick = r_.ReadInteger();
      // A pick outside the bracket would point past the teams.
      if (pick < 0 || pick > s_.NumSlots) throw FieldError(kSubscriptOutOfRange);
      s_.ImportPicks(g, e) = pick;
    }
    return true;
  }

  PoolState& s_;
  FieldReader& r_;
  Prompts& prompts_;
  // Held by reference, so the caller's string must outlive the reader; ReadImportBytes builds the
  // reader and runs it in one expression.
  const std::string& fileName_;
  const bool v1_;
  bool parmsRead_ = false;
  bool entryInFile_ = false;
  // Records which optional groups the file held, so the comparison reports no differences for
  // groups it never read.
  ImportRecordsRead read_{false, false, false};
  BettorsByName bettorsByName_;
};

}  // namespace

void AddErrorLine(PoolState& s, ImportFileCheck& check, const std::string& line) {
  // NumLoadErrors is kept equal to the list's size after every line.
  s.LoadErrors.push_back(line);
  s.NumLoadErrors = static_cast<int32_t>(s.LoadErrors.size());
  check.hasErrors = true;
}

void AddDifferenceLine(PoolState& s, ImportFileCheck& check, const std::string& label, int index,
                       const std::string& importValue, const std::string& currentValue) {
  // The first difference of a file writes its heading line once; later ones add only their own
  // line.
  if (!check.hasErrors) AddErrorLine(s, check, "Errors below found in file " + check.fileName);
  std::string line = label;
  // Index 0 marks an unnumbered setting. For example ("Round Points", 2, "3", "2") gives "Round
  // Points 2: '3' in import file, '2' in current file".
  if (index != 0) line += " " + std::to_string(index);
  line += ": '" + importValue + "' in import file, '" + currentValue + "' in current file";
  AddErrorLine(s, check, line);
}

void CompareImportParameters(PoolState& s, const std::string& fileName,
                             const ImportRecordsRead& read) {
  ImportFileCheck check{fileName};
  // Every slot is compared for every file kind; two spellings of "Bye" count as the same team.
  for (int n = 1; n <= s.NumSlots; ++n) {
    const TeamRecord& imp = s.ImportTeams[n];
    const TeamRecord& cur = s.Teams[n];
    if (!SameTeamName(imp.Name, cur.Name) || imp.Seed != cur.Seed)
      AddDifferenceLine(s, check, "Team & Seed", n, TeamText(imp), TeamText(cur));
  }
  // Matched as a case-insensitive substring, so ".qbi" anywhere in the name counts and ends the
  // comparison after the teams.
  if (ContainsNoCase(fileName, ".qbi")) return;  // an entry file carries only the bracket

  const PoolHeader& i = s.ImportPool;
  const PoolHeader& c = s.Pool;
  auto differ = [&](const char* label, int index, const std::string& a, const std::string& b) {
    if (a != b) AddDifferenceLine(s, check, label, index, a, b);
  };
  // The import's pool name is listed under this label.
  differ("File Name", 0, i.PoolName, c.PoolName);
  differ("Cost Per Share", 0, Money(i.CostPerEntry), Money(c.CostPerEntry));
  differ("HoldBack Amount", 0, Money(i.HoldbackAmt), Money(c.HoldbackAmt));
  differ("Payout Rounding", 0, Number(i.PayoutRounding), Number(c.PayoutRounding));
  differ("Tiebreaker Option", 0, YesNo(i.TiebreakerUsed), YesNo(c.TiebreakerUsed));
  differ("Tiebreaker Type", 0, i.TiebreakerType, c.TiebreakerType);
  differ("Dual Sided", 0, YesNo(i.DualSided), YesNo(c.DualSided));
  // Round points, payouts and PARMS3 settings are compared only when the file held those records;
  // otherwise the import's fields would be left as cleared, not read.
  if (read.roundPoints) {
    for (int r = 1; r <= kMaxRounds; ++r)
      differ("Round Points", r, Number(i.RoundPoints[r]), Number(c.RoundPoints[r]));
  }
  if (read.payouts) {
    differ("Booby Prize Percent", 0, Number(i.PayoutPct[0]), Number(c.PayoutPct[0]));
    for (int p = 1; p <= kPayoutPlaces; ++p)
      differ("Payout Percent", p, Number(i.PayoutPct[p]), Number(c.PayoutPct[p]));
  }
  if (read.parms3) {
    for (int r = 1; r <= kMaxRounds; ++r) {
      differ("Seed Based Option", r, Number(i.SeedMethod[r]), Number(c.SeedMethod[r]));
      differ("Seed Factor", r, Number(i.SeedFactor[r]), Number(c.SeedFactor[r]));
    }
    differ("Round by Round", 0, YesNo(i.RoundByRound), YesNo(c.RoundByRound));
    differ("Re-Pair", 0, YesNo(i.RePair), YesNo(c.RePair));
  }
}

bool ReadImportBytes(PoolState& s, std::string_view bytes, const std::string& fileName,
                     Prompts& prompts) {
  // Participants already imported from earlier files are kept, and their count is recorded as this
  // file's starting point.
  ClearImportHeader(s);
  s.ImportBettorsBase = s.NumImportBettors;
  FieldReader r(bytes);
  const ImportFileHeader h = ReadImportHeader(r);
  // The header must be found and carry the product tag, or nothing further is read.
  if (!h.found || h.product != kProductTag) {
    prompts.Beep();
    prompts.Show("Not a Quorvel Brakkon file.  Cannot import file " + fileName,
                 MsgIcon::Exclamation);
    return false;
  }
  if (!IsImportVersion(h.version)) {
    prompts.Beep();
    MsgAnswer a = prompts.Ask(
        "Software does not support the version specified in the file!\n"
        "You could experience problems loading the file!\n"
        "If it is a file from an earlier version of Quorvel Brakkon, \n"
        "try opening it as the main pool file then saving it.\n"
        "Do you wish to continue?",
        MsgButtons::YesNo, MsgIcon::Exclamation, 2);
    // Any answer other than Yes abandons the file before any record is read.
    if (a != MsgAnswer::Yes) return false;
  }
  // The oldest layout has shorter records; read as the newer one it would
  // only fail.
  return ImportReader(s, r, prompts, fileName, h.version == kVersionOld).Run();
}

// `index` selects a name from ImportFileList. An out-of-range index and an empty name are both
// treated as no file selected.
bool ReadImportFile(PoolState& s, int index, Prompts& prompts) {
  std::string name;
  if (index >= 0 && index < static_cast<int>(s.ImportFileList.size()))
    name = s.ImportFileList[index];
  if (name.empty()) {
    prompts.Beep();
    prompts.Show("No file selected");
    return false;
  }
  std::filesystem::path path(name);
  // A relative name is taken from ImportFolder when one is set; an absolute name is used as given.
  if (path.is_relative() && !s.ImportFolder.empty()) path = std::filesystem::path(s.ImportFolder) / path;
  std::string bytes, error;
  try {
    // Read failures come back through `error`. A lack of memory, while reading or while
    // ReadImportBytes rethrows it from Run, lands in the catch below.
    if (ReadImportFileBytes(path.string(), true, bytes, error))
      return ReadImportBytes(s, bytes, name, prompts);
  } catch (const std::bad_alloc&) {
    // Whichever record was being read: the memory ran out.
    bytes = std::string();
    error = NotEnoughMemoryText(path.string());
  }
  prompts.Beep();
  prompts.Show(UnableToReadImportText(name, error), MsgIcon::Exclamation);
  return false;
}

// ---------------------------------------------------------------- rows

int FindReplaceableEntry(const PoolState& s, const std::string& name, int entryNumber) {
  // The first entry with that participant name and number wins; entries with no participant
  // (EntryBettor 0) are skipped. Returns 0 when none matches.
  for (int e = 1; e <= s.NumEntries && e < static_cast<int>(s.Entries.size()); ++e) {
    const int bettor = EntryBettor(s, e);
    if (bettor != 0 && s.Bettors[bettor].Name == name && s.Entries[e].EntryNumber == entryNumber)
      return e;
  }
  return 0;
}

namespace {

// The row overwrites pool entry `target`; a payment the pool already holds
// for it stays as it is.
void MakeReplaceRow(const PoolState& s, ImportEntryRow& row, int target) {
  // The collected column becomes kPreviously, which ClickImportCollected refuses to change and
  // MarkAllImportCollected skips.
  row.replace = kReplace;
  row.poolEntry = target;
  // Only an entry already marked collected locks the column; otherwise the file's value, set in
  // the row before this call, stays.
  if (s.Entries[target].Collected) row.collected = kPreviously;
}

// The first live entry of each participant name and entry number, as
// FindReplaceableEntry finds it; built once, as a search per row would make a
// large import grow with the square of its size.
std::map<std::pair<std::string, int>, int> LiveEntriesByKey(const PoolState& s) {
  std::map<std::pair<std::string, int>, int> live;
  // try_emplace keeps the lowest entry index per key, the same entry the linear search would find
  // first.
  for (int e = 1; e <= s.NumEntries && e < static_cast<int>(s.Entries.size()); ++e)
    if (const int bettor = EntryBettor(s, e); bettor != 0)
      live.try_emplace({s.Bettors[bettor].Name, s.Entries[e].EntryNumber}, e);
  return live;
}

}  // namespace

std::vector<ImportEntryRow> FillImportRows(const PoolState& s) {
  const auto live = LiveEntriesByKey(s);
  std::vector<ImportEntryRow> rows;
  // Rows follow the import's entry order, so row k describes import entry k + 1.
  for (int i = 1; i <= s.NumImportEntries; ++i) {
    // Rows are keyed by the name as read from the file, not by the participant name the import may
    // have renamed, for example "Ann / 2".
    const EntryRecord& e = s.ImportEntries.at(i);
    ImportEntryRow row;
    row.importEntry = i;
    row.nameEntry = e.BettorName + " / " + std::to_string(e.EntryNumber);
    // kUnknown when the pool uses no tiebreaker; otherwise any non-zero imported value counts as
    // given.
    row.tiebreaker = !s.Pool.TiebreakerUsed ? kUnknown : e.Tiebreaker != 0 ? kYes : kNo;
    for (int g = 1; g <= s.NumGames; ++g) {
      // Games outside the stored pick matrix count as unpicked, as do picks of 0. Bye games are
      // never counted as missing.
      const bool picked = i <= s.ImportPicks.MaxEntry() && g <= s.ImportPicks.MaxGame() &&
                          s.ImportPicks(g, i) != 0;
      if (!picked && !s.ByeGame[g]) ++row.missingPicks;
    }
    row.fileCollected = YesNo(e.Collected);
    // The file's value is kept apart, so undoing a Replace can restore it.
    row.collected = row.fileCollected;
    // An entry the pool already holds comes in again to replace itself, not
    // to stand beside itself under the same name and number.
    if (auto found = live.find({e.BettorName, e.EntryNumber}); found != live.end())
      MakeReplaceRow(s, row, found->second);
    rows.push_back(row);
  }
  return rows;
}

void ClickImportAccept(ImportEntryRow& row) {
  // Any value other than kAccept becomes kAccept.
  row.accept = row.accept == kAccept ? kReject : kAccept;
}

std::string ClickImportReplace(const PoolState& s, ImportEntryRow& row) {
  // Turning Replace off always succeeds, and its target and locked payment are forgotten.
  if (row.replace == kReplace) {
    // The entry is new again: its payment is the file's, not the replaced entry's.
    row.replace = kNew;
    row.poolEntry = 0;
    row.collected = row.fileCollected;
    return "";
  }
  const EntryRecord& e = s.ImportEntries.at(row.importEntry);
  // Searches the pool as it stands now. When no live entry matches, the row is left unchanged and
  // the text explains why.
  const int target = FindReplaceableEntry(s, e.BettorName, e.EntryNumber);
  if (target == 0) {
    return "There is no Entry Number" + Str(e.EntryNumber) + " for " + e.BettorName +
           " on file\nCannot change to be a 'Replace'";
  }
  MakeReplaceRow(s, row, target);
  return "";
}

std::string ClickImportCollected(ImportEntryRow& row) {
  if (row.collected == kPreviously)
    return "This entry was already marked as collected\nand cannot be changed here.";
  // Flips only yes and no; a locked row has already returned above.
  row.collected = row.collected == kYes ? kNo : kYes;
  return "";
}

void MarkAllImportCollected(std::vector<ImportEntryRow>& rows, bool collected) {
  // Locked rows keep kPreviously whatever is asked.
  for (ImportEntryRow& row : rows)
    if (row.collected != kPreviously) row.collected = collected ? kYes : kNo;
}

// Rejected rows count only as rejected. Every accepted row costs one share, and any collected
// value other than kNo, kPreviously included, counts as paid. Example: three accepted rows, one a
// Replace, at 5 per entry give added 2, replacing 1 and cost 15.
ImportTotals UpdateImportTotals(const PoolState& s, const std::vector<ImportEntryRow>& rows) {
  ImportTotals t;
  for (const ImportEntryRow& row : rows) {
    if (row.accept == kReject) {
      ++t.rejected;
      continue;
    }
    if (row.replace == kReplace)
      ++t.replacing;
    else
      ++t.added;
    if (row.collected != kNo) ++t.collected;
  }
  t.cost = s.Pool.CostPerEntry * (t.replacing + t.added);
  t.collectedAmount = s.Pool.CostPerEntry * t.collected;
  return t;
}

bool AnyImportAccepted(const std::vector<ImportEntryRow>& rows) {
  for (const ImportEntryRow& row : rows)
    if (row.accept != kReject) return true;
  return false;
}

namespace {

// What OK does with each accepted row, worked out once: the check counts it
// and the apply carries it out, so the two cannot part and the 16-bit counts
// never pass what the check allowed.
struct PlannedRow {
  // Points into the caller's rows, so a plan must not outlive them.
  const ImportEntryRow* row = nullptr;
  int replaces = 0;        // the pool entry overwritten; 0: appended
  std::string bettorName;  // of an appended entry
  int bettor = 0;          // its participant in the pool; 0: newBettors[newBettor]
  // Index into ImportPlan::newBettors; stays -1 for a known participant or a replaced entry.
  int newBettor = -1;
};

struct ImportPlan {
  std::vector<PlannedRow> rows;
  std::vector<std::string> newBettors;  // in the order the rows first name them
  // Number of rows that become new entries, used for the entry limit and to size storage once.
  int appended = 0;
};

// The participant name an imported entry goes under: the participant import
// may have renamed it ("Name*").
const std::string& ImportedBettorName(const PoolState& s, const EntryRecord& imp) {
  // Falls back to the file's name when the index does not reach a live import participant. The
  // reference points into s or imp and lives as long as they do.
  if (imp.BettorIndex >= 1 && imp.BettorIndex <= s.NumImportBettors &&
      imp.BettorIndex < static_cast<int>(s.ImportBettors.size()))
    return s.ImportBettors[imp.BettorIndex].Name;
  return imp.BettorName;
}

ImportPlan PlanImportRows(const PoolState& s, const std::vector<ImportEntryRow>& rows) {
  // The first live participant of each name; looked up once per row, as a
  // search per row would make a large import grow with the square of its size.
  std::unordered_map<std::string, int> bettors;
  // Participants with empty names are left out, so no row's name can match one.
  for (int b = 1; b <= s.NumBettors && b < static_cast<int>(s.Bettors.size()); ++b)
    if (!s.Bettors[b].Name.empty()) bettors.try_emplace(s.Bettors[b].Name, b);
  std::unordered_map<std::string, int> newByName;

  ImportPlan plan;
  for (const ImportEntryRow& row : rows) {
    if (row.accept == kReject) continue;
    const EntryRecord& imp = s.ImportEntries.at(row.importEntry);
    PlannedRow& p = plan.rows.emplace_back();
    p.row = &row;
    // The row was checked when it became a Replace; its entry is taken only
    // while it is still that participant's entry of that number.
    if (row.replace == kReplace) {
      // The pool may have changed since the row was marked. A Replace whose target no longer has
      // this name and number is planned as an append instead.
      const int e = row.poolEntry;
      const int bettor = EntryBettor(s, e);
      if (bettor != 0 && s.Bettors[bettor].Name == imp.BettorName &&
          s.Entries[e].EntryNumber == imp.EntryNumber)
        p.replaces = e;
    }
    if (p.replaces != 0) continue;
    ++plan.appended;
    p.bettorName = ImportedBettorName(s, imp);
    // An existing participant of that name takes the entry, so the import never adds a second
    // participant with the same name.
    if (auto known = bettors.find(p.bettorName); known != bettors.end()) {
      p.bettor = known->second;
      continue;
    }
    // Rows of one new name share the participant the first of them brings.
    auto [added, first] =
        newByName.try_emplace(p.bettorName, static_cast<int>(plan.newBettors.size()));
    if (first) plan.newBettors.push_back(p.bettorName);
    p.newBettor = added->second;
  }
  return plan;
}

void StoreImportedEntry(PoolState& s, const ImportEntryRow& row, int target) {
  const EntryRecord& imp = s.ImportEntries.at(row.importEntry);
  // The participant of a replaced entry is left as it was; new entries get theirs in
  // ApplyImportRows before this call.
  EntryRecord& e = s.Entries[target];
  e.EntryNumber = imp.EntryNumber;
  e.Tiebreaker = imp.Tiebreaker;
  // kPreviously counts as collected here, just as in the totals.
  e.Collected = row.collected != kNo;
  s.Picks.EnsureSize(s.NumGames + 1, target + 1);
  for (int g = 1; g <= s.NumGames; ++g) {
    const bool stored = row.importEntry <= s.ImportPicks.MaxEntry() && g <= s.ImportPicks.MaxGame();
    // Games beyond the import's stored picks are cleared to 0, so a replaced entry keeps none of
    // its old picks.
    s.Picks(g, target) = stored ? s.ImportPicks(g, row.importEntry) : 0;
  }
}

}  // namespace

std::string CheckImportRows(const PoolState& s, const std::vector<ImportEntryRow>& rows,
                            int* refusedRow) {
  // An empty return means the rows may be applied; otherwise refusedRow, when given, holds the
  // index in rows of the first row at fault, or -1 for a count limit.
  if (refusedRow) *refusedRow = -1;
  const ImportPlan plan = PlanImportRows(s, rows);
  if (s.NumEntries + plan.appended > kMaxCount)
    return "The pool cannot hold more than " + std::to_string(kMaxCount) +
           " entries.\nReject some entries and try again.";
  // Counts only the participants that rows will add, not those the import merely lists.
  if (s.NumBettors + static_cast<int>(plan.newBettors.size()) > kMaxCount)
    return "The pool cannot hold more than " + std::to_string(kMaxCount) +
           " participants.\nReject some entries and try again.";

  // An added entry takes no number its participant already has, as the entry
  // header keeps them apart: two entries of one name and number could not be
  // told apart in any list.
  std::set<std::pair<int, int>> inPool;  // (participant, entry number)
  for (int e = 1; e <= s.NumEntries && e < static_cast<int>(s.Entries.size()); ++e)
    if (const int bettor = EntryBettor(s, e); bettor != 0)
      inPool.emplace(bettor, s.Entries[e].EntryNumber);
  std::set<std::pair<int, int>> added;  // a new participant as -1 - its place
  // Replace rows are skipped, since they reuse an entry that already holds its number.
  for (const PlannedRow& p : plan.rows) {
    if (p.replaces != 0) continue;
    const int number = s.ImportEntries.at(p.row->importEntry).EntryNumber;
    const std::string entry = "Name '" + p.bettorName + "', entry number " + std::to_string(number);
    std::string why;
    // Only a known participant can clash with the pool, because a new one has no entries yet.
    if (p.bettor != 0 && inPool.count({p.bettor, number}) != 0)
      why = entry + " already exists.\nMark the entry 'Replace' or 'Reject' and try again.";
    else if (!added.emplace(p.bettor != 0 ? p.bettor : -1 - p.newBettor, number).second)
      why = entry + " is brought in more than once.\nReject all but one of them and try again.";
    if (!why.empty()) {
      // p.row points into rows, so the pointer difference gives the row index.
      if (refusedRow) *refusedRow = static_cast<int>(p.row - rows.data());
      return why;
    }
  }
  return "";
}

void MarkImportParticipants(PoolState& s, const std::vector<ImportEntryRow>& rows) {
  // Every mark is cleared first, so a participant whose rows are all rejected ends unmarked.
  for (int i = 1; i <= s.NumImportBettors; ++i) s.ImportBettors[i].ImportMark = false;
  for (const ImportEntryRow& row : rows) {
    if (row.accept == kReject) continue;
    // The index is the import participant index set by ReadEntryHeader; indices outside the import
    // are ignored.
    const int b = s.ImportEntries.at(row.importEntry).BettorIndex;
    if (b >= 1 && b <= s.NumImportBettors) s.ImportBettors[b].ImportMark = true;
  }
}

int ApplyImportRows(PoolState& s, const std::vector<ImportEntryRow>& rows) {
  // Plans again from the same rows and pool, so it carries out exactly what CheckImportRows
  // allowed, provided nothing changed between the calls.
  const ImportPlan plan = PlanImportRows(s, rows);
  std::vector<int> newBettors;
  newBettors.reserve(plan.newBettors.size());
  // New participants are added before any entry, so newBettors[p.newBettor] holds a pool index
  // when their entries are stored.
  for (const std::string& name : plan.newBettors) newBettors.push_back(AddBettorByName(s, name));

  // The entries and the pick matrix grow once, for every appended entry.
  s.Entries.reserve(static_cast<size_t>(s.NumEntries) + plan.appended + 2);
  s.Picks.EnsureSize(s.NumGames + 1, s.NumEntries + plan.appended + 1);
  for (const PlannedRow& p : plan.rows) {
    int target = p.replaces;
    if (target == 0) {
      s.NumEntries = static_cast<int16_t>(s.NumEntries + 1);
      // Keeps the vector at least NumEntries + 2 long, so the new index is valid and slot 0 stays
      // unused.
      if (static_cast<int>(s.Entries.size()) < s.NumEntries + 2)
        s.Entries.resize(static_cast<size_t>(s.NumEntries) + 2);
      target = s.NumEntries;
      s.Entries[target] = EntryRecord{};
      // The identity is given to the freshly reset record before its participant and data are
      // filled in.
      GiveEntryIdentity(s, target);
      s.Entries[target].BettorIndex =
          static_cast<int16_t>(p.bettor != 0 ? p.bettor : newBettors[p.newBettor]);
      s.Entries[target].BettorName = p.bettorName;
    }
    StoreImportedEntry(s, *p.row, target);
  }
  // Marked changed even when no row was accepted.
  s.PoolChanged = true;
  // Counts replaced and appended entries together.
  return static_cast<int>(plan.rows.size());
}

}  // namespace qb
