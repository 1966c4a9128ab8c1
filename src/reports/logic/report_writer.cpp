/*
 * Turns a report grid into report lines in one of three forms: printed pages, email text or web
 * HTML. ReportRun writes the pool heading, then the column headings taken from the grid's first
 * rows, then each data row, all through one TabWriter whose sink counts lines and flags those of
 * the pool heading. In the text forms, per-kind tables of (tab, grid column) pairs place the cells
 * after CutCell fits each text to its fixed room. WriteReport streams the lines with no page
 * breaks. LayOutPrintedReport gathers them into pages, and before each row or entry block asks
 * whether a new page with a fresh heading should start. Both set the needsNewPage and newPage
 * hooks before Run, which calls them only in print mode.
 */
#include "reports/logic/report_writer.h"

#include <algorithm>
#include <utility>

#include "core/payout.h"
#include "core/prompts.h"
#include "core/text_format.h"
#include "reports/logic/report_format.h"

namespace qb {

namespace {

// Items of a line: (column tab, grid column).
using Items = std::vector<std::pair<int, int>>;

// The rankings line skips grid columns 8 and 9 and reaches column 21, which the 24 columns that
// Cells always makes keep in range.
const Items kRankingsItems = {{4, 0},    {25, 1},   {34, 2},   {39, 3},   {44, 4},
                              {49, 5},   {58, 6},   {63, 7},   {83, 10},  {90, 11},
                              {96, 12},  {103, 13}, {109, 14}, {116, 15}, {122, 16},
                              {129, 17}, {135, 18}, {142, 19}, {148, 20}, {155, 21}};
const Items kWinningsItems = {{4, 0}, {36, 1}, {48, 2}, {60, 3}, {72, 4}, {84, 5}, {96, 6}};
const Items kPossibilitiesItems = {{4, 0},  {36, 1}, {48, 2}, {54, 3},
                                   {60, 4}, {66, 5}, {72, 6}, {78, 7}};
const Items kPoolAnalysisItems = {{4, 0},   {9, 1},   {35, 2},   {43, 3},   {49, 4},   {55, 5},
                                  {61, 6},  {67, 7},  {73, 8},   {79, 9},   {85, 10},  {91, 11},
                                  {97, 12}, {103, 13}, {109, 14}, {115, 15}, {121, 16}};
// The first pool analysis heading line takes every other grid column (3, 5 … 15) from grid row 1,
// twelve places apart: one heading text over each pair of data columns of the second line.
const Items kPoolAnalysisHeading1 = {{4, 0},  {9, 1},  {35, 2},  {45, 3},   {57, 5},
                                     {69, 7}, {81, 9}, {93, 11}, {105, 13}, {117, 15}};
const Items kPoolAnalysisHeading2 = {{4, 0},   {9, 1},   {35, 2},   {46, 3},   {52, 4},   {58, 5},
                                     {64, 6},  {70, 7},  {77, 8},   {83, 9},   {89, 10},  {95, 11},
                                     {101, 12}, {107, 13}, {113, 14}, {119, 15}, {125, 16}};
// The data tabs sit eight places apart for grid columns 0 to 4; the three heading tables below
// place grid rows 0, 1 and 2 of the upset grid.
const Items kUpsetItems = {{4, 0}, {12, 1}, {20, 2}, {28, 3}, {36, 4}};
const Items kUpsetHeading0 = {{16, 1}};
const Items kUpsetHeading1 = {{15, 1}, {31, 3}};
const Items kUpsetHeading2 = {{5, 0}, {13, 1}, {24, 2}, {29, 3}, {40, 4}};
// Grid column 0 is left out of the listing; the amount in column 5 ends the line at tab 105.
const Items kParticipantItems = {{4, 1}, {35, 2}, {65, 3}, {95, 4}, {105, 5}};

// Both the first piece of an entry's picks and each continuation line start at this tab, in every
// mode.
constexpr int kPicksTab = 40;
// Scenario texts wider than this print on further lines: a long list of tied
// pool winners would otherwise run off the page.
constexpr int kScenarioPrintWidth = 120;
constexpr const char* kHeaderColor = "#C6EF8C";
constexpr const char* kDataColor = "FFFF9C";

// The texts a cut keeps.
std::string Last(const std::string& t, size_t n) { return RightChars(t, n); }
std::string First(const std::string& t, size_t n) { return LeftChars(t, n); }

// Fits a cell to its fixed room. First keeps the leading characters (names), Last the trailing
// ones, so a long number keeps its low digits. For example, a 13-character winnings amount keeps
// its last 11, and an 8-character text in rankings column 12 keeps its last 7.
std::string CutCell(ReportKind kind, int c, const std::string& t) {
  const size_t len = CharCount(t);
  switch (kind) {
    case ReportKind::CurrentRankings:
      if (c == 0 || c == 7) return First(t, 20);
      if ((c == 1 || c == 5) && len > 9) return Last(t, 9);
      // Rankings columns 10 to 21 alternate: even ones get seven places, odd ones six.
      if (c >= 10 && c <= 21) {
        if (c % 2 == 0 && len >= 8) return Last(t, 7);
        if (c % 2 == 1 && len >= 7) return Last(t, 6);
      }
      return t;
    case ReportKind::FinalWinnings:
      if (c == 0) return First(t, 30);
      return len > 10 ? Last(t, 11) : t;
    case ReportKind::ScenarioWinners:
      return t;
    case ReportKind::WinningPossibilities:
      return c == 0 ? First(t, 30) : t;
    case ReportKind::PoolAnalysis:
      if (c == 0) return PadText(t, 4);
      if (c == 1) return First(t, 25);
      if (c >= 2 && c <= 16) return PadText(t, 5);
      return t;
    case ReportKind::UpsetAnalysis:
      return c <= 4 ? PadText(t, 6) : t;
    case ReportKind::ParticipantListing:
      if (c >= 1 && c <= 3) return First(t, 30);
      if (c == 4) return PadText(t, 5);
      // The amount owed ends the line: one too long for its five places is
      // printed whole, never as its last digits.
      if (c == 5) return CharCount(Trim(t)) > 5 ? Trim(t) : PadText(t, 5);
      return t;
    case ReportKind::EntryPicksSummary:
      return c == 1 ? First(t, 28) : t;
  }
  return t;
}

// Rows above this one hold the column headings, which TextColumnHeadings and WebColumnHeadings
// write instead of the data rows.
int FirstDataRow(ReportKind kind) {
  switch (kind) {
    case ReportKind::CurrentRankings: return 2;
    case ReportKind::PoolAnalysis:
    case ReportKind::UpsetAnalysis: return 3;
    default: return 1;
  }
}

// Scenario winners and entry picks have layouts of their own in DataRow and get the empty table
// here.
const Items& DataItems(ReportKind kind) {
  static const Items none;
  switch (kind) {
    case ReportKind::CurrentRankings: return kRankingsItems;
    case ReportKind::FinalWinnings: return kWinningsItems;
    case ReportKind::WinningPossibilities: return kPossibilitiesItems;
    case ReportKind::PoolAnalysis: return kPoolAnalysisItems;
    case ReportKind::UpsetAnalysis: return kUpsetItems;
    case ReportKind::ParticipantListing: return kParticipantItems;
    default: return none;
  }
}

// Writes one report. It holds references to the grid, the pool and the environment, so these must
// outlive it. It also counts data rows per page so the hooks can decide page breaks.
class ReportRun {
 public:
  using LineOut = std::function<void(const std::string&, bool bold, bool heading)>;

  // The sink lambda captures this, so the line count and the heading flag it reads are this
  // object's own fields.
  ReportRun(ReportKind kind, const Grid& grid, PoolState& pool, const ReportEnvironment& env,
            ReportMode mode, LineOut out)
      : kind_(kind),
        grid_(grid),
        pool_(pool),
        env_(env),
        mode_(mode),
        w_([this, out = std::move(out)](const std::string& line, bool bold) {
          // Every line counts, heading lines included; Run reads this count right after the first
          // heading to learn how long a heading is.
          ++linesWritten_;
          out(line, bold, inPoolHeading_);
        }) {}

  // For printed pages: before a data row of `lines` lines, with a page
  // heading of `headingLines`; true when a new page with its heading should
  // start first.
  std::function<bool(int lines, int headingLines)> needsNewPage;
  // Starts the next printed page; gives its number.
  std::function<int()> newPage;

  void Run() {
    PageHeading(true);
    // Later headings are taken to be as long as the first one, since the page number is the only
    // thing that changes.
    const int headingLines = linesWritten_;
    for (int r = FirstDataRow(kind_); r < grid_.Rows(); ++r) {
      // An entry's rounds go on one page where they fit on one; else they
      // break between rounds.
      if (mode_ == ReportMode::Print && rowsOnPage_ > 0 &&
          ((StartsBlock(r) && needsNewPage(BlockLines(r), headingLines)) ||
           needsNewPage(RowLines(r), headingLines)))
        PageHeading(false);
      DataRow(r);
      ++rowsOnPage_;
    }
    EndReport();
  }

 private:
  // The cell texts of a row, cut for the fixed columns; every column the
  // report names gets its text. Columns beyond the grid are empty, and so
  // are hidden ones (width 0, such as sort keys), as on the screen.
  std::vector<std::string> Cells(int r, bool cut) const {
    // At least 24 cells, so every column that an item table names can be indexed even when the
    // grid is narrower.
    std::vector<std::string> cells(static_cast<size_t>(std::max(grid_.Cols(), 24)));
    for (size_t c = 0; c < cells.size(); ++c) {
      // Headings pass cut = false and keep their full text.
      std::string t = Hidden(static_cast<int>(c)) ? std::string() : Cell(r, static_cast<int>(c));
      cells[c] = cut ? CutCell(kind_, static_cast<int>(c), t) : t;
    }
    return cells;
  }

  // Only a column inside the grid can be hidden; a column beyond it reads as empty through Cell
  // anyway.
  bool Hidden(int c) const { return c < grid_.Cols() && grid_.ColWidth(c) == 0; }

  std::string Cell(int r, int c) const {
    return r < grid_.Rows() && c < grid_.Cols() ? grid_.TextMatrix(r, c) : std::string();
  }

  void WriteItems(const Items& items, const std::vector<std::string>& cells) {
    // Item rather than Tab keeps one blank between a value that overruns its room and the next
    // one.
    for (auto [tab, col] : items) w_.Item(tab, cells[static_cast<size_t>(col)]);
    w_.End();
  }

  int PicksWidth() const { return mode_ == ReportMode::Print ? 120 : 110; }

  std::vector<std::string> PicksPieces(const std::string& picks) const {
    // Each piece ends at a comma where one lies within PicksWidth + 1 characters; the trimming
    // drops the blanks left around the commas.
    std::vector<std::string> pieces = PiecesAtSeparator(picks, PicksWidth(), ",");
    for (std::string& piece : pieces) piece = Trim(piece);
    return pieces;
  }

  // The lines of a scenario's text: one, or in print as many as its width takes.
  std::vector<std::string> ScenarioLines(const std::string& text) const {
    // Only print wraps; email and web keep the scenario text as one line.
    if (mode_ != ReportMode::Print) return {text};
    return WrapForPrint(text, kScenarioPrintWidth, ",");
  }

  // The entry picks summary gives each entry a block of rows: the first
  // names the entry, the rounds follow, an empty row ends it.
  bool StartsBlock(int r) const {
    // A row that names an entry (column 1 not empty) opens a block; its round rows and the closing
    // empty row follow.
    return kind_ == ReportKind::EntryPicksSummary && !Cell(r, 1).empty();
  }

  // Walks back to the row that names the entry, stopping at the first data row so heading rows are
  // never read as part of a block.
  int BlockStart(int r) const {
    const int first = FirstDataRow(kind_);
    while (r > first && !StartsBlock(r)) --r;
    return r;
  }

  // Counts the lines from r up to the next row that starts a block or the end of the grid, the
  // closing empty row included.
  int BlockLines(int r) const {
    int lines = RowLines(r);
    for (int next = r + 1; next < grid_.Rows() && !StartsBlock(next); ++next)
      lines += RowLines(next);
    return lines;
  }

  // Must give exactly the lines DataRow writes for the row, since page breaks rest on these
  // counts. For a scenario: one opening line plus the wrapped lines of both texts. Game winners
  // over two lines and jackpot winners on one make 1 + 2 + 1 = 4.
  int RowLines(int r) const {
    if (kind_ == ReportKind::ScenarioWinners) {
      const auto cells = Cells(r, true);
      return static_cast<int>(1 + ScenarioLines(cells[0]).size() + ScenarioLines(cells[1]).size());
    }
    if (kind_ == ReportKind::EntryPicksSummary)
      return std::max<int>(1, static_cast<int>(PicksPieces(Cell(r, 3)).size()));
    return 1;
  }

  void DataRow(int r) {
    if (mode_ == ReportMode::Web) {
      // Each entry spans several grid rows, so the entry picks raise the row limit sevenfold; with
      // a limit of 10 the HTML stops after row (10 + 2) × 7 = 84. Other kinds pass 0, which counts
      // as 1.
      int factor = kind_ == ReportKind::EntryPicksSummary ? 7 : 0;
      w_.Tab(4).Text(GridRowToHtml(grid_, r, ColumnPct(), false, false, 0, kDataColor,
                                   env_.web.rowLimit, factor));
      w_.End();
      return;
    }
    const auto cells = Cells(r, true);
    switch (kind_) {
      case ReportKind::ScenarioWinners:
        // Ending with nothing open writes an empty line in print, which RowLines counts as the
        // row's first line; the other modes write a line holding one blank.
        if (mode_ == ReportMode::Print)
          w_.End();
        else
          w_.BlankLine();
        for (const auto& line : ScenarioLines(cells[0])) {
          w_.Tab(4).Text(line);
          w_.End();
        }
        for (const auto& line : ScenarioLines(cells[1])) {
          w_.Tab(16).Text(line);
          w_.End();
        }
        return;
      case ReportKind::EntryPicksSummary: {
        // A page that starts inside an entry's rounds names the entry again.
        std::string name = cells[1];
        // Only on the first row after a page heading, and not for the empty row that closes a
        // block, which has neither picks nor a round text.
        if (name.empty() && rowsOnPage_ == 0 && !(Trim(cells[2]).empty() && cells[3].empty()))
          name = CutCell(kind_, 1, Cell(BlockStart(r), 1));
        w_.Tab(4).Text(name).Item(33, cells[2]);
        auto pieces = PicksPieces(cells[3]);
        // An entry without picks still gets its one line with the name and column 2.
        if (pieces.empty()) pieces.emplace_back();
        w_.Item(kPicksTab, pieces[0]);
        w_.End();
        for (size_t i = 1; i < pieces.size(); ++i) {
          w_.Tab(kPicksTab).Text(pieces[i]);
          w_.End();
        }
        return;
      }
      default:
        WriteItems(DataItems(kind_), cells);
    }
  }

  // Computed on first use and kept for the run; the grid does not change while the report is
  // written.
  const std::vector<int>& ColumnPct() {
    if (pct_.empty()) pct_ = ComputeColumnPercents(grid_);
    return pct_;
  }

  void HtmlHeaderRow(int row, bool tableStart, int width) {
    w_.Tab(4).Text(GridRowToHtml(grid_, row, ColumnPct(), tableStart, true, width, kHeaderColor,
                                 env_.web.rowLimit, 0));
    w_.End();
  }

  void PageHeading(bool firstPage) {
    int page = 1;
    // Only print numbers pages through newPage; email and web get one heading and always page 1.
    if (!firstPage && mode_ == ReportMode::Print) page = newPage();
    rowsOnPage_ = 0;
    // The grid's Tag is appended to the report title.
    PrintReportHeading(std::string(ReportTitle(kind_)) + grid_.Tag, page);
    if (mode_ == ReportMode::Web) {
      WebColumnHeadings();
      return;
    }
    // Only the printed column headings are bold; SetBold(false) afterwards leaves the data rows
    // plain in every mode.
    if (mode_ == ReportMode::Print) w_.SetBold(true);
    TextColumnHeadings();
    w_.SetBold(false);
    // Ending with nothing open adds an empty line under the headings; scenario rows start with an
    // empty line of their own, so it is skipped there.
    if (kind_ != ReportKind::ScenarioWinners) w_.End();
  }

  void TextColumnHeadings() {
    switch (kind_) {
      case ReportKind::CurrentRankings:
        WriteItems(kRankingsItems, Cells(0, false));
        WriteItems(kRankingsItems, Cells(1, false));
        break;
      case ReportKind::FinalWinnings: {
        auto cells = Cells(0, false);
        // A hidden column keeps its empty text, so the replacement heading never shows above a
        // hidden column.
        if (!Hidden(4)) cells[4] = "Tiebrk Diff";
        WriteItems(kWinningsItems, cells);
        break;
      }
      case ReportKind::ScenarioWinners:
        w_.Tab(4).Text("Scenario Game Winners / Jackpot Winners (Points)");
        w_.End();
        break;
      case ReportKind::WinningPossibilities:
        WriteItems(kPossibilitiesItems, Cells(0, false));
        break;
      case ReportKind::PoolAnalysis:
        // Grid row 0 of the pool analysis is not written in the text forms; rows 1 and 2 give the
        // two heading lines.
        WriteItems(kPoolAnalysisHeading1, Cells(1, false));
        WriteItems(kPoolAnalysisHeading2, Cells(2, false));
        break;
      case ReportKind::UpsetAnalysis:
        WriteItems(kUpsetHeading0, Cells(0, false));
        WriteItems(kUpsetHeading1, Cells(1, false));
        WriteItems(kUpsetHeading2, Cells(2, false));
        break;
      case ReportKind::ParticipantListing:
        WriteItems(kParticipantItems, Cells(0, false));
        break;
      case ReportKind::EntryPicksSummary:
        // The picks heading stands at 40 in print, matching kPicksTab, and at 65 in email.
        WriteItems({{4, 1}, {34, 2}, {mode_ == ReportMode::Print ? 40 : 65, 3}}, Cells(0, false));
        break;
    }
  }

  void WebColumnHeadings() {
    switch (kind_) {
      case ReportKind::CurrentRankings:
        // The extra End writes an empty line after the two rankings header rows.
        HtmlHeaderRow(0, true, 800);
        HtmlHeaderRow(1, false, 800);
        w_.End();
        break;
      case ReportKind::PoolAnalysis:
        HtmlHeaderRow(1, true, 640);
        HtmlHeaderRow(2, false, 640);
        break;
      case ReportKind::UpsetAnalysis:
        // The upset analysis shows grid cell (0, 1) as a centered caption above its table.
        w_.Text("<p><center><b><font size=bigger>" + HtmlEscape(Cell(0, 1)) +
                "</font></b></center><br>");
        w_.End();
        HtmlHeaderRow(1, true, 640);
        HtmlHeaderRow(2, false, 640);
        break;
      default:
        // The first header row passes tableStart = true; EndReport writes the matching table
        // close.
        HtmlHeaderRow(0, true, 640);
    }
  }

  // --- the common heading

  // The pot after the holdback; never below nothing.
  Currency NetPot() {
    Currency pot = ComputePot(pool_) - pool_.Pool.HoldbackAmt;
    return pot < Currency() ? Currency() : pot;
  }

  // Lists places 1 up to the lesser of NumPayoutPlaces and kPayoutPlaces, each followed by ";" and
  // two blanks. The booby prize, kept at index 0 of PayoutPct, is added only when its percentage
  // is not zero.
  std::string PayoutPlaces() const {
    std::string s;
    for (int i = 1; i <= pool_.NumPayoutPlaces && i <= kPayoutPlaces; ++i)
      s += OrdinalText(i) + "-" + Str(pool_.Pool.PayoutPct[i]) + "%;  ";
    if (pool_.Pool.PayoutPct[0] != 0) s += "Booby-" + Str(pool_.Pool.PayoutPct[0]) + "%  ";
    return s;
  }

  // The pool name is cut to 30 characters and the file name to 60, with six blanks between the
  // parts.
  std::string PoolLine() const {
    return LeftChars(pool_.Pool.PoolName, 30) + "      " + LongDate(env_.now) + "      " +
           LeftChars(pool_.OpenFileName, 60);
  }

  // A negative round count gives 0, and no count is taken above kMaxRounds; every round loop of
  // the headings runs over this.
  int Rounds() const { return std::clamp<int>(pool_.NumRounds, 0, kMaxRounds); }

  std::string RoundLine(int r) const {
    return OrdinalText(r) + ": " + FormatAmount(static_cast<double>(pool_.Pool.RoundPoints[r]));
  }

  // The seed scoring of a round as the text and HTML forms give it.
  std::string SeedText(int r) const {
    // A method outside 1 to 5 gives three blanks. The factor is added only when it differs from 1.
    int m = static_cast<int>(pool_.Pool.SeedMethod[r]);
    if (m <= 0 || m > 5) return "   ";
    std::string s = " + " + pool_.SeedMethodName[m];
    if (pool_.Pool.SeedFactor[r] != 1.0f)
      s += " X " + FormatAmount(static_cast<double>(pool_.Pool.SeedFactor[r]));
    return s;
  }

  void PrintReportHeading(const std::string& title, int pageNumber) {
    // Lines written while this is set go to the sink flagged as heading lines; the column headings
    // come after it is cleared and are not flagged.
    inPoolHeading_ = true;
    switch (mode_) {
      case ReportMode::Print:
        PrintedHeading(title, pageNumber);
        break;
      case ReportMode::Email:
        TextHeading(title);
        break;
      case ReportMode::Web:
        HtmlHeading(title);
        break;
    }
    inPoolHeading_ = false;
  }

  // A heading text from column 4, left open; where the page is too narrow
  // for it, wrapped onto further lines from column 4, between its parts
  // (two blanks) where it can, else at a blank.
  void HeadingText(const std::string& text) {
    // A print width of zero or less means the text is never wrapped.
    const int width = env_.printWidth;
    w_.Tab(4);
    if (width <= 0 || 3 + static_cast<int>(CharCount(text)) <= width) {
      w_.Text(text);
      return;
    }
    // A piece holds at most width − 3 characters starting at column 4, so it ends at column width.
    // With a width of 80, each piece holds up to 77 characters.
    const auto pieces = WrapForPrint(text, std::max(1, width - 4), "  ");
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        w_.End();
        w_.Tab(4);
      }
      w_.Text(pieces[i]);
    }
  }

  void PrintedHeading(const std::string& title, int pageNumber) {
    const PoolHeader& p = pool_.Pool;
    w_.BlankLine();
    w_.BlankLine();
    w_.SetBold(true);
    // The title at 65 and the page number at 150, or as far right as a
    // narrower page lets them stand.
    const std::string page = "Page " + Str(static_cast<double>(pageNumber)) + " ";
    int titleTab = 65, pageTab = 150;
    if (env_.printWidth > 0) {
      const int afterProduct = 4 + static_cast<int>(CharCount(kAppTitle)) + 1;
      // The page text ends at the print width, but never right of 150. The title then moves left
      // so four places stay between it and the number, but not left of the product name and its
      // blank, and never right of 65.
      pageTab = std::clamp(env_.printWidth - static_cast<int>(CharCount(page)) + 1, 1, pageTab);
      titleTab =
          std::clamp(pageTab - 4 - static_cast<int>(CharCount(title)), afterProduct, titleTab);
    }
    w_.Tab(4).Text(kAppTitle).Tab(titleTab).Text(title);
    // A title that ends just before the number keeps a blank from it (the
    // number's own trailing blank makes the room); one that runs past it
    // leaves the number a line of its own.
    if (titleTab + static_cast<int>(CharCount(title)) == pageTab)
      w_.Item(pageTab, page);
    else
      w_.Tab(pageTab).Text(page);
    w_.End();
    HeadingText(std::string("by ") + kMakerName + ", Inc. " + kProductWebAddress);
    w_.End();
    w_.SetBold(false);
    // Nothing is open here, so this End writes an empty line; the same holds for the second End
    // after the pool line.
    w_.End();
    HeadingText(PoolLine());
    w_.End();
    w_.End();
    // This text stays open; the first round's Tab(4) ends it, because the line is already past
    // column 4. With no rounds the LineOpen check below ends it.
    HeadingText("Scoring for Each Correct Pick per Round: ");
    for (int r = 1; r <= Rounds(); ++r) {
      // The printed form gives each round's SeedMethodDescr, while email and web build the seed
      // text with SeedText.
      HeadingText(RoundLine(r) + pool_.SeedMethodDescr[r]);
      w_.End();
    }
    if (w_.LineOpen()) w_.End();
    w_.End();
    // This opens a line at column 4, so HeadingText's own Tab(4) does not end it. The tiebreaker,
    // or else the payout text, lands on it.
    w_.Tab(4);
    if (p.TiebreakerUsed) {
      HeadingText("Tiebreaker: " + p.TiebreakerType + "      ");
      w_.End();
    }
    HeadingText("Payout Percentages: " + PayoutPlaces() + "  Cost per Entry is " +
                FormatMoney(p.CostPerEntry) + "  Total Pot is " + FormatMoney(NetPot()));
    w_.End();
    w_.End();
  }

  void TextHeading(const std::string& title) {
    const PoolHeader& p = pool_.Pool;
    w_.BlankLine();
    w_.BlankLine();
    // Email keeps the title at tab 40 whatever the width.
    w_.Tab(4).Text(kAppTitle).Tab(40).Text(title);
    w_.End();
    w_.Tab(4).Text(std::string("by ") + kMakerName + ", Inc. " + kProductWebAddress);
    w_.End();
    w_.BlankLine();
    w_.Tab(4).Text(PoolLine());
    w_.End();
    w_.BlankLine();
    w_.Tab(4).Text("Scoring for Each Correct Pick per Round: ");
    for (int r = 1; r <= Rounds(); ++r) {
      w_.Tab(4).Text(RoundLine(r) + SeedText(r));
      w_.End();
    }
    if (w_.LineOpen()) w_.End();
    w_.BlankLine();
    w_.Tab(4);
    // After a tiebreaker text the line is past column 4, so the Tab(4) below ends it and the
    // payouts start a new line. Without one, the payouts go on the line already open.
    if (p.TiebreakerUsed) w_.Text("Tiebreaker: " + p.TiebreakerType + "      ");
    w_.Tab(4).Text("Payout Percentages: " + PayoutPlaces() + "  Cost Per Entry is" +
                   Str(p.CostPerEntry.ToDouble()) + "  Total Pot is " +
                   Str(NetPot().ToDouble()));
    w_.End();
    w_.BlankLine();
  }

  // The text goes wherever the line stands, at column 1 after an End.
  void Line(const std::string& text) {
    w_.Text(text);
    w_.End();
  }

  void HtmlHeading(const std::string& title) {
    const PoolHeader& p = pool_.Pool;
    const std::string t = HtmlEscape(title);
    Line("<html><head> <title>" + t + "</title> </head>");
    Line("<STYLE>");
    Line("H2 {text-align:center; background:#FFFF9C; color:purple}");
    Line("H3 {text-align:center; color:purple}");
    Line("TR {font-size:" + std::to_string(env_.web.fontSize) + "pt} </STYLE>");
    Line("<body bgcolor=white>");
    // The page open and close texts come from the web settings and wrap the body.
    Line(env_.web.pageOpen);
    Line("<h2><font face=Times>" + t + "</font></h2>");
    Line("<basefont face=Arial size=2 color=purple>");
    Line("<table align=center size=640><tr><td width=25%>");
    Line(
        "<img border=\"0\" src=\"Dunmerrow_Banner_Small_transparent.gif\" width=\"213\" "
        "height=\"131\"></td>");
    Line("<td width=50%><font color=purple>");
    Line("<center><h3>" + HtmlEscape(p.PoolName) + "</h3>as of " + LongDate(env_.now) + " at " +
         MediumTime(env_.now) + "<br><br>");
    Line(std::string("<center><b>") + HtmlEscape(kAppTitle) + " - <A HREF=\"http://" +
         kMakerWebAddress + "\">by " + kMakerName + "</A></b><br>");
    Line(std::string("<A HREF=\"http://") + kProductWebAddress + "\">" + kProductWebAddress +
         "</A><br>");
    Line("</td><td width=25%>");
    Line("<img border=\"0\" src=\"Quorvel_Brakkon_Logo.gif\" width=\"213\" height=\"131\">");
    Line("</tr></table>");
    Line("<table align=center size=640><tr><td width=50%>");
    w_.Text("<font color=purple><b>Scoring for Each Correct Pick per Round:</b> <br><tt>");
    for (int r = 1; r <= Rounds(); ++r) {
      w_.Tab(4).Text(HtmlEscape(RoundLine(r) + SeedText(r)) + "<br>");
      w_.End();
    }
    if (w_.LineOpen()) w_.End();
    Line("</tt><td><font color=purple>");
    // Left open; the Tab(4) of the payout line ends it first.
    if (p.TiebreakerUsed) w_.Text("<br><b>Tiebreaker:</b> " + HtmlEscape(p.TiebreakerType) + "<br>");
    w_.Tab(4).Text("<b>Payout Percentages: </b>" + HtmlEscape(PayoutPlaces()));
    Line("<br>");
    Line("  <b>Cost per Entry: </b>" + Str(p.CostPerEntry.ToDouble()) +
         "<br><b> Total Pot: </b>" + Str(NetPot().ToDouble()) + "<br><br></tr></table>");
    Line("<br>");
  }

  // Closes any open line. The web form also closes the table opened by the first header row, then
  // the page.
  void EndReport() {
    if (w_.LineOpen()) w_.End();
    if (mode_ != ReportMode::Web) return;
    Line("</table>");
    Line(env_.web.pageClose);
    Line("</body></html>");
  }

  ReportKind kind_;
  const Grid& grid_;
  PoolState& pool_;
  const ReportEnvironment& env_;
  ReportMode mode_;
  TabWriter w_;
  std::vector<int> pct_;
  // Data rows written since the last page heading; PageHeading resets it, and Run and the entry
  // picks rows read it.
  int rowsOnPage_ = 0;
  int linesWritten_ = 0;
  bool inPoolHeading_ = false;
};

}  // namespace

// Any other text, the empty one included, selects print.
ReportMode ReportModeOf(const std::string& outputMode) {
  if (outputMode == "Email") return ReportMode::Email;
  if (outputMode == "Web") return ReportMode::Web;
  return ReportMode::Print;
}

const char* ReportTitle(ReportKind kind) {
  switch (kind) {
    case ReportKind::CurrentRankings: return "Current Rankings";
    case ReportKind::FinalWinnings: return "Final Winnings Calculations Report";
    case ReportKind::ScenarioWinners: return "Scenario Winners";
    case ReportKind::WinningPossibilities: return "Winning Possibilities";
    case ReportKind::PoolAnalysis: return "Pool Analysis";
    case ReportKind::UpsetAnalysis: return "Upset Analysis";
    case ReportKind::ParticipantListing: return "Participant Listing";
    case ReportKind::EntryPicksSummary: return "Entry Picks Summary";
  }
  // Reached only by a value outside the listed kinds.
  return "";
}

void WriteReport(ReportKind kind, const Grid& grid, PoolState& pool,
                 const ReportEnvironment& env, ReportMode mode, std::ostream& out) {
  ReportRun run(kind, grid, pool, env, mode,
                [&out](const std::string& line, bool, bool) { out << line << "\r\n"; });
  // Never breaks a page: only print mode asks, and this form writes one continuous report.
  run.needsNewPage = [](int, int) { return false; };
  run.newPage = [] { return 1; };
  run.Run();
}

std::vector<PrintedPage> LayOutPrintedReport(ReportKind kind, const Grid& grid, PoolState& pool,
                                             const ReportEnvironment& env, int linesPerPage) {
  // A count below 1 becomes 1, so the overflow check always leaves room for at least one line per
  // page.
  const size_t perPage = static_cast<size_t>(std::max(1, linesPerPage));
  std::vector<PrintedPage> pages(1);
  ReportRun run(kind, grid, pool, env, ReportMode::Print,
                [&](const std::string& line, bool bold, bool heading) {
                  // A full page gets a plain continuation page without a heading. This is how
                  // lines that the hook declined to break run on.
                  if (pages.back().size() >= perPage) pages.emplace_back();
                  pages.back().push_back({line, bold, heading});
                });
  // A row that does not fit starts a page of its own with the heading; where
  // the heading and the row would not fit even on a fresh page, the lines
  // run on to plain continuation pages instead.
  run.needsNewPage = [&](int lines, int headingLines) {
    // With 60 lines a page, an 18-line heading and 55 lines used, a 7-line row gives 62 > 60 and
    // 25 ≤ 60, so a new page starts. A 45-line row gives 18 + 45 = 63 > 60, so it runs on instead.
    const size_t row = static_cast<size_t>(lines);
    return pages.back().size() + row > perPage && static_cast<size_t>(headingLines) + row <= perPage;
  };
  run.newPage = [&] {
    pages.emplace_back();
    // The page count is the new page's number, so the first page heading, written before any call,
    // is page 1.
    return static_cast<int>(pages.size());
  };
  run.Run();
  return pages;
}

}  // namespace qb
