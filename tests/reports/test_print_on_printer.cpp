// A report and the print form printed on a printer that does not take the
// job: the user is told with the printer's reason, and nothing sounds as
// though it had printed. A PDF-writing printer stands in for the printer.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "entries/logic/bracket_pool.h"
#include "platform/app_context.h"
#include "platform/print_surface.h"
#include "reports/frmPrintForm.h"
#include "reports/logic/print_form.h"
#include "reports/logic/report_fixture.h"
#include "reports/report_output.h"
#include "support/fake_main_window.h"
#include "support/pdf_tools.h"
#include "support/scripted_printer.h"

namespace qb {
namespace {

class PrintOnPrinter : public ::testing::Test {
 protected:
  PrintOnPrinter() {
    t.ctx.printer = printer.get();
    t.ctx.main = &main;
  }
  std::string Spooled() { return dir.filePath("spooled.pdf").toStdString(); }
  // What the user heard and was told after printing, for each answer of the printer.
  template <class Print>
  void ExpectToldOnlyOnRefusal(Print print) {
    for (bool refuses : {false, true}) {
      SCOPED_TRACE(refuses ? "refused" : "taken");
      t.prompts.asked.clear();
      t.waves.played.clear();
      service->refusal = refuses ? std::optional<std::string>("Rejecting Jobs") : std::nullopt;
      print();
      EXPECT_EQ(test::PdfPages(Spooled()), 1);
      EXPECT_TRUE(t.files.titles.empty());
      if (refuses) {
        ASSERT_EQ(t.prompts.asked.size(), 1u);
        EXPECT_EQ(t.prompts.LastText(),
                  PrinterRefusedText(printer->printer().printerName().toStdString(),
                                     "Rejecting Jobs"));
        EXPECT_TRUE(t.waves.played.empty());
      } else {
        EXPECT_TRUE(t.prompts.asked.empty());
        EXPECT_EQ(t.waves.played, (std::vector<std::string>{"type", "type"}));
      }
    }
  }

  TestContext t;
  FakeMainWindow main;
  QTemporaryDir dir;
  test::ScriptedPrinter scripted{dir.filePath("spooled.pdf")};
  ScriptedPrintService* service = scripted.service;
  std::unique_ptr<SharedPrinter>& printer = scripted.shared;
};

TEST_F(PrintOnPrinter, AReportThePrinterRefusesIsToldAndDoesNotSoundPrinted) {
  testing::MakePool(t.pool);
  bool printed = false;
  ExpectToldOnlyOnRefusal([&] {
    printed = PrintReport(t.ctx, ReportKind::CurrentRankings, testing::RankingsGrid());
    EXPECT_EQ(printed, service->refusal == std::nullopt);
  });
}

TEST_F(PrintOnPrinter, ThePrintFormThePrinterRefusesIsToldAndDoesNotSoundPrinted) {
  testing::MakeBracketPool(t.pool, 8, false);
  t.pool.PrintOrientation = 2;
  t.pool.PrintEntry = static_cast<int16_t>(kBlankPoolForm);
  frmPrintForm window(t.ctx);
  window.show();
  ExpectToldOnlyOnRefusal([&] { window.cmdPrint_Click(); });
}

}  // namespace
}  // namespace qb
