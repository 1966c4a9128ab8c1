/*
 * Turns the open pool into the text of a pool file and saves it. PoolFileText writes the header,
 * parameters, round points, payouts and teams in both layouts; only the full layout adds the
 * second and third parameter records, the winners, the participants and each entry with its picks.
 * ReplaceDoubleQuotes runs before any text is built and turns double quotes in the pool's texts
 * into single quotes. SaveFile1N writes the new file beside the target, makes the backup if asked,
 * and only then moves the new file over the old one. WritePoolFileWithoutEntries replaces the
 * export file's contents in one step.
 */
#include "core/pool_file_writer.h"

#include <algorithm>

#include "core/file_replace.h"
#include "core/pool_file_fields.h"
#include "core/pool_file_format.h"
#include "core/prompts.h"
#include "core/regular_file.h"
#include "core/services.h"
#include "core/text_format.h"

namespace qb {
namespace fs = std::filesystem;

namespace {

// Each double quote becomes an apostrophe in place, so the text keeps its length.
void Unquote(std::string& text) { std::replace(text.begin(), text.end(), '"', '\''); }

// The counts written are clamped, so a negative NumSlots or NumGames writes no team records or no
// picks, and a count past the limit stops at the array's bound.
int SlotsToWrite(const PoolState& s) { return std::clamp<int>(s.NumSlots, 0, kMaxSlots); }
int GamesToWrite(const PoolState& s) { return std::clamp<int>(s.NumGames, 0, kMaxGames); }

// Shows the hourglass for the life of the object. The destructor restores the pointer on every way
// out of the scope, including early returns and exceptions.
class Hourglass {
 public:
  explicit Hourglass(PoolFileHost& host) : host_(host) { host_.ShowHourglass(); }
  ~Hourglass() { host_.RestorePointer(); }

 private:
  PoolFileHost& host_;
};

// True when the save is refused. Only 4 to 64 teams are accepted, so a NumTeams of 0 or 65 shows
// the message and sets DialogCancelled.
bool RefuseWithoutTeams(PoolState& s, PoolFileServices& svc) {
  if (s.Pool.NumTeams >= 4 && s.Pool.NumTeams <= 64) return false;
  svc.prompts.Beep();
  svc.prompts.Show(
      "Cannot save file without the number of teams set.\n\r"
      "Use the 'Pool Parameter' tool to set the number of teams.",
      MsgIcon::Exclamation);
  s.DialogCancelled = true;
  return true;
}

// Always returns false, so a caller can return its result directly as the result of the save.
bool ReportSaveFailure(PoolState& s, PoolFileServices& svc, const std::string& fileName,
                       const std::string& description) {
  svc.host.RestorePointer();
  svc.prompts.Beep();
  svc.prompts.Show("Unable to save file " + fileName + "\n\r\n" + description + "\n\r\n" +
                       kFileUnchangedText,
                   MsgIcon::Exclamation);
  s.DialogCancelled = true;
  return false;
}

// Empty names never match. Lexical normalisation matches "a/./b" with "a/b" without touching the
// disk. Otherwise fs::equivalent compares the files themselves, and any error, such as a missing
// file, counts as not the same.
bool SamePath(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (fs::path(a).lexically_normal() == fs::path(b).lexically_normal()) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::string PoolFileText(const PoolState& s, PoolFileLayout layout, const std::tm& now) {
  const bool full = layout == PoolFileLayout::Full;
  const PoolHeader& p = s.Pool;
  const int games = GamesToWrite(s);
  std::string out;
  // The reservation is an estimate: 4096 bytes for the fixed records, plus 3 bytes per pick and 64
  // per entry header in the full layout. For example, 100 entries with 63 games reserve 4096 + 100
  // × 253 = 29396 bytes.
  out.reserve(4096 + (full ? static_cast<size_t>(std::max<int>(s.NumEntries, 0)) * (games * 3 + 64)
                           : 0));
  FieldWriter w(out);

  w.Tag(kTagHeader).String(kProductTag);
  // The version string tells the reader which records follow: the full layout or the one without
  // entries.
  w.String(full ? kVersionFull : kVersionWithoutEntries).Date(now).EndLine();

  w.Tag(kTagParms).Integer(p.PoolId).String(p.PoolName).Integer(p.NumTeams);
  w.Money(p.CostPerEntry).Boolean(p.SeedOption).Single(p.SeedFactorAll);
  w.Boolean(p.TiebreakerUsed).String(p.TiebreakerType).Integer(p.PayoutRounding);
  w.String(p.ParmsFlag).Money(p.HoldbackAmt).Single(p.TiebreakerActual).Boolean(p.DualSided);
  w.Integer(p.SeedFormula).Boolean(p.MultiplyByRound).EndLine();

  if (full) {
    w.Tag(kTagParms2).String(p.PoolInstructions).String(p.DownloadSource);
    w.String(p.ReportFileName).EndLine();
    w.Tag(kTagParms3).Boolean(p.Parms3Flag).String(p.Parms3Text).Boolean(p.RoundByRound);
    w.Boolean(p.RePair).String(p.WebPoolName).String(p.Parms3Text2);
    for (int r = 1; r <= kMaxRounds; ++r) w.Single(p.SeedMethod[r]).Single(p.SeedFactor[r]);
    w.EndLoopLine();
  }

  w.Tag(kTagRPoint);
  for (int r = 1; r <= kMaxRounds; ++r) w.Single(p.RoundPoints[r]);
  w.EndLoopLine();

  w.Tag(kTagPayout);
  for (int i = 0; i <= kPayoutPlaces; ++i) w.Single(p.PayoutPct[i]).String(p.PayoutFlag[i]);
  w.EndLoopLine();

  for (int n = 1; n <= SlotsToWrite(s); ++n) {
    w.Tag(kTagTeam).Integer(n).String(s.Teams[n].Name).Integer(s.Teams[n].Seed).EndLine();
  }
  // The layout without entries ends after the team records.
  if (!full) return out;

  w.Tag(kTagWinner);
  for (int g = 1; g <= games; ++g) w.Integer(p.Results[g]);
  w.EndLoopLine();

  for (int b = 1; b <= s.NumBettors; ++b) {
    const BettorRecord& bettor = s.Bettors.at(static_cast<size_t>(b));
    // A participant with an empty name is left out of the file.
    if (bettor.Name.empty()) continue;
    w.Tag(kTagBettor).String(bettor.Name).String(bettor.Info).String(bettor.EMail);
    w.String(bettor.Phone).EndLine();
  }

  for (int e = 1; e <= s.NumEntries; ++e) {
    const EntryRecord& entry = s.Entries.at(static_cast<size_t>(e));
    // An entry whose BettorIndex is 0 is left out together with its picks. An index outside
    // 1..NumBettors falls back to the name kept in the entry. The reader looks the participant up
    // by this name, so the entry is joined to its participant again on the next open.
    if (entry.BettorIndex == 0) continue;
    const bool known = entry.BettorIndex > 0 && entry.BettorIndex <= s.NumBettors;
    const std::string& name =
        known ? s.Bettors.at(static_cast<size_t>(entry.BettorIndex)).Name : entry.BettorName;
    w.Tag(kTagEntHdr).String(name).Integer(entry.EntryNumber).Single(entry.Tiebreaker);
    w.Boolean(entry.Collected).EndLine();
    w.Tag(kTagEntPck);
    for (int g = 1; g <= games; ++g) w.Integer(s.Picks.at(g, e));
    w.EndLoopLine();
  }
  return out;
}

void ReplaceDoubleQuotes(PoolState& s, PoolFileLayout layout) {
  PoolHeader& p = s.Pool;
  Unquote(p.PoolName);
  Unquote(p.TiebreakerType);
  Unquote(p.ParmsFlag);
  for (std::string& flag : p.PayoutFlag) Unquote(flag);
  for (int n = 1; n <= SlotsToWrite(s); ++n) Unquote(s.Teams[n].Name);
  if (layout == PoolFileLayout::WithoutEntries) return;
  for (std::string* text : {&p.PoolInstructions, &p.DownloadSource, &p.ReportFileName,
                            &p.Parms3Text, &p.WebPoolName, &p.Parms3Text2})
    Unquote(*text);
  // The bound is also kept inside the vector. For example, a NumBettors of 10 with 6 elements
  // stops at index 5.
  const int bettors = std::min<int>(s.NumBettors, static_cast<int>(s.Bettors.size()) - 1);
  for (int b = 1; b <= bettors; ++b) {
    BettorRecord& bettor = s.Bettors[static_cast<size_t>(b)];
    if (bettor.Name.empty()) continue;
    for (std::string* text : {&bettor.Name, &bettor.Info, &bettor.EMail, &bettor.Phone})
      Unquote(*text);
  }
}

// The extension is compared in lower case. "pool.BKP" becomes "pool.BKP.bkp", while any other name
// has its extension replaced, as "pool.txt" becomes "pool.bkp".
fs::path BackupFileName(const fs::path& fileName) {
  fs::path backup = fileName;
  std::string ext = fileName.extension().string();
  ext = AsciiLower(ext);
  if (ext == ".bkp") {
    backup += ".bkp";  // never the file itself
  } else {
    backup.replace_extension(".bkp");
  }
  return backup;
}

// DialogCancelled ends true only when the backup failed and the user chose not to save anyway. For
// a regular file the backup is first tried as a second name of the file; the code goes on to copy
// the contents only when LinkBeside returns true.
void MakeAutoBackup(PoolState& s, const std::string& fileName, PoolFileServices& svc) {
  s.DialogCancelled = false;
  std::error_code ec;
  if (fs::is_regular_file(fileName, ec)) {
    // The save replaces the file by a new one, so the old one can simply keep
    // a second name: nothing is copied.
    if (!LinkBeside(FileBehind(fileName), BackupFileName(fileName))) return;
  }
  // Save As may name a pipe or a device: it is not read, the user is asked.
  std::string previous;
  ec = ReadRegularFile(fileName, previous);
  // A file that does not exist yet leaves nothing to keep, and the save goes on.
  if (ec == std::errc::no_such_file_or_directory) return;  // never saved: nothing to keep
  if (!ec) ec = ReplaceFileContents(BackupFileName(fileName), previous);
  if (!ec) return;
  svc.host.RestorePointer();
  svc.prompts.Beep();
  // The system's error number helps whoever looks it up; one of ours would not.
  const std::string number =
      ec.category() == std::generic_category() || ec.category() == std::system_category()
          ? std::to_string(ec.value()) + "  "
          : "";
  MsgAnswer answer = svc.prompts.Ask("Error in creating backup of current file.\n\r " + number +
                                         ec.message() + "\n\r\nSave file anyway?",
                                     MsgButtons::OKCancel, MsgIcon::Exclamation, 2);
  // Any answer but OK cancels the save.
  s.DialogCancelled = answer != MsgAnswer::OK;
}

bool SaveFile1N(PoolState& s, const std::string& fileName, bool makeBackup,
                PoolFileServices& svc) {
  if (RefuseWithoutTeams(s, svc)) return false;
  s.DialogCancelled = false;
  ReplaceDoubleQuotes(s, PoolFileLayout::Full);

  const fs::path file = FileBehind(fileName);
  fs::path written;
  {
    // The text is built and written to a new file beside the target while the hourglass shows; the
    // new file's name comes back in written.
    Hourglass hourglass(svc.host);
    std::string text;
    try {
      text = PoolFileText(s, PoolFileLayout::Full, svc.clock.Now());
    } catch (const std::exception& e) {
      return ReportSaveFailure(s, svc, fileName, e.what());
    }
    if (std::error_code ec = WriteFileBeside(file, text, written))
      return ReportSaveFailure(s, svc, fileName, ec.message());
  }
  // The new file is complete before the old one is touched.
  if (makeBackup) {
    MakeAutoBackup(s, fileName, svc);
    if (s.DialogCancelled) {
      // The new file is dropped, so the old one stays exactly as it was.
      DropWritten(written);
      return false;
    }
  }
  // The old file is replaced only at this step.
  if (std::error_code ec = MoveOver(written, file))
    return ReportSaveFailure(s, svc, fileName, ec.message());

  if (!s.PoolFilePath.empty()) svc.host.AddMRU(s.PoolFilePath);
  s.SoundPlayed = 0;
  svc.host.PlaySoundEffect("camera");
  // A copy under another name leaves the open pool's own file unsaved.
  if (SamePath(fileName, s.PoolFilePath)) s.PoolChanged = false;
  return true;
}

bool WritePoolFileWithoutEntries(PoolState& s, const std::string& exportFileName,
                                 PoolFileServices& svc) {
  if (RefuseWithoutTeams(s, svc)) return false;
  s.DialogCancelled = false;
  ReplaceDoubleQuotes(s, PoolFileLayout::WithoutEntries);
  Hourglass hourglass(svc.host);
  std::string text = PoolFileText(s, PoolFileLayout::WithoutEntries, svc.clock.Now());
  // The export writes straight over the named file. No backup is made, and PoolChanged is left as
  // it was.
  if (std::error_code ec = ReplaceFileContents(exportFileName, text))
    return ReportSaveFailure(s, svc, exportFileName, ec.message());
  return true;
}

}  // namespace qb
