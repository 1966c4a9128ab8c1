/*
 * Shows the entries read from the import files in a grid, where the user toggles accept,
 * new/replace and collected for each row, and commits them to the pool on OK. The constructor
 * builds the grid, totals and buttons, then calls FormLoad. FormLoad reads every file in
 * ImportFileList into the pool's import area, offers any load errors and fills rows_ from
 * FillImportRows. Grid row r shows rows_[r - 1]; each click or mark-all changes rows_ through the
 * entry-list logic, then redraws the row and recomputes the totals. The pool's DialogCancelled
 * flag carries the outcome: it is set true on load and on every close except a completed OK.
 */
#include "entries/frmImportEntries.h"

#include <QScreen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/prompts.h"
#include "core/sound_effects.h"
#include "core/text_format.h"
#include "entries/frmEditBettor.h"
#include "entries/frmImportBettors.h"
#include "entries/logic/entry_list.h"
#include "platform/control_helpers.h"
#include "platform/grid_view.h"
#include "platform/main_window_api.h"
#include "platform/twips.h"

namespace qb {

namespace {

// Turns the logic layer's std::string texts into label text; fromStdString reads the bytes as
// UTF-8.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Grid column indexes, in the order of the constructor's headers; row 0 is the fixed header row,
// so data row r holds rows_[r - 1].
constexpr int kColName = 0, kColAccept = 1, kColReplace = 2, kColUnused = 3, kColTiebreaker = 4,
              kColMissing = 5, kColCollected = 6;

// Shown both in the merged grid row and as the instructions when reading stops.
constexpr const char* kCanceled = "Import canceled.  Please click on Close to continue.";

}  // namespace

frmImportEntries::frmImportEntries(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("frmImportEntries");
  setWindowTitle("Summary of Entries to be Imported");
  setModal(true);

  lblInstructions = new QLabel(this);
  lblInstructions->setObjectName("lblInstructions");
  lblInstructions->setWordWrap(true);

  flxImports = new GridView(this);
  flxImports->setObjectName("flxImports");
  flxImports->setMinimumSize(TwipsToPixels(QSize(7000, 3600)));
  // The filter lets eventFilter treat the space bar as a click on the current cell.
  flxImports->installEventFilter(this);
  connect(flxImports, &GridView::Click, this, [this] {
    // A click on the header row (MouseRow 0) or outside any column changes nothing.
    if (flxImports->MouseRow() < 1 || flxImports->MouseCol() < 0) return;
    flxImports_Click();
  });
  Grid& g = flxImports->grid();
  // One column per header below; the single fixed row holds the headers until FormLoad sets the
  // row count.
  g.SetCols(7);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  const char* headers[] = {"Name / Entry Nbr", "Accept / Reject", "New / Replace",
                           "Not used anymore", "Tie- breaker?",   "Missing Picks",
                           "Collected?"};
  // The column nothing fills any more stays out of sight.
  const int widths[] = {2400, 1000, 1000, 0, 1000, 1000, 1200};
  for (int c = 0; c < 7; ++c) {
    g.SetTextMatrix(0, c, headers[c]);
    g.SetColWidth(c, widths[c]);
    g.SetCellAlignmentAt(0, c, flexAlignCenterCenter);
  }
  g.SetRowHeight(0, 450);

  // Each figure label is at least 900 twips wide.
  auto makeTotal = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setMinimumWidth(TwipsToPixels(900));
    return l;
  };
  lblRejectedTotal = makeTotal("lblRejectedTotal");
  lblReplaceTotal = makeTotal("lblReplaceTotal");
  lblNewTotal = makeTotal("lblNewTotal");
  lblCollectedTotal = makeTotal("lblCollectedTotal");
  lblCostTotal = makeTotal("lblCostTotal");
  lblCollectedAmount = makeTotal("lblCollectedAmount");
  auto* totals = new QGridLayout;
  const std::pair<const char*, QLabel*> figures[] = {{"Rejected:", lblRejectedTotal},
                                                     {"Replacing:", lblReplaceTotal},
                                                     {"New:", lblNewTotal},
                                                     {"Collected:", lblCollectedTotal},
                                                     {"Cost of entries:", lblCostTotal},
                                                     {"Amount collected:", lblCollectedAmount}};
  for (int i = 0; i < 6; ++i) {
    // Four figures go on the first row and two on the second, each as a caption column and a value
    // column; for example i = 5 lands in row 1, columns 2 and 3.
    const int row = i < 4 ? 0 : 1, col = (i % 4) * 2;
    totals->addWidget(new QLabel(figures[i].first, this), row, col);
    totals->addWidget(figures[i].second, row, col + 1);
  }
  // Column 8, past the last pair, takes the spare width, so the figures stay packed to the left.
  totals->setColumnStretch(8, 1);

  cmdMarkCollected = MakeButton(this, "cmdMarkCollected", "Mark all collected", "",
                                [this] { cmdMarkCollected_Click(); });
  cmdMarkNotCollected = MakeButton(this, "cmdMarkNotCollected", "Mark all not collected", "",
                                   [this] { cmdMarkNotCollected_Click(); });
  cmdOK = MakeButton(this, "cmdOK", "OK", "", [this] { cmdOK_Click(); });
  cmdCancel = MakeButton(this, "cmdCancel", "Cancel", "", [this] { cmdCancel_Click(); });
  cmdHelp = MakeButton(this, "cmdHelp", "Help", "", [this] { cmdHelp_Click(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdMarkCollected);
  buttons->addWidget(cmdMarkNotCollected);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdHelp);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInstructions);
  layout->addWidget(flxImports, 1);
  layout->addLayout(totals);
  layout->addLayout(buttons);
  ClearSoundPlayedOnInput(this, ctx_.pool);

  // The files are read while the dialog is built, so when it is shown the grid already holds
  // either the rows or the canceled notice.
  FormLoad();
}

void frmImportEntries::FormLoad() {
  PoolState& s = ctx_.pool;
  // Stays true unless cmdOK_Click completes; done() also sets it on any other close.
  s.DialogCancelled = true;
  s.LoadErrors.clear();
  s.NumLoadErrors = 0;
  ClearImportPool(s);
  s.ImportBettorsBase = 0;

  // With no file at all the first read says so.
  const int files = std::max<int>(1, static_cast<int>(s.ImportFileList.size()));
  bool read = true;
  // Reading stops at the first file that ReadImportFile refuses; the errors the reads collected
  // are offered only after every file has been read.
  for (int i = 0; i < files && read; ++i) read = ReadImportFile(s, i, ctx_.prompts);
  // A false answer from the error list counts as a stopped import.
  if (read && s.NumLoadErrors > 0) read = ShowLoadErrorList();

  Grid& g = flxImports->grid();
  if (!read) {
    // Nothing of a stopped import is offered.
    rows_.clear();
    // The header plus one row that holds the notice.
    g.SetRows(2);
    // One cell across the row.
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, kCanceled);
    // Free merging of the row's cells, which all hold the same text, shows the notice as one cell.
    g.SetMergeCells(flexMergeFree);
    g.SetMergeRow(1, true);
    lblInstructions->setText(kCanceled);
    cmdOK->setEnabled(false);
    cmdMarkCollected->setEnabled(false);
    cmdMarkNotCollected->setEnabled(false);
    cmdCancel->setText("Close");
    cmdCancel->setDefault(true);
  } else {
    // rows_ is the working copy that every toggle edits; nothing reaches the pool until
    // cmdOK_Click applies it.
    rows_ = FillImportRows(s);
    g.SetRows(1 + static_cast<int>(rows_.size()));
    for (int r = 1; r < g.Rows(); ++r) ShowRow(r);
    if (!rows_.empty()) {
      // The cursor starts on the first row's Accept cell, so the space bar toggles it at once.
      g.SetRow(1);
      g.SetCol(kColAccept);
    }
    lblInstructions->setText(
        "Click on the 'Reject/Accept', 'New/Replace', or 'Collected?' cells to toggle those "
        "values.");
    cmdOK->setDefault(true);
    // Each column as wide as what it shows or may come to show.
    flxImports->FitColumnToTexts(kColName);
    // Sized to the widest text a toggle can produce, so toggling never clips the cell.
    flxImports->FitColumnToTexts(kColAccept, {"Accept", "Reject"});
    flxImports->FitColumnToTexts(kColReplace, {"New", "Replace"});
    flxImports->FitColumnToTexts(kColCollected, {"Yes", "No", "Previously", "Unknown"});
    // Never wider than four fifths of the screen's usable width; for example, a 1920-pixel area
    // caps it at 1536 pixels.
    flxImports->setMinimumWidth(
        std::min(flxImports->ColumnsWidth(), flxImports->screen()->availableGeometry().width() * 4 / 5));
  }
  flxImports->RefreshLayout();
  ShowTotals();
  // At least 9000 by 6000 twips, or larger if the layout asks for more.
  resize(sizeHint().expandedTo(TwipsToPixels(QSize(9000, 6000))));
}

// Returns whether to go on importing despite the load errors.
bool frmImportEntries::ShowLoadErrorList() {
  PoolState& s = ctx_.pool;
  if (ctx_.main) {
    // The load-error list window lists LoadErrors and answers in DialogCancelled.
    s.DialogCancelled = false;
    ctx_.main->ShowWindowByName("frmErrors");
    const bool goOn = !s.DialogCancelled;
    // Put back to true, the state FormLoad keeps until OK succeeds.
    s.DialogCancelled = true;
    return goOn;
  }
  // Without a main window the errors go into a message box: at most 30 lines, then an ellipsis
  // line when there are more.
  std::string text;
  for (size_t i = 0; i < s.LoadErrors.size() && i < 30; ++i) text += s.LoadErrors[i] + "\n";
  if (s.LoadErrors.size() > 30) text += "...\n";
  text += "\nImport the entries anyway?";
  ctx_.prompts.Beep();
  // Any answer except OK stops the import.
  return ctx_.prompts.Ask(text, MsgButtons::OKCancel, MsgIcon::Exclamation) == MsgAnswer::OK;
}

void frmImportEntries::ShowRow(int r) {
  // at() throws for a row past rows_, so callers pass rows 1 to rows_.size().
  const ImportEntryRow& row = rows_.at(r - 1);
  Grid& g = flxImports->grid();
  g.SetTextMatrix(r, kColName, row.nameEntry);
  g.SetTextMatrix(r, kColAccept, row.accept);
  g.SetTextMatrix(r, kColReplace, row.replace);
  // The unused column is always blank.
  g.SetTextMatrix(r, kColUnused, "");
  g.SetTextMatrix(r, kColTiebreaker, row.tiebreaker);
  g.SetTextMatrix(r, kColMissing, std::to_string(row.missingPicks));
  g.SetTextMatrix(r, kColCollected, row.collected);
  // Every column except the name column is centred.
  for (int c = kColAccept; c <= kColCollected; ++c)
    g.SetCellAlignmentAt(r, c, flexAlignCenterCenter);
}

void frmImportEntries::ShowTotals() {
  // The totals are worked out afresh from rows_ on each call, so every change to a row must be
  // followed by this call.
  const ImportTotals t = UpdateImportTotals(ctx_.pool, rows_);
  lblRejectedTotal->setText(QString::number(t.rejected));
  lblReplaceTotal->setText(QString::number(t.replacing));
  lblNewTotal->setText(QString::number(t.added));
  lblCollectedTotal->setText(QString::number(t.collected));
  lblCostTotal->setText(Q(FormatMoney(t.cost)));
  lblCollectedAmount->setText(Q(FormatMoney(t.collectedAmount)));
}

void frmImportEntries::Refuse(const std::string& message) {
  ctx_.prompts.Beep();
  ctx_.prompts.Show(message, MsgIcon::Exclamation);
}

// Toggles the current cell's value in rows_ through the logic layer; mouse clicks and the space
// bar both come here.
void frmImportEntries::flxImports_Click() {
  PlaySoundEffect(ctx_.pool, ctx_.waves, "start");
  const Grid& g = flxImports->grid();
  const int r = g.Row(), c = g.Col();
  // The space bar can arrive with the cursor on the header, or in the canceled state where rows_
  // is empty.
  if (r < 1 || r > static_cast<int>(rows_.size())) return;
  ImportEntryRow& row = rows_[r - 1];
  std::string refused;
  // Accept always toggles; Replace and Collected may refuse and return the reason, which is shown
  // only after the row and totals are redrawn.
  if (c == kColAccept)
    ClickImportAccept(row);
  else if (c == kColReplace)
    refused = ClickImportReplace(ctx_.pool, row);
  else if (c == kColCollected)
    refused = ClickImportCollected(row);
  else
    return;
  // Reached only for the three toggle columns; any other column returned above.
  ShowRow(r);
  ShowTotals();
  if (!refused.empty()) Refuse(refused);
}

bool frmImportEntries::eventFilter(QObject* watched, QEvent* event) {
  // The space bar toggles the current cell, as a click does.
  if (watched == flxImports && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    flxImports_Click();
    // Swallowed, so the grid does not handle the key as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmImportEntries::cmdMarkCollected_Click() {
  PlaySoundEffect(ctx_.pool, ctx_.waves, "start");
  // Every row is changed in rows_ first, then each row is redrawn and the totals are recounted
  // once.
  MarkAllImportCollected(rows_, true);
  for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) ShowRow(r);
  ShowTotals();
}

void frmImportEntries::cmdMarkNotCollected_Click() {
  PlaySoundEffect(ctx_.pool, ctx_.waves, "start");
  MarkAllImportCollected(rows_, false);
  for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) ShowRow(r);
  ShowTotals();
}

void frmImportEntries::cmdOK_Click() {
  PoolState& s = ctx_.pool;
  // Refused when there are no rows or every row is rejected.
  if (!AnyImportAccepted(rows_)) return Refuse("There are no Entries in the file to import!");
  int refusedRow = -1;
  // CheckImportRows gives the first problem and the zero-based index of its row, or leaves -1 when
  // no single row is at fault.
  if (std::string why = CheckImportRows(s, rows_, &refusedRow); !why.empty()) {
    // The row refused is the one to change.
    if (refusedRow >= 0) {
      Grid& g = flxImports->grid();
      // +1 for the header row.
      g.SetRow(refusedRow + 1);
      g.SetCol(kColReplace);
      flxImports->setFocus();
    }
    return Refuse(why);
  }

  // The participants first, so every entry finds its participant.
  MarkImportParticipants(s, rows_);
  // Tells the participant dialog that its participants come from this entry import; cleared again
  // as soon as that dialog closes.
  s.BettorImportFromEntries = true;
  {
    // Shown modally inside its own scope, so the dialog is destroyed before its answer in
    // DialogCancelled is read.
    frmImportBettors bettors(ctx_, this);
    bettors.exec();
  }
  s.BettorImportFromEntries = false;
  if (s.DialogCancelled) return;  // nothing added; the rows stay for another try

  // Only now do the accepted rows reach the pool; the payout amounts are then brought up to date
  // with the new entries.
  ApplyImportRows(s, rows_);
  KeepPayoutAmountsCurrent(s);
  s.SoundPlayed = 0;
  PlaySoundEffect(s, ctx_.waves, "slurp");
  ctx_.prompts.Show("Entries imported successfully");
  s.PoolChanged = true;
  // Cleared last; done(Accepted) leaves it false.
  s.DialogCancelled = false;
  done(Accepted);
}

void frmImportEntries::cmdCancel_Click() {
  done(Rejected);
}

// Escape and the window's close button go through reject(), so they end the same way as Cancel.
void frmImportEntries::reject() {
  cmdCancel_Click();
}

// Every close passes through here: any result except Accepted marks the dialog cancelled, and
// every close plays the closing sound.
void frmImportEntries::done(int result) {
  if (result != Accepted) ctx_.pool.DialogCancelled = true;
  PlaySoundEffect(ctx_.pool, ctx_.waves, "whoosh");
  QDialog::done(result);
}

void frmImportEntries::cmdHelp_Click() {
  ShowWindowHelp(ctx_, kHelpContext, "frmImportEntries");
}

}  // namespace qb
