// Printing and exporting the reports of the real report windows, as the
// File menu reaches them.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

#include "shell/frmMain.h"
#include "shell/print_routing.h"
#include "shell/window_table.h"
#include "standings/frmPossibilities.h"
#include "standings/logic/possibility_pools.h"
#include "reports/logic/report_fixture.h"
#include "support/pdf_tools.h"
#include "support/phrases.h"

namespace qb {
namespace {

// Reads the whole file in binary mode, so line endings stay as written; a file that was never
// written gives an empty string, and the find checks that use it then fail instead of crashing.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own context, temporary folder and main window. The window is only built in
// OpenPool, so every test calls OpenPool before it touches main or Tabs.
struct ReportRoads : ::testing::Test {
  TestContext t;
  QTemporaryDir dir;
  std::unique_ptr<frmMain> main;

  // Every output goes into the fixture's temporary folder, so nothing outlives the test.
  std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
  // Builds a 16-team random pool with the given number of open games and entries. Its name holds
  // an ampersand, so the CSV checks below see that the name is written out as is. The window is
  // then loaded, shown and given its File commands, in that order, before any RunCommand.
  void OpenPool(int openGames, int entries) {
    testing::PoolRecipe recipe;
    recipe.teams = 16;
    recipe.entries = entries;
    recipe.openGames = openGames;
    t.pool = testing::MakeRandomPool(recipe, 5);
    t.pool.Pool.PoolName = "Office & Co";
    main = std::make_unique<frmMain>(t.ctx, StandardWindows());
    main->MDIForm_Load();
    main->show();
    main->EnableFileCommands();
  }
  // Finds the tab control in whatever child window is in front. It is called only after the test
  // has checked the window's name, since another child may have no SSTab1.
  QTabWidget* Tabs() { return main->ActiveChild()->findChild<QTabWidget*>("SSTab1"); }
};

TEST_F(ReportRoads, PossibilitiesPrintAndExportOnceTheRunHasEnded) {
  OpenPool(3, 12);
  main->RunCommand("mnuReportsPossible");
  ASSERT_EQ(main->ActiveWindowName(), "frmPossibilities");
  auto* w = dynamic_cast<frmPossibilities*>(main->ActiveChild());
  ASSERT_TRUE(w);
  // Before the run there is nothing to print.
  main->RunCommand("mnuFilePrint");
  // With no run yet, Print asks for no file name at all, so no title is recorded.
  EXPECT_TRUE(t.files.titles.empty());

  // WaitForRun blocks until the background run ends; the status must read Completed before the
  // tabs hold anything to print.
  w->cmdProcessing_Click();
  w->WaitForRun();
  ASSERT_EQ(w->ProcessingStatus(), "Completed");
  Tabs()->setCurrentIndex(0);
  // Queues the answer to the next file prompt, so Print writes to this path instead of asking.
  t.files.Queue(Path("scenarios.pdf"));
  main->RunCommand("mnuFilePrint");
  std::string text = test::PdfText(Path("scenarios.pdf"));
  EXPECT_TRUE(test::HasPhrase(text, "Scenario Winners Page 1 "));
  EXPECT_TRUE(test::HasPhrase(text, "Scenario Game Winners / Jackpot Winners (Points)"));

  Tabs()->setCurrentIndex(1);
  t.files.Queue(Path("names.pdf"));
  main->RunCommand("mnuFilePrint");
  text = test::PdfText(Path("names.pdf"));
  // The old copy is removed first because QFile::copy does not overwrite a file that already
  // exists.
  if (const char* keep = std::getenv("QB_REPORT_SHOTS")) {
    QFile::remove(QDir(keep).filePath("possibilities_by_name.pdf"));
    QFile::copy(QString::fromStdString(Path("names.pdf")), QDir(keep).filePath("possibilities_by_name.pdf"));
  }
  EXPECT_TRUE(test::HasPhrase(text, "Winning Possibilities By Name Page 1 "));

  t.files.Queue(Path("names.csv"));
  main->RunCommand("mnuFilePrintToFile");
  text = FileText(Path("names.csv"));
  // The export opens with a quoted title: pool name, report name, then a dash.
  EXPECT_NE(text.find("\"Office & Co - Possibilities by Name Report - "), std::string::npos);
  // A finished export ends with the done prompt.
  EXPECT_EQ(t.prompts.LastText(), kPrintToFileDone);
}

// Keeps a copy of the PDF to look at when QB_REPORT_SHOTS names a folder.
void Keep(const std::string& pdf, const char* name) {
  if (const char* keep = std::getenv("QB_REPORT_SHOTS")) {
    QFile::remove(QDir(keep).filePath(name));
    QFile::copy(QString::fromStdString(pdf), QDir(keep).filePath(name));
  }
}

TEST_F(ReportRoads, RankingsPrintTheStandingsAndOnlyPoolWinnersThatCouldBeComputed) {
  OpenPool(3, 12);  // results incomplete: no pool winners yet
  main->RunCommand("mnuReportsDisplayRankings");
  ASSERT_EQ(main->ActiveWindowName(), "frmDisplayRank");
  // Tab 0 is the standings, which print even while results are incomplete.
  Tabs()->setCurrentIndex(0);
  t.files.Queue(Path("standings.pdf"));
  main->RunCommand("mnuFilePrint");
  Keep(Path("standings.pdf"), "current_rankings.pdf");
  std::string text = test::PdfText(Path("standings.pdf"));
  EXPECT_TRUE(test::HasPhrase(text, "Current Rankings By Current Rank Page 1 "));
  EXPECT_TRUE(test::HasPhrase(text, "Name / Entry"));
  t.files.Queue(Path("standings.csv"));
  main->RunCommand("mnuFilePrintToFile");
  EXPECT_NE(FileText(Path("standings.csv")).find(" - Current Rank Report - "), std::string::npos);

  // On the pool winners tab there are no winners to compute yet, so Print and Print to File each
  // only beep: no file is asked for, and the count rises by exactly two.
  Tabs()->setCurrentIndex(1);
  const int beeps = t.prompts.beeps;
  t.files.titles.clear();
  main->RunCommand("mnuFilePrint");
  main->RunCommand("mnuFilePrintToFile");
  EXPECT_TRUE(t.files.titles.empty());
  EXPECT_EQ(t.prompts.beeps, beeps + 2);
}

TEST_F(ReportRoads, PoolAnalysisPrintsBothPagesAndExportsTheTeams) {
  OpenPool(6, 12);
  main->RunCommand("mnuReportsPoolAnalysis");
  ASSERT_EQ(main->ActiveWindowName(), "frmPoolAnalysis");
  Tabs()->setCurrentIndex(0);
  t.files.Queue(Path("teams.pdf"));
  main->RunCommand("mnuFilePrint");
  Keep(Path("teams.pdf"), "pool_analysis.pdf");
  std::string text = test::PdfText(Path("teams.pdf"));
  // FoldWhitespace collapses the PDF's spacing so the title matches as one phrase; the regex
  // allows whichever sort order the window opened with.
  EXPECT_TRUE(std::regex_search(test::FoldWhitespace(text),
                                std::regex("Pool Analysis By [A-Za-z ]+ Page 1 ")));
  EXPECT_TRUE(test::HasPhrase(text, "Team 1 "));
  // The hidden slot numbers after the last round are not printed.
  for (const auto& line : testing::SplitLines(text))
    if (std::regex_search(line, std::regex("^ +\\d+ Team "))) {
      // Each team row, found as leading spaces, a number and "Team ", must end in its percentage,
      // with nothing printed after it.
      EXPECT_TRUE(std::regex_search(line, std::regex("%$"))) << line;
    }

  Tabs()->setCurrentIndex(1);
  t.files.Queue(Path("upsets.pdf"));
  main->RunCommand("mnuFilePrint");
  text = test::PdfText(Path("upsets.pdf"));
  EXPECT_TRUE(test::HasPhrase(text, "Upset Analysis Page 1 "));

  t.files.Queue(Path("teams.csv"));
  main->RunCommand("mnuFilePrintToFile");
  text = FileText(Path("teams.csv"));
  EXPECT_NE(text.find(" - Pool Analysis - "), std::string::npos);
  // Team rows in the export start with the quoted team name and a dash.
  EXPECT_NE(text.find("\"Team 1 - "), std::string::npos);
}

TEST_F(ReportRoads, TheListingPrintsParticipantsAndEveryEntrysPicks) {
  OpenPool(6, 12);
  main->RunCommand("mnuReportsListBettors");
  ASSERT_EQ(main->ActiveWindowName(), "frmListBettors");
  Tabs()->setCurrentIndex(0);
  t.files.Queue(Path("people.pdf"));
  main->RunCommand("mnuFilePrint");
  std::string text = test::PdfText(Path("people.pdf"));
  EXPECT_TRUE(std::regex_search(test::FoldWhitespace(text),
                                std::regex("Participant Listing By [A-Za-z ]+ Page 1 ")));

  Tabs()->setCurrentIndex(1);
  t.files.Queue(Path("picks.pdf"));
  main->RunCommand("mnuFilePrint");
  Keep(Path("picks.pdf"), "entry_picks.pdf");
  text = test::PdfText(Path("picks.pdf"));
  // The picks tab prints the summary heading and its column header.
  EXPECT_TRUE(test::HasPhrase(text, "Entry Picks Summary"));
  EXPECT_TRUE(test::HasPhrase(text, "Winners Picked"));

  t.files.Queue(Path("entries.csv"));
  main->RunCommand("mnuFilePrintToFile");
  EXPECT_NE(FileText(Path("entries.csv")).find(" - Entry Listing - "), std::string::npos);
}

}  // namespace
}  // namespace qb
