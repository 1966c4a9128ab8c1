/*
 * A child window that previews a pool form and prints it. The layout is computed from the pool's
 * shape, and the contents are loaded for the current print entry. PaintPrintForm draws both on a
 * canvas in a scroll area, and an editable instructions box sits over the form's instructions
 * area. Print, Fill, Cancel and the pop-up menu run through RunGuarded, and a right press on the
 * canvas or the menu key shows the main window's entry pop-up, set up for this form. Form_Unload
 * runs once, from either closeEvent or the destructor, and closing then hands the focus back to
 * the window that opened this form.
 */
#include "reports/frmPrintForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/sound_effects.h"
#include "platform/control_helpers.h"
#include "platform/error_report.h"
#include "platform/main_window_api.h"
#include "platform/print_surface.h"
#include "platform/twips.h"
#include "reports/print_form_painter.h"

namespace qb {

// The form as the painter draws it, at screen size.
class PrintFormCanvas : public QWidget {
 public:
  // The canvas keeps references to the window's layout_ and contents_, not copies, so an edit to
  // contents_ shows on the next paint.
  PrintFormCanvas(const PrintLayout& layout, const PrintFormContents& contents)
      : layout_(layout), contents_(contents) {
    setObjectName("picForm");
    // The fixed size is the form's full size in pixels, so the scroll area shows scroll bars
    // whenever the window is smaller.
    setFixedSize(TwipsToPixels(layout.width), TwipsToPixels(layout.height));
    setAutoFillBackground(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The scaling lets PaintPrintForm draw in twips: each twip becomes 1/kTwipsPerPixel of a
    // pixel.
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    PaintPrintForm(p, layout_, contents_);
  }

 private:
  const PrintLayout& layout_;
  const PrintFormContents& contents_;
};

frmPrintForm::frmPrintForm(AppContext& ctx, QWidget* parent) : BracketWindow(ctx, parent) {
  PoolState& s = ctx_.pool;
  setObjectName("frmPrintForm");
  setWindowTitle(kPrintFormCaption);
  escapeCancels_ = true;
  // The flag is cleared first, so after construction it is set only when no layout could be
  // computed.
  s.DialogCancelled = false;
  layout_ = ComputePrintLayout({s.NumSlots, s.NumRounds, s.Pool.DualSided, s.Pool.RePair,
                                s.NumericTiebreaker});
  // A width of 0 means no layout. The constructor returns before any widget is built, and
  // unloaded_ turns the later Form_Unload into a no-op.
  if (layout_.width == 0) {
    // No bracket to lay out: the opener tells the user the form is not available.
    s.DialogCancelled = true;
    unloaded_ = true;
    return;
  }
  // The contents are those of pool entry PrintEntry, stamped with the clock's current time.
  contents_ = LoadPrintForm(s, s.PrintEntry, ctx_.clock.Now());

  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("scrollForm");
  scroll_->setBackgroundRole(QPalette::Dark);
  canvas_ = new PrintFormCanvas(layout_, contents_);
  // The filter gives eventFilter the canvas's mouse and key presses, which it needs for the
  // right-click menu.
  canvas_->installEventFilter(this);
  canvas_->setFocusPolicy(Qt::StrongFocus);
  scroll_->setWidget(canvas_);
  box->addWidget(scroll_);

  // The instructions are typed on the form itself and print as typed.
  txtInstructions = new QPlainTextEdit(canvas_);
  txtInstructions->setObjectName("txtInstructions");
  txtInstructions->setFrameShape(QFrame::NoFrame);
  txtInstructions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtInstructions->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtInstructions->setPlainText(QString::fromStdString(contents_.instructions));
  if (const PrintItem* i = layout_.Find(PrintPart::Instructions)) {
    const TwipRect& r = i->rect;
    // The box is inset 15 twips on each side of its area, so a 1000-twip-wide area gives a box 970
    // twips wide that starts 15 twips in.
    txtInstructions->setGeometry(TwipsToPixels(r.left + 15, r.top + 15, r.width - 30,
                                               r.height - 30));
  }
  QFont f = txtInstructions->font();
  f.setPixelSize(TwipsToPixels(165));
  txtInstructions->setFont(f);
  txtInstructions->document()->setDocumentMargin(1);
  txtInstructions->setVisible(contents_.showInstructions);
  txtInstructions->installEventFilter(this);
  connect(txtInstructions, &QPlainTextEdit::textChanged, this, [this] {
    // Each edit is copied into contents_ and the canvas repaints, so both the preview and a later
    // print use the text as typed.
    contents_.instructions = txtInstructions->toPlainText().toStdString();
    canvas_->update();
  });

  SizeToBracket(this, layout_.width, layout_.height);
  if (ctx_.main) ctx_.main->SetPreviewButtons();
  // An unknown document only raises a warning; the window is built and stays open.
  if (!contents_.knownDocument) {
    ctx_.prompts.Beep();
    ctx_.prompts.Show(kBadDocumentText);
  }
}

frmPrintForm::~frmPrintForm() {
  // The contents go before the child widgets that show them.
  if (txtInstructions) txtInstructions->disconnect(this);
  // If closeEvent has already unloaded the form, unloaded_ makes this call do nothing.
  Form_Unload();
}

QWidget* frmPrintForm::canvas() const { return canvas_; }

void frmPrintForm::cmdPrint_Click() {
  RunGuarded(ctx_, this, false, "frmPrintForm.cmdPrint_Click", [&] {
    PoolState& s = ctx_.pool;
    // Any stored orientation other than 1 prints as landscape.
    int orientation = s.PrintOrientation == 1 ? 1 : 2;
    // A form wider than 11000 twips asks before printing in portrait. For example, a 12000-twip
    // form with orientation 1 asks, and Yes switches to landscape for this print only, leaving the
    // stored setting as it was.
    if (layout_.width > 11000 && orientation != 2) {
      ctx_.prompts.Beep();
      if (ctx_.prompts.Ask(kTooLargeForPortraitText, MsgButtons::YesNo, MsgIcon::Exclamation) ==
          MsgAnswer::Yes)
        orientation = 2;
    }
    PrintSurface surface(ctx_, this);
    // A false result from Begin or End stops the print with no sound.
    if (!surface.Begin(kPrintFormCaption, orientation)) return;
    PaintPrintFormOnPage(surface.Painter(), surface.PageRect(), surface.Resolution(),
                         layout_, contents_);
    if (!surface.End()) return;
    s.SoundPlayed = 0;
    PlaySoundEffect(s, ctx_.waves, "type", 2);
  });
}

void frmPrintForm::cmdFill_Click() {
  RunGuarded(ctx_, this, false, "frmPrintForm.cmdFill_Click", [&] {
    // When FillWithHigherSeeds returns false, nothing is repainted and no sound plays.
    if (!FillWithHigherSeeds(ctx_.pool, contents_)) return;
    PlaySoundEffect(ctx_.pool, ctx_.waves, "start", 3);
    canvas_->update();
  });
}

void frmPrintForm::cmdCancel_Click() {
  RunGuarded(ctx_, this, false, "frmPrintForm.cmdCancel_Click", [&] { Unload(); });
}

bool frmPrintForm::QueryClose() {
  // Asked only when the user (or a file command) closes the window itself.
  ctx_.pool.SoundPlayed = 0;
  return true;
}

void frmPrintForm::ShowPrintPopupMenu() {
  RunGuarded(ctx_, this, false, "frmPrintForm.ShowPrintPopupMenu", [&] {
    MainWindowApi* main = ctx_.main;
    if (!main) return;
    // Entry items that do not apply to a printed form are hidden, while Cancel and its separator
    // bar are shown.
    for (const char* item : {"mnuEntryPopUpOK", "mnuEntryPopUpEntryInfo", "mnuEntryPopUpShowParms",
                             "mnuEntryPopUpClear", "mnuEntryPopUpCopyEntry"})
      main->SetEntryPopupItemVisible(item, false);
    main->SetEntryPopupItemVisible("mnuEntryPopUpCancel", true);
    main->SetEntryPopupItemVisible("mnuEntryPopUpBar1", true);
    // Fill invents picks: only the blank form may be filled.
    main->SetEntryPopupItemVisible("mnuEntryPopUpFill", contents_.document == kBlankPoolForm);
    // Printing is what the preview is for, whatever the last pop-up showed.
    main->SetEntryPopupItemVisible("mnuEntryPopUpPrint", true);
    main->SetSaveCancelMenu(false);  // Cancel reads "Close"
    main->PopupEntryMenu(this);
  });
}

bool frmPrintForm::eventFilter(QObject* watched, QEvent* e) {
  // Every mouse or key press on a watched widget clears SoundPlayed. A right press on the canvas
  // opens the menu and is consumed, so the canvas itself never receives it.
  if (e->type() == QEvent::MouseButtonPress) {
    ctx_.pool.SoundPlayed = 0;
    auto* me = static_cast<QMouseEvent*>(e);
    if (watched == canvas_ && me->button() == Qt::RightButton) {
      ShowPrintPopupMenu();
      return true;
    }
  } else if (e->type() == QEvent::KeyPress) {
    ctx_.pool.SoundPlayed = 0;
  } else if (e->type() == QEvent::FocusIn && watched == txtInstructions) {
    // Each time the focus enters the instructions box, all of its text is selected.
    SelectAllText(txtInstructions);
  }
  return BracketWindow::eventFilter(watched, e);
}

void frmPrintForm::contextMenuEvent(QContextMenuEvent* e) {
  // The menu key: the right button is handled where it is pressed.
  if (e->reason() == QContextMenuEvent::Keyboard) ShowPrintPopupMenu();
  e->accept();
}

void frmPrintForm::closeEvent(QCloseEvent* e) {
  PlaySoundEffect(ctx_.pool, ctx_.waves, "drcls3");
  // The instructions are stored while the widgets still exist; the focus goes back to the opener
  // only after the base close has run.
  Form_Unload();
  BracketWindow::closeEvent(e);
  ReturnFocusToOpener();
}

void frmPrintForm::Form_Unload() {
  // unloaded_ makes the unload run once. The first call stores the instructions from contents_,
  // which the textChanged handler keeps current, then hides the bottom toolbar and clears
  // PrintEntry.
  if (unloaded_) return;
  unloaded_ = true;
  PoolState& s = ctx_.pool;
  StoreInstructions(s, contents_);
  if (ctx_.main) ctx_.main->HideBottomToolbar();
  s.PrintEntry = 0;
}

void frmPrintForm::ReturnFocusToOpener() {
  // The opener is chosen by document kind: the blank form returns to frmSetup, the results form to
  // frmEnterResults, and any other kind to frmEditEntry.
  const char* opener = contents_.document == kBlankPoolForm ? "frmSetup"
                       : contents_.document == kResultsForm ? "frmEnterResults"
                                                            : "frmEditEntry";
  // Only the first matching child window other than this one is activated, and its MDI sub-window
  // is made active first; when none is found, the focus is left alone.
  for (QWidget* w : QApplication::allWidgets()) {
    auto* child = qobject_cast<ChildWindow*>(w);
    if (!child || child == this || child->windowName() != opener) continue;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
      if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    }
    child->activateWindow();
    child->setFocus();
    return;
  }
}

}  // namespace qb
