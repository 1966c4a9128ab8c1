#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

#include <regex>

#include "platform/app_context.h"
#include "reports/logic/report_fixture.h"
#include "reports/report_output.h"
#include "support/pdf_tools.h"
#include "support/phrases.h"

namespace qb {
namespace {

using namespace qb::testing;

class ReportPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override { MakePool(t.pool); }
  std::string Pdf(const char* name) { return dir.filePath(name).toStdString(); }
  // Prints the report into the PDF named, at the font size and orientation
  // given; QB_REPORT_SHOTS=<folder> keeps a copy to look at.
  bool PrintTo(const std::string& pdf, ReportKind kind, const Grid& grid, int fontSize,
               int orientation) {
    t.files.Queue(pdf);
    t.pool.PrintFontSize = static_cast<int16_t>(fontSize);
    t.pool.PrintOrientation = static_cast<int16_t>(orientation);
    const bool printed = PrintReport(t.ctx, kind, grid);
    if (const char* keep = std::getenv("QB_REPORT_SHOTS")) {
      const QString name = QFileInfo(QString::fromStdString(pdf)).fileName();
      QFile::remove(QDir(keep).filePath(name));
      QFile::copy(QString::fromStdString(pdf), QDir(keep).filePath(name));
    }
    return printed;
  }
  TestContext t;
  QTemporaryDir dir;
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(ReportPrintingTest, AMultiPageReportPrintsEveryRowWithAHeadingOnEachPage) {
  const std::string pdf = Pdf("scenarios.pdf");
  ASSERT_TRUE(PrintTo(pdf, ReportKind::ScenarioWinners, ScenarioGrid(40), 10, 2));
  const int pages = test::PdfPages(pdf);
  ASSERT_GE(pages, 3);
  auto [w, h] = test::PdfPageSize(pdf);
  EXPECT_GT(w, h);  // landscape
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE(p);
    std::string text = test::FoldWhitespace(test::PdfText(pdf, p));
    EXPECT_TRUE(test::HasPhrase(text, "Quorvel Brakkon"));
    EXPECT_TRUE(test::HasPhrase(text, "Scenario Winners Page " + std::to_string(p) + " "));
    // Whole scenarios only: as many game lines as pool-winner lines.
    EXPECT_EQ(Count(text, "Duke, Iowa, Duke"), Count(text, "1st: Bob 1 (12)"));
  }
  std::string all = test::PdfText(pdf);
  for (int s = 1; s <= 40; ++s)
    EXPECT_TRUE(test::HasPhrase(all, "Duke, Iowa, Duke " + std::to_string(s) + " ")) << s;
  EXPECT_EQ(t.waves.played, (std::vector<std::string>{"type", "type"}));
}

TEST_F(ReportPrintingTest, AFontTooLargeForThePageIsMadeSmallerSoNothingIsCutOff) {
  const std::string pdf = Pdf("portrait.pdf");
  ASSERT_TRUE(PrintTo(pdf, ReportKind::CurrentRankings, RankingsGrid(), 24, 1));
  auto [w, h] = test::PdfPageSize(pdf);
  EXPECT_LT(w, h);  // portrait
  std::string text = test::PdfText(pdf);
  EXPECT_TRUE(test::HasPhrase(text, "Current Rankings By Current Rank Page 1 "));
  EXPECT_TRUE(test::HasPhrase(text, "Total Pot is $8.00"));
  // The last column of the widest row, printed whole.
  EXPECT_TRUE(test::HasPhrase(text, "1234567 234567"));
}

TEST_F(ReportPrintingTest, ManyTiedPoolWinnersPrintWholeInTheChosenFont) {
  // A scenario whose pool winners run far wider than the page.
  Grid grid = ScenarioGrid(3);
  std::string winners = "1st-Bob 1 ( 12 )";
  for (int e = 2; e <= 80; ++e) winners += ",  Booby-Player " + std::to_string(e) + " 2 ( 0 )";
  grid.SetTextMatrix(2, 1, winners);
  const std::string pdf = Pdf("ties.pdf");
  ASSERT_TRUE(PrintTo(pdf, ReportKind::ScenarioWinners, grid, 8, 2));
  std::string text = test::PdfText(pdf);
  for (int e : {2, 40, 80})
    EXPECT_TRUE(test::HasPhrase(text, "Booby-Player " + std::to_string(e) + " 2 ( 0 )")) << e;
  // Printed at the font size chosen: a line of the heading still fits a
  // normal page width (so the font was not shrunk to a speck).
  EXPECT_TRUE(std::regex_search(text, std::regex("Scenario Winners +Page +1")));
  EXPECT_LE(test::PdfPages(pdf), 2);
  for (const auto& line : testing::SplitLines(text)) EXPECT_LE(line.size(), 200u) << line;
}

// The height in points of every word of the PDF's first page, as its text
// boxes give it.
std::vector<double> WordHeights(const std::string& pdf) {
  const std::string html =
      test::RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
  std::vector<double> heights;
  const std::regex word("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
       ++it)
    heights.push_back(std::stod((*it)[2]) - std::stod((*it)[1]));
  return heights;
}

TEST_F(ReportPrintingTest, TheChosenFontSizeHoldsWhereTheTableFitsThoughTheHeadingIsWider) {
  // The upset table is some 40 characters wide: at 12 points it fits a
  // portrait page, the pool's heading line and the page number do not.
  const std::string pdf = Pdf("upsets.pdf");
  ASSERT_TRUE(PrintTo(pdf, ReportKind::UpsetAnalysis, UpsetGrid(), 12, 1));
  auto heights = WordHeights(pdf);
  ASSERT_FALSE(heights.empty());
  std::sort(heights.begin(), heights.end());
  EXPECT_GT(heights[heights.size() / 2], 10.0);
  const std::string text = test::PdfText(pdf);
  for (const char* phrase : {"Upset Analysis Page 1", "Office <Pool> & Friends",
                             "Total Pot is $8.00", "Rnd Count % Count %", "2 1 12% 0 0%"})
    EXPECT_TRUE(test::HasPhrase(text, phrase));
}

TEST_F(ReportPrintingTest, CancellingThePdfNamePrintsNothingAndIsSilent) {
  t.files.Queue(std::nullopt);
  EXPECT_FALSE(PrintReport(t.ctx, ReportKind::CurrentRankings, RankingsGrid()));
  EXPECT_TRUE(t.waves.played.empty());
  EXPECT_TRUE(t.prompts.asked.empty());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace qb
