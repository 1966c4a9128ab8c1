/*
 * Checks the page setup dialog against a TestContext whose settings store, prompts, sounds and
 * shared pool record everything the dialog does. On opening, the dialog shows the stored
 * Printer/FontSize and Printer/Orientation in a font-size field and a pair of Portrait/Landscape
 * buttons, and copies the size into the pool. OK writes the values back and into the pool. Cancel
 * leaves both as they were. Leaving the size field checks that it lies between 2 and 72. The
 * printer setup button opens a QPrintDialog, which the last tests drive through a hook that runs
 * when that modal opens.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/app_context.h"
#include "platform/print_surface.h"
#include "reports/frmPageSetup.h"
#include "support/modal_answer.h"
#include "support/scripted_printer.h"

namespace qb {
namespace {

class PageSetupTest : public ::testing::Test {
 protected:
  // The object names are how the tests reach the form's widgets; findChild gives null for a name
  // that no child has, so renaming a widget breaks every test that uses these helpers.
  QLineEdit* Size(frmPageSetup& d) { return d.findChild<QLineEdit*>("txtFontSize"); }
  QRadioButton* Opt(frmPageSetup& d, const char* name) { return d.findChild<QRadioButton*>(name); }
  TestContext t;
};

TEST_F(PageSetupTest, OpensWithTheStoredChoicesUnchanged) {
  // The settings store holds plain strings; orientation "1" is the value that checks Portrait, and
  // "2" the one Landscape writes.
  t.settings.SaveSetting("Printer", "FontSize", "11");
  t.settings.SaveSetting("Printer", "Orientation", "1");
  frmPageSetup d(t.ctx);
  EXPECT_EQ(d.windowTitle(), "Page Setup");
  EXPECT_EQ(Size(d)->text(), "11");
  EXPECT_TRUE(Opt(d, "optPortrait")->isChecked());
  // Loading the stored values into the widgets does not count as a change; only a user's edit
  // does.
  EXPECT_FALSE(d.PageSetupChanged());
  // Opening alone already copies the stored font size into the shared pool, before OK is pressed.
  EXPECT_EQ(t.pool.PrintFontSize, 11);
  EXPECT_EQ(Opt(d, "optLandscape")->toolTip(), "Select the direction that the paper should be printed.");
  EXPECT_EQ(Size(d)->toolTip(), "Enter the font size to use for reports (8 recommended)");
}

TEST_F(PageSetupTest, OkStoresTheRoundedSizeAndTheOrientation) {
  struct Case {
    const char* text;
    const char* stored;
  };
  // Each case is typed text and what OK stores: 10.4 is rounded down to 10, 73 lies outside 2..72
  // and is stored as 8, and 2 and 72 are the bounds, kept as typed.
  for (const Case& c : {Case{"10.4", "10"}, Case{"73", "8"}, Case{"2", "2"}, Case{"72", "72"}}) {
    SCOPED_TRACE(c.text);
    frmPageSetup d(t.ctx);
    Size(d)->setText(c.text);
    // A real click, rather than setChecked, goes through the same signal path a user's click does,
    // which is what marks the page setup as changed.
    QTest::mouseClick(Opt(d, "optLandscape"), Qt::LeftButton);
    EXPECT_TRUE(d.PageSetupChanged());
    d.cmdOK_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The store's values map is keyed as section, slash, key.
    EXPECT_EQ(t.settings.values["Printer/FontSize"], c.stored);
    EXPECT_EQ(t.settings.values["Printer/Orientation"], "2");
    EXPECT_EQ(t.pool.PrintOrientation, 2);
  }
  // Reopened, Landscape is chosen.
  frmPageSetup again(t.ctx);
  EXPECT_TRUE(Opt(again, "optLandscape")->isChecked());
}

// Edits made before Cancel must be dropped, both from the settings and from the pool's shared
// copies.
TEST_F(PageSetupTest, CancelKeepsTheSettingsAndTheSharedValues) {
  t.settings.SaveSetting("Printer", "FontSize", "9");
  t.settings.SaveSetting("Printer", "Orientation", "2");
  frmPageSetup d(t.ctx);
  Size(d)->setText("20");
  QTest::mouseClick(Opt(d, "optPortrait"), Qt::LeftButton);
  t.pool.SoundPlayed = 0;
  d.cmdCancel_Click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // The stored 9 and 2 survive, although the field was set to 20 and Portrait was clicked.
  EXPECT_EQ(t.settings.values["Printer/FontSize"], "9");
  EXPECT_EQ(t.settings.values["Printer/Orientation"], "2");
  EXPECT_EQ(t.pool.PrintFontSize, 9);
  EXPECT_EQ(t.pool.PrintOrientation, 2);
  // Cancel's sound is the last one played.
  EXPECT_EQ(t.waves.played.back(), "whoosh");
}

TEST_F(PageSetupTest, LeavingTheFieldChecksTheRange) {
  // 1 and 73 lie just outside the range, 0 is below it and "ten" is no number at all; each gives a
  // single prompt with no icon.
  for (const char* text : {"1", "73", "0", "ten"}) {
    SCOPED_TRACE(text);
    ScriptedPrompts& prompts = t.prompts;
    prompts.asked.clear();
    frmPageSetup d(t.ctx);
    Size(d)->setText(text);
    // The handler returns whether the value may stand; false means the field keeps the focus.
    EXPECT_FALSE(d.txtFontSize_LostFocus());
    // ASSERT rather than EXPECT, so asked[0] below is never read from an empty list.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Font Size must be between 2 and 72");
    EXPECT_EQ(prompts.asked[0].icon, MsgIcon::None);
  }
  // Both bounds and the recommended size pass without a prompt.
  for (const char* text : {"2", "72", "8"}) {
    frmPageSetup d(t.ctx);
    Size(d)->setText(text);
    EXPECT_TRUE(d.txtFontSize_LostFocus()) << text;
  }
}

TEST_F(PageSetupTest, TabbingOutOfABadSizeIsToldAndTheFocusComesBack) {
  frmPageSetup d(t.ctx);
  // The dialog has to be shown and active, and the field focused, so that Tab makes a real
  // focus-out rather than a direct call.
  d.show();
  QApplication::setActiveWindow(&d);
  Size(d)->setFocus();
  QApplication::processEvents();
  Size(d)->setText("99");
  QTest::keyClick(Size(d), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(t.prompts.AnyTextContains("Font Size must be between 2 and 72"));
  // After the prompt the focus is back in the field, so a bad size cannot be tabbed past.
  EXPECT_TRUE(Size(d)->hasFocus());
  // Cancel is never held up by the check.
  t.prompts.asked.clear();
  Size(d)->setText("99");
  QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  EXPECT_TRUE(t.prompts.asked.empty());
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Cancelling the printer dialog must leave no prompt, the printer name unchanged and "start" as
// the only sound.
TEST(PageSetupPrinter, CancellingThePrinterDialogSaysNothingAndKeepsThePrinter) {
  TestContext t;
  SharedPrinter printer;
  t.ctx.printer = &printer;
  const QString before = printer.printer().printerName();
  frmPageSetup d(t.ctx);
  bool seen = false;
  // The callback runs once the next QPrintDialog is open modally, inside cmdPrinterSetup_Click;
  // reject() stands for the user pressing Cancel.
  test::OnNextModal<QPrintDialog>([&](QPrintDialog* dlg) {
    seen = true;
    dlg->reject();
  });
  d.cmdPrinterSetup_Click();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(t.prompts.asked.empty());
  EXPECT_EQ(printer.printer().printerName(), before);
  EXPECT_EQ(t.waves.played, std::vector<std::string>{"start"});
}

// The printer dialog only keeps the choice, so it does not read as printing.
// Confirmed with a PDF file as the printer, the file is the user's choice:
// prints go there without a word about printers.
TEST(PageSetupPrinter, ThePrinterDialogConfirmsWithOkAndKeepsTheChoice) {
  TestContext t;
  QTemporaryDir dir;
  // The scripted printer's output file goes in a temporary folder, which is removed with the test.
  test::ScriptedPrinter scripted(dir.filePath("chosen.pdf"));
  SharedPrinter& printer = *scripted.shared;
  t.ctx.printer = &printer;
  frmPageSetup d(t.ctx);
  QStringList texts;
  QString confirm, title;
  test::OnNextModal<QPrintDialog>([&](QPrintDialog* dlg) {
    title = dlg->windowTitle();
    // Only visible buttons count, since the dialog may also hold hidden ones.
    for (auto* b : dlg->findChildren<QPushButton*>())
      if (b->isVisible()) texts << b->text();
    // Whatever the dialog asks after OK, it is closed, so the test ends.
    QTimer::singleShot(3000, dlg, [dlg] {
      if (QWidget* box = QApplication::activeModalWidget(); box && box != dlg) box->close();
      dlg->reject();
    });
    // The file entry of the printer list, whatever printers the machine has.
    if (auto* printers = dlg->findChild<QComboBox*>("printers"))
      printers->setCurrentIndex(printers->count() - 1);
    // OK is pressed through the button box, and its caption is kept so the test can check that it
    // reads "OK".
    if (auto* box = dlg->findChild<QDialogButtonBox*>())
      if (auto* ok = box->button(QDialogButtonBox::Ok)) {
        confirm = ok->text();
        ok->click();
      }
  });
  d.cmdPrinterSetup_Click();
  EXPECT_EQ(confirm.toStdString(), "OK");
  EXPECT_EQ(title.toStdString(), "Printer Setup");
  // '&' marks a keyboard shortcut in Qt captions, so it is stripped before comparing with "Print".
  for (const QString& text : texts) EXPECT_NE(QString(text).remove('&').toStdString(), "Print");
  EXPECT_TRUE(t.prompts.asked.empty());
  // Confirming leaves the shared printer writing PDF and marks its file as chosen.
  EXPECT_EQ(printer.printer().outputFormat(), QPrinter::PdfFormat);
  EXPECT_TRUE(printer.FileChosen());
}

// QB_REPORT_SHOTS=<folder> saves a picture of the dialog there.
TEST(PageSetupPicture, Pictures) {
  const QByteArray dir = qgetenv("QB_REPORT_SHOTS");
  // Without the variable the test is skipped rather than failed.
  if (dir.isEmpty()) GTEST_SKIP() << "set QB_REPORT_SHOTS to a folder";
  TestContext t;
  frmPageSetup d(t.ctx);
  d.show();
  // Processing events first lets the shown dialog lay out and paint before it is grabbed.
  QApplication::processEvents();
  EXPECT_TRUE(d.grab().save(QString(dir) + "/frmPageSetup.png"));
}

}  // namespace
}  // namespace qb
