/*
 * A top-level window listing the entries that picked the pool's AnalysisTeam in AnalysisRound. The
 * constructor builds the label, grid and buttons and wraps each handler in Guard, so errors are
 * reported as "frmEntriesWithPick.<handler>". It then runs FormLoad, which snapshots the listed
 * entry ids and fills the grid at the grid's current width. ShowFor reuses the visible window that
 * Loaded finds, or creates one. Show Entry and a double click on a data row open the selected
 * entry, checked against the snapshot; a header double click sorts, and resizing widens the name
 * column.
 */
#include "standings/frmEntriesWithPick.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sound_effects.h"
#include "entries/frmEditBettor.h"
#include "entries/frmEditEntry.h"
#include "platform/child_window.h"
#include "platform/control_helpers.h"
#include "platform/error_report.h"
#include "platform/grid_view.h"
#include "platform/main_window_api.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "standings/report_window.h"

namespace qb {

// Prefixes the handler name with the class name so every guarded handler's error report names this
// window.
template <class F>
void frmEntriesWithPick::Guard(const char* handler, F&& f) {
  RunGuarded(ctx_, this, false, std::string("frmEntriesWithPick.") + handler, std::forward<F>(f));
}

frmEntriesWithPick::frmEntriesWithPick(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
  setObjectName("frmEntriesWithPick");
  // A closed window is deleted later rather than at once, which is why Loaded skips hidden ones.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Entries with Pick");

  auto* layout = new QVBoxLayout(this);
  lblHeader = new QLabel("Entries with xxxx advancing to the xth round.", this);
  lblHeader->setObjectName("lblHeader");
  lblHeader->setTextFormat(Qt::PlainText);  // team names such as "<Big Ten>" are no markup
  lblHeader->setWordWrap(true);
  layout->addWidget(lblHeader);
  flxEntries = new GridView(this);
  flxEntries->setObjectName("flxEntries");
  // Focus handed to the window as a whole (the entry editor closing) goes to
  // the list, where the keys choose the next entry.
  setFocusProxy(flxEntries);
  layout->addWidget(flxEntries, 1);
  auto* buttons = new QHBoxLayout;
  cmdShow = MakeButton(this, "cmdShow", "Show Entry", "Display the selected entry.",
                       [this] { Guard("cmdShow_Click", [this] { cmdShow_Click(); }); });
  cmdCancel = MakeButton(this, "cmdCancel", "Close", "Close this window.",
                         [this] { Guard("cmdCancel_Click", [this] { cmdCancel_Click(); }); });
  cmdHelp = MakeButton(this, "cmdHelp", "Help", "",
                       [this] { Guard("cmdHelp_Click", [this] { cmdHelp_Click(); }); });
  buttons->addWidget(cmdShow);
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdHelp);
  layout->addLayout(buttons);
  connect(flxEntries, &GridView::DblClick, this,
          [this] { Guard("flxEntries_DblClick", [this] { flxEntries_DblClick(); }); });

  ClearSoundPlayedOnInput(this, ctx_.pool);

  // The starting size is given in twips (5400 by 5000) and converted to pixels.
  resize(TwipsToPixels(5400), TwipsToPixels(5000));
  // Loading inside the constructor means the grid is already filled when ShowFor first shows the
  // window.
  Guard("Form_Load", [this] { FormLoad(); });
}

frmEntriesWithPick* frmEntriesWithPick::Loaded() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmEntriesWithPick*>(w))
      if (f->isVisible()) return f;  // a closed one only waits to be deleted
  return nullptr;
}

frmEntriesWithPick* frmEntriesWithPick::ShowFor(AppContext& ctx) {
  frmEntriesWithPick* f = Loaded();
  if (!f) {
    f = new frmEntriesWithPick(ctx);
    // Only a new window is centred; an existing one keeps its place and its old list.
    CenterFormInMain(f, ctx.pool);
  }
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

void frmEntriesWithPick::FormLoad() {
  BusyCursor busy;
  listed_ = ListedEntryIds(ctx_.pool);
  const PoolState& s = ctx_.pool;
  lblHeader->setText(
      QString::fromStdString(EntriesWithPickHeading(s, s.AnalysisTeam, s.AnalysisRound)));
  // Without this the layout has not run yet, so flxEntries would report a default width and the
  // grid would be filled for the wrong width.
  layout()->activate();  // the grid's width, before the window is first shown
  FillEntriesWithPickGrid(flxEntries->grid(),
                          FindEntriesWithPick(s, s.AnalysisTeam, s.AnalysisRound),
                          GridWidthTwips());
}

int frmEntriesWithPick::GridWidthTwips() const {
  return static_cast<int>(PixelsToTwips(flxEntries->width()));
}

void frmEntriesWithPick::Sound(const char* name) {
  PlaySoundEffect(ctx_.pool, ctx_.waves, name);
}

void frmEntriesWithPick::cmdShow_Click() {
  Sound("start");
  const Grid& g = flxEntries->grid();
  // Row 0 is the header, so a current row outside 1..Rows-1 means no entry is selected.
  if (g.Row() < 1 || g.Row() >= g.Rows()) return;
  // Column 0 holds the entry number; a blank or non-positive value opens nothing.
  const int e = static_cast<int>(GridNumber(g.TextMatrix(g.Row(), 0)));
  if (e <= 0) return;
  // The list was made from the pool as it was: an entry deleted since, or a
  // pool opened in its place, must not open another entry in its stead.
  if (ctx_.pool.EditEntryNumber <= 0) {
    // A non-positive result means the entry is gone and the user has been told; a positive one is
    // the entry's number now.
    const int now = ListedEntryOrSayGone(ctx_, listed_, e);
    if (now > 0) OpenEntryEditor(ctx_, now, this);
    return;
  }
  OpenEntryEditor(ctx_, e, this);  // which says that another entry is open
}

void frmEntriesWithPick::flxEntries_DblClick() {
  const Grid& g = flxEntries->grid();
  const int row = flxEntries->MouseRow(), col = flxEntries->MouseCol();
  // A negative mouse row or column means the double click fell outside the cells.
  if (row < 0 || col < 0) return;
  if (row == 0) {
    // Header double click: sorts on the clicked column in the order PickGridHeaderSort gives for
    // it.
    SortPickGrid(flxEntries->grid(), col, PickGridHeaderSort(col));
    return;
  }
  // cmdShow_Click acts on the grid's current row, which the click before the double click has set.
  if (row < g.Rows()) cmdShow_Click();
}

void frmEntriesWithPick::cmdCancel_Click() {
  close();
}

void frmEntriesWithPick::cmdHelp_Click() {
  if (ctx_.main)
    ctx_.main->DisplayContextHelp(kHelpFile, kHelpEntriesWithPick, "frmEntriesWithPick");
  else
    ctx_.help.ShowTopic(kHelpFile, kHelpEntriesWithPick, "frmEntriesWithPick");
}

void frmEntriesWithPick::closeEvent(QCloseEvent* e) {
  // From the close box: a new sound action.
  if (e->spontaneous()) ctx_.pool.SoundPlayed = 0;
  // The "start" sound plays on every close, whether from the Close button or the close box.
  Sound("start");
  e->accept();
}

void frmEntriesWithPick::keyPressEvent(QKeyEvent* e) {
  // Keys that PressFocusedButton does not consume get the default QWidget handling.
  if (!PressFocusedButton(this, e)) QWidget::keyPressEvent(e);
}

void frmEntriesWithPick::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Grid& g = flxEntries->grid();
  // Column 1 takes what is left of the grid width after 1100 twips, never less than 0; for
  // example, a grid 5000 twips wide gives it 3900. A grid with fewer than 3 columns is left alone.
  if (g.Cols() >= 3) g.SetColWidth(1, std::max(GridWidthTwips() - 1100, 0));
}

}  // namespace qb
