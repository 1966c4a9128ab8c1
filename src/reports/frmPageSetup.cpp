/*
 * A modal dialog for the report font size and the page orientation, with a button into the system
 * print dialog. The constructor loads the stored printer settings into the pool state, shows them,
 * and clears changed_ so that only the user's own edits count as a change. OK saves through
 * SavePrinterSettings and accepts. The font size text is checked through the event filter when the
 * focus leaves the box for another control of this dialog, and checking_ keeps the focus change
 * caused by the error message from starting the check again. Accept and reject both end in done,
 * which plays the closing sounds.
 */
#include "reports/frmPageSetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/sound_effects.h"
#include "platform/control_helpers.h"
#include "platform/main_window_api.h"
#include "platform/print_surface.h"
#include "reports/logic/printer_settings.h"

namespace qb {

// Every widget is created with this dialog as an ancestor, so Qt deletes them together with the
// dialog.
frmPageSetup::frmPageSetup(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("frmPageSetup");
  setWindowTitle("Page Setup");

  txtFontSize_ = new QLineEdit(this);
  txtFontSize_->setObjectName("txtFontSize");
  txtFontSize_->setToolTip("Enter the font size to use for reports (8 recommended)");
  txtFontSize_->setMaxLength(8);
  // The filter is what lets eventFilter see the box's focus-in and focus-out events.
  txtFontSize_->installEventFilter(this);

  auto* Frame1 = new QGroupBox("Orientation", this);
  Frame1->setObjectName("Frame1");
  const QString orientationTip = "Select the direction that the paper should be printed.";
  Frame1->setToolTip(orientationTip);
  optPortrait_ = new QRadioButton("&Portrait", Frame1);
  optPortrait_->setObjectName("optPortrait");
  optPortrait_->setToolTip(orientationTip);
  optLandscape_ = new QRadioButton("&Landscape", Frame1);
  optLandscape_->setObjectName("optLandscape");
  optLandscape_->setToolTip(orientationTip);
  auto* frameLayout = new QVBoxLayout(Frame1);
  frameLayout->addWidget(optPortrait_);
  frameLayout->addWidget(optLandscape_);

  cmdPrinterSetup_ = MakeButton(this, "cmdPrinterSetup", "P&rinter Setup...",
                                "Change the printer or the printer settings.",
                                [this] { cmdPrinterSetup_Click(); });

  // Cancel is kept in cmdCancel_ so that eventFilter can skip the range check when the focus moves
  // to Cancel.
  auto [buttons, cmdOK, cmdCancel, cmdHelp] = MakeOkCancelHelp(this);
  cmdCancel_ = cmdCancel;
  cmdOK->setToolTip("Save the page setup selections.");
  cmdCancel->setToolTip("Close the window without saving the changes.");
  connect(cmdOK, &QPushButton::clicked, this, &frmPageSetup::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPageSetup::cmdCancel_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmPageSetup::cmdHelp_Click);

  auto* fields = new QGridLayout;
  AddLabeledRow(fields, 0, "Report &font size:", txtFontSize_);
  fields->addWidget(Frame1, 1, 0, 1, 2);
  fields->addWidget(cmdPrinterSetup_, 2, 0, 1, 2, Qt::AlignLeft);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);

  // Form_Load: the stored choices, then nothing changed yet.
  LoadPrinterSettings(ctx.pool, ctx.settings);
  (ctx.pool.PrintOrientation == 1 ? optPortrait_ : optLandscape_)->setChecked(true);
  txtFontSize_->setText(QString::number(ctx.pool.PrintFontSize));
  connect(optPortrait_, &QRadioButton::clicked, this, [this] {
    changed_ = true;
    Play("start");
  });
  connect(optLandscape_, &QRadioButton::clicked, this, [this] {
    changed_ = true;
    Play("start");
  });
  connect(txtFontSize_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
  changed_ = false;
  // The font box starts focused with its text selected, so typing replaces the stored size.
  txtFontSize_->setFocus();
  txtFontSize_->selectAll();
}

void frmPageSetup::ShowModal(AppContext& ctx, QWidget* parent) {
  // The dialog lives on the stack; exec blocks until done runs, and the dialog is destroyed when
  // ShowModal returns.
  frmPageSetup dlg(ctx, parent);
  dlg.exec();
}

void frmPageSetup::Play(const char* name) { PlaySoundEffect(ctx_.pool, ctx_.waves, name); }

void frmPageSetup::cmdOK_Click() {
  // The text goes through FontSizeFromText, so unreadable or out-of-range text is saved as the
  // default size rather than refused; Portrait is stored as 1 and Landscape as 2.
  SavePrinterSettings(ctx_.pool, ctx_.settings,
                      FontSizeFromText(txtFontSize_->text().toStdString()),
                      optPortrait_->isChecked() ? 1 : 2);
  Play("camera");
  accept();
}

void frmPageSetup::cmdCancel_Click() { reject(); }

void frmPageSetup::cmdHelp_Click() {
  if (ctx_.main) ctx_.main->DisplayContextHelp(kHelpFile, kHelpContext, "frmPageSetup");
}

void frmPageSetup::cmdPrinterSetup_Click() {
  // The sound plays before the printer check, so a click always sounds even when there is no
  // printer to set up.
  Play("start");
  if (!ctx_.printer) return;
  try {
    // The dialog works on the printer object that ctx_.printer holds, so choices accepted here
    // stay with that object.
    QPrintDialog dlg(&ctx_.printer->printer(), this);
    dlg.setObjectName("dlgPrinterSetup");
    // No selection to print from here; printing to a PDF file stays offered.
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The choice is only kept here, nothing is printed: the dialog says so.
    dlg.setWindowTitle("Printer Setup");
    // Every OK button the dialog contains is relabelled, whatever its default text is.
    for (auto* box : dlg.findChildren<QDialogButtonBox*>())
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText("OK");
    // SetupConfirmed is called only when the user accepts; a cancelled dialog leaves no
    // confirmation.
    if (dlg.exec() == QDialog::Accepted) ctx_.printer->SetupConfirmed();
  } catch (const std::exception& e) {
    // Any standard exception raised while setting up is shown as a message and is not passed on to
    // the caller.
    ctx_.prompts.Beep();
    ctx_.prompts.Show(std::string("Error in Page Setup.") + "\n\n\r" + e.what());
  }
}

// Returns true when the text is in range. Otherwise it beeps and shows the message with checking_
// set, then puts the focus back on the box and selects its text on a zero-delay timer, so this
// runs after the current focus change has finished. For example "1" fails and "72" passes.
bool frmPageSetup::txtFontSize_LostFocus() {
  if (FontSizeTextInRange(txtFontSize_->text().toStdString())) return true;
  checking_ = true;
  ctx_.prompts.Beep();
  ctx_.prompts.Show("Font Size must be between 2 and 72");
  checking_ = false;
  // The timer takes the box as its context object, so the call is dropped if the box is gone
  // first.
  QTimer::singleShot(0, txtFontSize_, [box = txtFontSize_] {
    box->setFocus();
    box->selectAll();
  });
  return false;
}

bool frmPageSetup::eventFilter(QObject* watched, QEvent* e) {
  if (watched == txtFontSize_) {
    if (e->type() == QEvent::FocusIn) {
      // The selection is deferred until the event that gave the box its focus has been handled.
      QTimer::singleShot(0, txtFontSize_, [box = txtFontSize_] { SelectAllText(box); });
    } else if (e->type() == QEvent::FocusOut && !checking_) {
      // Leaving for another control of the dialog is checked; Cancel, and
      // the focus going to another window (the message itself), are not.
      auto reason = static_cast<QFocusEvent*>(e)->reason();
      // Read while the focus-out is delivered, focusWidget gives the widget that is taking the
      // focus.
      QWidget* next = QApplication::focusWidget();
      bool withinDialog = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                          reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                          reason == Qt::OtherFocusReason;
      // The check runs only for moves to a widget inside this dialog other than Cancel; focus
      // reasons from window activation or popups are left out of withinDialog.
      if (withinDialog && next && next != cmdCancel_ && isAncestorOf(next)) txtFontSize_LostFocus();
    }
  }
  // The base filter's answer is returned, so the watched box still receives every event it is
  // sent.
  return QDialog::eventFilter(watched, e);
}

void frmPageSetup::done(int result) {
  // Closing plays one sound: "whoosh" after a change, else the plain close.
  Play(changed_ ? "whoosh" : "drcls3");
  Play("start");
  QDialog::done(result);
}

// A spontaneous close comes from the window system, such as the title-bar close, and only that
// kind clears the pool's SoundPlayed.
void frmPageSetup::closeEvent(QCloseEvent* e) {
  if (e->spontaneous()) ctx_.pool.SoundPlayed = 0;
  QDialog::closeEvent(e);
}

}  // namespace qb
