/*
 * Reads participants from a pool file or a comma-delimited list into the pool's one-based import
 * work copy, ImportBettors. It then builds one grid row per imported participant, matched by exact
 * name against the pool's participants. For a matched participant, e-mail, phone and info each get
 * a mark from comparing the two values, and the row's action follows from those marks; clicks flip
 * marks and actions. ApplyBettorRows finally adds new participants under a name that stores
 * distinctly, and copies the marked fields onto matched ones. CSV bytes are first turned into
 * UTF-8 from UTF-16, UTF-8 or Windows-1252.
 */
#include "entries/logic/bettor_import.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "core/cp1252.h"
#include "core/pool_file_format.h"
#include "core/prompts.h"
#include "core/regular_file.h"
#include "entries/logic/participants.h"

namespace qb {

namespace {

// The participant counts are int16_t, so 32767 is the most that either list holds.
constexpr int kMaxImportBettors = std::numeric_limits<int16_t>::max();

// Appends one participant to ImportBettors; false when the list is full.
bool AppendImportBettor(PoolState& s, BettorRecord b) {
  // Index 0 is never filled: the list is one-based, so the vector is grown to at least
  // NumImportBettors + 1 records.
  if (s.NumImportBettors >= kMaxImportBettors) return false;
  s.NumImportBettors = static_cast<int16_t>(s.NumImportBettors + 1);
  if (static_cast<int>(s.ImportBettors.size()) < s.NumImportBettors + 1)
    s.ImportBettors.resize(static_cast<size_t>(s.NumImportBettors) + 1);
  s.ImportBettors[s.NumImportBettors] = std::move(b);
  return true;
}

// Strips spaces and tabs at both ends; a text made only of those becomes empty.
std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Maps a BettorField to its member; any value other than kEMail and kPhone, including ones out of
// range, gives Info.
const std::string& ImportField(const BettorRecord& b, int field) {
  switch (field) {
    case kEMail:
      return b.EMail;
    case kPhone:
      return b.Phone;
    default:
      return b.Info;
  }
}

std::string& PoolField(BettorRecord& b, int field) {
  // The field mapping is kept in one place; b is non-const, so writing through the result writes
  // b's own member.
  return const_cast<std::string&>(ImportField(b, field));
}

// An imported value that is empty or equal to the pool's gives "*", meaning nothing to take;
// otherwise "ND" when the pool field is empty and "Y" when the value would overwrite it. For
// example, an imported phone "555" gives "ND" against "" and "Y" against "123".
std::string MarkFor(const PoolState& s, const BettorImportRow& row, int field) {
  const std::string& imported = ImportField(s.ImportBettors.at(row.importIndex), field);
  const std::string& current = ImportField(s.Bettors.at(row.poolIndex), field);
  if (!imported.empty() && imported != current) return current.empty() ? "ND" : "Y";
  return "*";
}

// Any "Y" makes the row Overlay; otherwise any "ND" makes it New Data; otherwise the caller's
// fallback applies: No change on first comparison, New Data on re-accepting, Keep current after a
// mark click.
void ActionFromMarks(BettorImportRow& row, const char* otherwise) {
  bool anyY = false, anyND = false;
  for (const auto& m : row.marks) {
    anyY |= m == "Y";
    anyND |= m == "ND";
  }
  row.action = anyY ? kOverlay : anyND ? kNewData : otherwise;
}

// Every name the pool's participants hold, with the first index of each.
std::unordered_map<std::string, int> PoolBettorsByName(const PoolState& s) {
  std::unordered_map<std::string, int> byName;
  byName.reserve(static_cast<size_t>(std::max<int>(s.NumBettors, 0)));
  // try_emplace keeps the first index when two pool participants share a name.
  for (int j = 1; j <= s.NumBettors; ++j) byName.try_emplace(s.Bettors.at(j).Name, j);
  return byName;
}

// Checks UTF-8 structure: the lead byte gives the count of continuation bytes, and each of those
// must be 10xxxxxx. Lead bytes C0 and C1 are refused. An empty text passes.
bool IsUtf8(std::string_view t) {
  size_t i = 0;
  while (i < t.size()) {
    const auto c = static_cast<unsigned char>(t[i]);
    int follow = c < 0x80           ? 0
                 : (c >> 5) == 0x6  ? 1
                 : (c >> 4) == 0xE  ? 2
                 : (c >> 3) == 0x1E ? 3
                                    : -1;
    if (follow < 0 || (follow == 1 && c < 0xC2)) return false;
    // A lead byte whose continuation bytes would run past the end.
    if (i + follow >= t.size() && follow > 0) return false;  // cut short at the end
    for (int k = 1; k <= follow; ++k)
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
    i += follow + 1;
  }
  return true;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Encodes one code point. For example, U+00E9 needs one continuation byte: 0xC0 | (0xE9 >> 6) =
// 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};  // by the bytes that follow
  const int follow = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  out += static_cast<char>(kLead[follow] | (c >> (6 * follow)));
  for (int k = follow - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
}

// A surrogate without its pair and an odd last byte are no characters: each
// becomes U+FFFD, which no pool file holds, so the import refuses the
// participant whose text it lands in rather than lose the fault.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  // Reads one 16-bit unit starting at byte i, in the given byte order; callers keep i + 1 in
  // range.
  auto unit = [&](size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (isHigh(c) && i + 3 < bytes.size() && isLow(unit(i + 2))) {
      // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the low
      // unit is consumed with it.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (isHigh(c) || isLow(c)) {
      c = kReplacementCharacter;
    }
    AppendUtf8(out, c);
  }
  // An odd trailing byte.
  if (i < bytes.size()) AppendUtf8(out, kReplacementCharacter);
  return out;
}

enum class Utf16Order { None, LittleEndian, BigEndian };

// UTF-16 text saved without its byte order mark: each character below U+0100
// (Western letters and digits, commas, line ends) holds a zero byte, always
// the same one of its pair; no other text holds many NULs. One zero byte
// alone tells nothing, unless it is the whole text's one character: a short
// line with a stray NUL ("Zed\0") is no UTF-16.
Utf16Order Utf16WithoutMark(std::string_view bytes) {
  // Fewer than two bytes, or no zero byte at all, is never taken as UTF-16.
  if (bytes.size() < 2 || std::memchr(bytes.data(), 0, bytes.size()) == nullptr)
    return Utf16Order::None;
  size_t zeroFirst = 0, zeroSecond = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    zeroFirst += bytes[i] == '\0';
    zeroSecond += bytes[i + 1] == '\0';
  }
  const size_t pairs = bytes.size() / 2;
  auto zeroHalf = [pairs](size_t zeros, size_t other) {
    // A side is the zero half when at least a quarter of the pairs have a zero there, the other
    // side has at most an eighth as many, and there are two or more zeros or every pair has one.
    // For example, "A\0B\0" has zeroSecond 2 and zeroFirst 0, so it is little-endian; "Zed\0" has
    // one zero in two pairs, so it is neither.
    return zeros * 4 >= pairs && other * 8 <= zeros && (zeros >= 2 || zeros == pairs);
  };
  // Little-endian puts the low byte first, so Latin text has its zero in the second byte of each
  // pair.
  if (zeroHalf(zeroSecond, zeroFirst)) return Utf16Order::LittleEndian;
  if (zeroHalf(zeroFirst, zeroSecond)) return Utf16Order::BigEndian;
  return Utf16Order::None;
}

}  // namespace

// The UTF-16 checks must come before the UTF-8 check, because Latin UTF-16 text is also valid
// UTF-8: a NUL is plain ASCII to IsUtf8.
std::string CsvTextAsUtf8(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
  switch (Utf16WithoutMark(bytes)) {
    case Utf16Order::LittleEndian: return Utf16ToUtf8(bytes, false);
    case Utf16Order::BigEndian: return Utf16ToUtf8(bytes, true);
    case Utf16Order::None: break;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return IsUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

// A field is pushed before the end of the line is checked, so an empty line gives one empty field
// and a trailing comma gives a last empty field. For example, a, "b,c" , gives "a", "b,c" and "".
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  size_t i = 0;
  const size_t n = line.size();
  while (true) {
    std::string field;
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A quote without a closing quote takes the rest of the line.
    if (i < n && line[i] == '"') {
      ++i;
      while (i < n) {
        if (line[i] == '"') {
          if (i + 1 < n && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // Anything between the closing quote and the comma is dropped.
      while (i < n && line[i] != ',') ++i;
    } else {
      size_t start = i;
      while (i < n && line[i] != ',') ++i;
      field = TrimBlanks(line.substr(start, i - start));
    }
    fields.push_back(field);
    if (i >= n) break;
    ++i;  // the comma
  }
  return fields;
}

// Resizing to four drops any fields past the fourth and leaves missing ones empty. When
// ImportBettors is full, reading stops and returns the count so far.
int ReadCsvBettors(std::istream& in, PoolState& s) {
  int read = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Files from other systems end lines with CR LF, or CR alone.
    size_t start = 0;
    while (start <= line.size()) {
      // Each CR splits the line. For example, "a\r" left by a CR LF line end gives "a" and then an
      // empty part, which the blank check skips.
      size_t cr = line.find('\r', start);
      std::string part =
          line.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
      std::vector<std::string> f = SplitCsvLine(part);
      f.resize(4);
      // A quoted name of blanks alone would list as an empty line.
      if (!IsBlankText(f[0])) {
        BettorRecord b;
        b.Name = f[0];
        b.EMail = f[1];
        b.Phone = f[2];
        b.Info = f[3];
        b.ImportMark = true;
        if (!AppendImportBettor(s, std::move(b))) return read;
        ++read;
      }
      if (cr == std::string::npos) break;
      start = cr + 1;
    }
  }
  return read;
}

bool ReadImportFileBytes(const std::string& path, bool poolFile, std::string& bytes,
                         std::string& error) {
  // Only a regular file: a pipe would keep the window waiting for good.
  const std::error_code ec =
      ReadRegularFile(path, bytes, poolFile ? kMaxPoolFileBytes : kMaxParticipantListBytes);
  if (!ec) return true;
  // Only a file that is too large, or a lack of memory, gets the size wording; any other failure
  // reports the system's message for the code.
  if (ec == std::errc::file_too_large || ec == std::errc::not_enough_memory)
    error = FileReadFailureText(path, ec, poolFile ? kPoolFileKind : "a participant list");
  else
    error = ec.message();
  return false;
}

std::string UnableToReadImportText(const std::string& name, const std::string& reason) {
  return "Unable to read file " + name + "\n\n" + reason;
}

// Fields before the header tag are skipped; with no tag the reader is left at the end and found
// stays false.
ImportFileHeader ReadImportHeader(FieldReader& r) {
  ImportFileHeader h;
  std::string_view field;
  bool tag = false;
  while (!tag && r.Next(field)) tag = field == kTagHeader;
  if (!tag) return h;
  try {
    h.product = r.ReadString();
    h.version = r.ReadString();
    r.ReadRaw();  // the date of the save
  } catch (const FieldError&) {
    return h;  // a header cut short is no header
  }
  h.found = true;
  return h;
}

bool IsImportVersion(const std::string& version) {
  return version == kVersionWithoutEntries || version == kVersion2000 || version == kVersionFull;
}

// Checks the name, e-mail, phone and info of each imported participant, in that order, and reports
// only the first fault found. The loop also stops at the end of the vector.
std::string UnstorableImportText(const PoolState& s) {
  for (int i = 1; i <= s.NumImportBettors && i < static_cast<int>(s.ImportBettors.size()); ++i) {
    const BettorRecord& b = s.ImportBettors[i];
    for (const std::string* text : {&b.Name, &b.EMail, &b.Phone, &b.Info}) {
      std::string what;
      if (text->find('\0') != std::string::npos) {
        // No text file holds one: the pool file would read back damaged.
        what = "a null character";
      } else if (const std::string ch = FirstCharacterOutsideCp1252(*text); !ch.empty()) {
        what = "the character \"" + ch + "\"";
      } else {
        continue;
      }
      return "The participant \"" + ShortForMessage(b.Name) + "\" holds " + what +
             ", which a pool file cannot hold.\nNothing will be imported.";
    }
  }
  return "";
}

// Leaves the count at zero and the vector holding two default records.
void ClearImportBettors(PoolState& s) {
  s.NumImportBettors = 0;
  s.ImportBettorsBase = 0;
  s.ImportBettors.assign(2, BettorRecord{});
}

// Records are gathered into a local list first, so a file whose participants would overflow
// ImportBettors adds none of them.
bool ReadPoolFileBettors(std::string_view bytes, PoolState& s, Prompts& prompts) {
  FieldReader r(bytes);
  const ImportFileHeader h = ReadImportHeader(r);
  if (!h.found || h.product != kProductTag) {
    prompts.Beep();
    prompts.Show("File is not a Quorvel Brakkon file.\nNothing will be imported.",
                 MsgIcon::Exclamation);
    return false;
  }
  if (!IsImportVersion(h.version)) {
    prompts.Beep();
    MsgAnswer a = prompts.Ask(
        "File created from later version of Quorvel Brakkon!\n"
        "You may experience problems loading the file!\n"
        "If it is a file from an earlier version of Quorvel Brakkon, \n"
        "try opening it as the main pool file then saving it.\n"
        "Do you wish to continue?",
        MsgButtons::YesNo, MsgIcon::Exclamation, 2);
    // Only Yes goes on.
    if (a != MsgAnswer::Yes) return false;
  }
  // A record that cannot be read ends the read; those read before it are offered.
  std::vector<BettorRecord> read;
  std::string_view field;
  while (r.Next(field)) {
    if (field != kTagBettor) continue;
    BettorRecord b;
    try {
      b.Name = r.ReadString();
      // The pool file stores info before e-mail and phone.
      b.Info = r.ReadString();
      b.EMail = r.ReadString();
      b.Phone = r.ReadString();
    } catch (const FieldError& e) {
      prompts.Beep();
      prompts.Show("Error in processing the " + std::string(kTagBettor) + " record.\n\n" +
                       e.what(),
                   MsgIcon::Exclamation);
      break;
    }
    if (b.Name.empty()) continue;  // never written for a live participant
    b.ImportMark = true;
    read.push_back(std::move(b));
  }
  // Counts what is already in ImportBettors, so a second file cannot push the total past the
  // limit.
  if (s.NumImportBettors + read.size() > static_cast<size_t>(kMaxImportBettors)) {
    prompts.Beep();
    prompts.Show("The file holds " + std::string(TooManyRecords("participants").what()) +
                     ", more than a pool can hold.\nNothing will be imported.",
                 MsgIcon::Exclamation);
    return false;
  }
  for (BettorRecord& b : read) AppendImportBettor(s, std::move(b));
  return true;
}

// Unmatched rows (poolIndex 0) keep their marks and action. A field of 0 or more refreshes only
// that mark; a field below 0 redoes all three and resets the action, to No change when nothing
// differs.
void CompareBettorRow(const PoolState& s, BettorImportRow& row, int field) {
  if (row.poolIndex < 1) return;
  if (field >= 0) {
    row.marks[field] = MarkFor(s, row, field);
    return;
  }
  for (int f = 0; f < 3; ++f) row.marks[f] = MarkFor(s, row, f);
  ActionFromMarks(row, kNoChange);
}

std::vector<BettorImportRow> FillBettorRows(const PoolState& s) {
  std::vector<BettorImportRow> rows;
  const std::unordered_map<std::string, int> pool = PoolBettorsByName(s);
  for (int i = 1; i <= s.NumImportBettors; ++i) {
    const BettorRecord& b = s.ImportBettors.at(i);
    // Only records marked for import get a row.
    if (!b.ImportMark) continue;
    BettorImportRow row;
    row.name = b.Name;
    row.importIndex = i;
    if (auto found = pool.find(b.Name); found != pool.end()) row.poolIndex = found->second;
    if (row.poolIndex == 0) {
      row.action = kAddAsNew;
    } else {
      CompareBettorRow(s, row, -1);
      // A matched participant with nothing new is left out of the grid.
      if (row.action == kNoChange) continue;
    }
    rows.push_back(row);
  }
  return rows;
}

// Toggles a matched row between taking data and Keep current. Moving to Keep current turns every Y
// or ND into N; moving back recomputes all marks and falls back to New Data when none differs.
// Rows with any other action, such as Add as new, are left as they are.
void ClickBettorAction(const PoolState& s, BettorImportRow& row) {
  if (row.poolIndex < 1) return;
  if (row.action == kOverlay || row.action == kNewData) {
    row.action = kKeepCurrent;
    for (auto& m : row.marks)
      if (m == "Y" || m == "ND") m = "N";
  } else if (row.action == kKeepCurrent) {
    for (int f = 0; f < 3; ++f) row.marks[f] = MarkFor(s, row, f);
    ActionFromMarks(row, kNewData);
  }
}

// Y or ND flips to N, N is recomputed from the data, and "*" stays; the action then follows the
// marks, becoming Keep current when none is Y or ND.
void ClickBettorMark(const PoolState& s, BettorImportRow& row, int field) {
  if (row.poolIndex < 1 || field < 0 || field > 2) return;
  std::string& m = row.marks[field];
  if (m == "Y" || m == "ND")
    m = "N";
  else if (m == "N")
    m = MarkFor(s, row, field);
  ActionFromMarks(row, kKeepCurrent);
}

std::string CheckBettorRows(const PoolState& s, const std::vector<BettorImportRow>& rows) {
  int added = 0;
  for (const BettorImportRow& row : rows)
    if (row.action == kAddAsNew) ++added;
  // For example, 32760 participants plus 8 rows to add gives 32768, more than 32767, so the import
  // is refused.
  if (s.NumBettors + added > kMaxImportBettors)
    return "The pool cannot hold more than " + std::to_string(kMaxImportBettors) +
           " participants.\nNothing will be imported.";
  return "";
}

int ApplyBettorRows(PoolState& s, const std::vector<BettorImportRow>& rows) {
  int applied = 0;
  // Names as the file stores them: two that store alike would merge on reopening.
  std::unordered_map<std::string, int> taken;
  // Holds the first index for each stored form of the existing participants' names.
  for (int j = 1; j <= s.NumBettors; ++j) taken.try_emplace(StoredName(s.Bettors[j].Name), j);
  for (const BettorImportRow& row : rows) {
    // Rows that point outside the import list are passed over.
    if (row.importIndex < 1 || row.importIndex > s.NumImportBettors) continue;
    BettorRecord& imported = s.ImportBettors[row.importIndex];
    if (row.action == kAddAsNew) {
      std::string name = imported.Name;
      while (taken.count(StoredName(name))) name += "*";
      s.NumBettors = static_cast<int16_t>(s.NumBettors + 1);
      s.Bettors.resize(static_cast<size_t>(s.NumBettors) + 2);
      // Recorded at once, so two imports of the same name also get distinct names.
      taken.emplace(StoredName(name), s.NumBettors);
      BettorRecord& b = s.Bettors[s.NumBettors];
      b = BettorRecord{};
      b.Name = name;
      b.EMail = imported.EMail;
      b.Phone = imported.Phone;
      b.Info = imported.Info;
      imported.Name = name;  // the entry import finds it under this name
      ++applied;
    } else if ((row.action == kOverlay || row.action == kNewData) && row.poolIndex >= 1 &&
               row.poolIndex <= s.NumBettors) {
      for (int f = 0; f < 3; ++f) {
        // Only fields marked Y or ND are copied; N and "*" leave the pool's value.
        if (row.marks[f] == "Y" || row.marks[f] == "ND")
          PoolField(s.Bettors[row.poolIndex], f) = ImportField(imported, f);
      }
      ++applied;
    }
  }
  // Set even when no row was applied.
  s.PoolChanged = true;
  return applied;
}

}  // namespace qb
