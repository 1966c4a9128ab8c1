/*
 * Routes the main window's print commands for report windows: printing the active report, and
 * saving a report grid as CSV text in a file the user picks. PrintToFile finds the active report
 * child and looks up the CSV export for its current page. It refuses when no grid is shown, then
 * hands the grid to PrintGridToFile. PrintGridToFile asks for a name, builds the text, converts it
 * to CP1252 and replaces the file, answering a failure with a beep and a message. Each action runs
 * under RunGuarded with its handler name.
 */
#include "shell/print_routing.h"

#include <QApplication>

#include "core/cp1252.h"
#include "core/file_replace.h"
#include "core/sound_effects.h"
#include "platform/error_report.h"
#include "reports/logic/grid_csv.h"
#include "reports/logic/report_catalog.h"
#include "reports/report_output.h"
#include "shell/frmMain.h"
#include "standings/report_window.h"

namespace qb {

// Returns false only when the child is not a report window, so the caller can route the command
// elsewhere; otherwise it returns true whatever the print does.
bool PrintActiveReport(AppContext& ctx, ChildWindow* child, QWidget* parent) {
  auto* report = dynamic_cast<ReportWindow*>(child);
  if (!report) return false;
  RunGuarded(ctx, report, false, report->windowName() + ".Print",
             [&] { PrintWindowReport(ctx, *report, parent); });
  return true;
}

void PrintToFile(AppContext& ctx, QWidget* mainWindow) {
  auto* main = qobject_cast<frmMain*>(mainWindow);
  auto* report = main ? dynamic_cast<ReportWindow*>(main->ActiveChild()) : nullptr;
  if (!report) return;
  // A window or page with no CSV export yields nothing, and the command ends quietly.
  auto csv = CsvExportFor(report->windowName(), report->CurrentPage());
  if (!csv) return;
  // The grid stays null while the tab control is hidden and is passed that way to
  // RefuseWithoutReport; it is dereferenced only when that call returns false.
  const Grid* grid = report->SSTab1()->isHidden() ? nullptr : report->ReportGrid(csv->gridPage);
  if (RefuseWithoutReport(ctx, *report, csv->gridPage, grid, kNoReportToExportText)) return;
  PrintGridToFile(ctx, *grid, csv->title, mainWindow);
}

void PrintGridToFile(AppContext& ctx, const Grid& grid, const std::string& title,
                     QWidget* parent) {
  RunGuarded(ctx, parent, false, "frmMain.PrintGridToFile", [&] {
    auto name = ctx.files.GetSaveFileName(kPrintToFileTitle, kPrintToFileFilter, "");
    // A cancelled dialog or an empty name ends the command without a message.
    if (!name || name->empty()) return;
    std::error_code ec;
    {
      // The busy cursor is scoped to building and writing the text, so it is gone before any
      // message box appears.
      BusyCursor busy;
      const std::string text = GridCsvText(ctx.pool, grid, title, ctx.clock.Now());
      // Written beside the file and put in its place at once: a failure
      // never leaves a cut-off file.
      ec = ReplaceFileContents(*name, Utf8ToCp1252(text));
    }
    if (ec) {
      ctx.prompts.Beep();
      ctx.prompts.Show(CannotWriteText(*name, ec), MsgIcon::Exclamation);
      return;
    }
    // SoundPlayed is cleared right before the "type" effect, marking it as a new sound action, as
    // closeEvent does for the close box.
    ctx.pool.SoundPlayed = 0;
    PlaySoundEffect(ctx.pool, ctx.waves, "type", 2);
    ctx.prompts.Show(kPrintToFileDone);
  });
}

}  // namespace qb
