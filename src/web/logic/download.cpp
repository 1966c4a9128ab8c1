#include "web/logic/download.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/bracket.h"
#include "core/pool_file_fields.h"
#include "core/pool_file_format.h"
#include "core/scoring.h"
#include "core/text_format.h"

namespace qb {

namespace {

bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

std::string NulInLineText(const std::string& first) {
  return "Null character in the line of '" + ShortForMessage(first) + "'";
}

// Whether a header line that met a NUL is the list's header damaged: each
// NUL stands beside its characters or in place of one, as a damaged block of
// the disk leaves it.
bool IsDamagedHeader(std::string_view line) {
  const std::string_view want = kDownloadListHeader;
  // reach[j]: the line so far can be want's first j characters.
  std::vector<char> reach(want.size() + 1, 0), next(want.size() + 1, 0);
  reach[0] = 1;
  for (const char c : line) {
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (size_t j = 0; j <= want.size(); ++j) {
      if (!reach[j]) continue;
      if (c == '\0') next[j] = 1;
      if (j < want.size() && (c == '\0' || c == want[j])) next[j + 1] = 1;
      any = true;
    }
    if (!any) return false;
    reach.swap(next);
  }
  return reach[want.size()] != 0;
}

}  // namespace

DownloadList ReadDownloadList(std::string_view bytes) {
  DownloadList list;
  FieldReader r(bytes);
  std::string_view field;
  if (!r.Next(field)) return list;
  r.Unread();
  const std::string header = r.ReadString();
  const bool damaged = r.MetNul();
  // The list's own header with a NUL in its line: the file is there, but damaged.
  if (damaged ? !IsDamagedHeader(header) : header != kDownloadListHeader) return list;
  list.headerFound = true;
  if (damaged) {
    list.readError = NulInLineText(kDownloadListHeader);
    list.readErrorNumber = 5;
    return list;
  }
  while (r.Next(field)) {
    r.Unread();
    r.ForgetNul();
    DownloadChoice c;
    c.description = r.ReadString();
    if (!r.Next(field)) {
      list.readError = kInputPastEnd;
      list.readErrorNumber = 62;
      break;
    }
    r.Unread();
    c.address = r.ReadString();
    // The pool keeps the description as its source, and a pool file holds
    // no NUL.
    if (r.MetNul()) {
      list.readError = NulInLineText(c.description);
      list.readErrorNumber = 5;
      break;
    }
    // The fetch escapes a control character that the log shows as it is (a
    // line break, a tab): the address fetched would not be the one read.
    if (HoldsControlCharacter(c.address)) {
      list.readError =
          "Control character in the address of '" + ShortForMessage(c.description) + "'";
      list.readErrorNumber = 5;
      break;
    }
    list.choices.push_back(std::move(c));
  }
  return list;
}

DownloadTimeout NormalizeDownloadTimeout(const std::string& text) {
  const double value = BoxNumber(text);
  if (!(value >= 10)) return {"10", 10};
  if (value > 600) return {"600", 600};
  return {text, static_cast<int>(std::nearbyint(value))};
}

std::string DownloadLogText(TransferState state) {
  switch (state) {
    case TransferState::ResolvingHost: return "Resolving host...";
    case TransferState::HostResolved: return "Host resolved.\r\n";
    case TransferState::Connecting: return "Connecting...";
    case TransferState::Connected: return "Connected.\r\n";
    case TransferState::Requesting: return "Requesting...";
    case TransferState::RequestSent: return "Request sent.\r\n";
    case TransferState::ReceivingResponse: return "Receiving response...";
    case TransferState::ResponseReceived: return "Response received.\r\n";
    case TransferState::Disconnecting: return "Disconnecting...";
    case TransferState::Disconnected: return "Disconnected.\r\n";
    case TransferState::Error: return "\r\nError occurred!\r\n";
    case TransferState::ResponseCompleted: return "Response completed.\r\n";
  }
  return {};
}

namespace {

// A number with one leading blank when it is not negative.
std::string Blanked(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// The team count the file's parameter record names; 0 when it has none that
// reads as a count. The records are read as they stand in any pool file.
int FileTeamCount(std::string_view bytes) {
  FieldReader r(bytes);
  std::string_view field;
  while (r.Next(field)) {
    if (field != kTagParms) continue;
    std::string_view id, name, teams;
    if (!r.Next(id) || !r.Next(name) || !r.Next(teams)) return 0;
    try {
      return ParseInteger(teams);
    } catch (const FieldError&) {
      return 0;
    }
  }
  return 0;
}

// Why a file cannot serve the pool, when the bracket it holds is of another
// size: in the words of the lines of teams that differ.
std::string SizeMismatchLine(std::string_view bytes, const PoolState& pool) {
  const int theirs = FileTeamCount(bytes);
  if (theirs <= 0 || theirs == pool.Pool.NumTeams) return {};
  return "\r\nMismatch on bracket size:  Results file has " + std::to_string(theirs) +
         " teams vs. " + std::to_string(pool.Pool.NumTeams) + " teams in your file.";
}

}  // namespace

DownloadedResults ReadDownloadedResults(std::string_view bytes, const PoolState& pool,
                                        bool compare) {
  DownloadedResults out;
  const int slots = std::clamp<int>(pool.NumSlots, 0, kMaxSlots);
  const int games = std::clamp<int>(pool.NumGames, 0, kMaxGames);
  out.numGames = games;
  std::array<TeamRecord, kMaxSlots + 1> teams{};
  std::array<int16_t, kMaxGames + 1> winners{};
  bool hasWinners = false;

  FieldReader r(bytes);
  std::string_view field;
  std::string tag;
  try {
    while (r.Next(field)) {
      if (field == kTagTeam) {
        tag = field;
        ++out.recordCount;
        const int16_t n = r.ReadInteger();
        if (n < 0 || n > slots) throw FieldError(kSubscriptOutOfRange);
        teams[n].Number = n;
        teams[n].Name = r.ReadString();
        teams[n].Seed = r.ReadInteger();
      } else if (field == kTagWinner) {
        tag = field;
        ++out.recordCount;
        for (int g = 1; g <= games; ++g) {
          const int16_t w = r.ReadInteger();
          // A winner outside the bracket would be scored as a team that is not there.
          if (w < 0 || w > slots) throw FieldError(kSubscriptOutOfRange);
          winners[g] = w;
        }
        hasWinners = true;
      }
    }
  } catch (const FieldError& e) {
    out.readError = true;
    out.errorTag = tag;
    out.errorDescription = e.what();
    out.sizeMismatchLine = SizeMismatchLine(bytes, pool);
    return out;
  }

  if (compare) {
    for (int n = 1; n <= slots; ++n) {
      const TeamRecord& mine = pool.Teams[n];
      const TeamRecord& theirs = teams[n];
      if (theirs.Name == mine.Name && theirs.Seed == mine.Seed) continue;
      out.mismatchLines.push_back("\r\nMismatch on team " + Blanked(n) +
                                  ":  Results file has '" + theirs.Name + " " +
                                  Blanked(theirs.Seed) + "' vs. '" + mine.Name + " " +
                                  Blanked(mine.Seed) + "' in your file.");
    }
    if (!out.mismatchLines.empty()) out.sizeMismatchLine = SizeMismatchLine(bytes, pool);
  }
  out.hasWinners = hasWinners;
  out.winners = winners;
  return out;
}

std::string DownloadReadErrorMessage(const DownloadedResults& r) {
  return "Error in processing the " + r.errorTag + " record.  Count = " + Blanked(r.recordCount) +
         "\n\n\r" + r.errorDescription + "\n\n\r" +
         "File cannot be used.  See the Help system for Tech Support information.";
}

void MergeDownloadedResults(PoolState& pool, const DownloadedResults& r) {
  for (int g = 1; g <= r.numGames && g <= kMaxGames; ++g) pool.Pool.Results[g] = r.winners[g];
  ResetTeamAdvance(pool);
  ScoreAllEntries(pool);  // every list of entries shows the points as they now stand
}

}  // namespace qb
