// The print preview on its own: its documents, Fill, the instructions, the
// pop-up menu, and printing to a PDF checked with the poppler tools.
#include "reports/frmPrintForm.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/bracket.h"
#include "entries/logic/bracket_pool.h"
#include "platform/app_context.h"
#include "reports/print_form_painter.h"
#include "support/fake_main_window.h"
#include "support/pdf_tools.h"
#include "support/phrases.h"
#include "support/shots.h"

namespace qb {
namespace {

namespace fs = std::filesystem;


// A picture of the first page, as name + ".png", to look at.
void Snapshot(const std::string& pdf, int dpi, const std::string& name) {
  // With -singlefile, pdftoppm writes only the first page, to name + ".png", at dpi dots per inch.
  test::RunTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-singlefile",
                             QString::fromStdString(pdf), QString::fromStdString(name)});
}

// Every word of the PDF lies on its page.
::testing::AssertionResult WordsOnThePage(const std::string& pdf) {
  // The page size and the word boxes are in the same PDF units, so every edge can be compared
  // directly.
  auto [w, h] = test::PdfPageSize(pdf);
  const std::vector<test::PdfWord> words = test::PdfWords(pdf);
  for (const test::PdfWord& word : words)
    if (word.xMin < 0 || word.yMin < 0 || word.xMax > w || word.yMax > h)
      return ::testing::AssertionFailure()
             << word.text << " at " << word.xMin << "," << word.yMin << "-" << word.xMax << ","
             << word.yMax << " off the " << w << "x" << h << " page";
  // A PDF with no words fails too, so a blank page does not pass only because none of its words
  // were checked.
  if (words.empty()) return ::testing::AssertionFailure() << "no words";
  return ::testing::AssertionSuccess() << words.size() << " words";
}


// Each test gets a fresh context and fake main window, and a folder of its own named by process id
// and test name, so parallel runs and reruns do not share PDF files.
class PrintFormWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake main window is attached before any preview opens, so the window's calls to it are
    // recorded.
    t.ctx.main = &main;
    dir = fs::temp_directory_path() /
          ("qb_print_form_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The preview is destroyed before its folder is removed, and before the context and fake main
    // window it was built on.
    window.reset();
    std::error_code ec;
    // QB_KEEP_PDF keeps the folder, with the pictures of its pages.
    if (!getenv("QB_KEEP_PDF")) fs::remove_all(dir, ec);
  }
  void MakePool(int teams, bool dual = false) {
    testing::MakeBracketPool(t.pool, teams, dual);
    // The '&' in the name checks that it prints as text rather than being taken as a shortcut
    // marker.
    t.pool.Pool.PoolName = "Office & Friends";
  }
  frmPrintForm* Open(int document) {
    // PrintEntry picks the document the preview shows: kBlankPoolForm, kResultsForm or an entry
    // number. The window reads it when it is built, so it must be set first.
    t.pool.PrintEntry = static_cast<int16_t>(document);
    // Assigning the unique_ptr destroys any earlier preview before the new one takes its place.
    window = std::make_unique<frmPrintForm>(t.ctx);
    window->show();
    return window.get();
  }
  // Prints the open preview to a PDF and returns its path ("" when none was written).
  std::string PrintToPdf(const std::string& name) {
    std::string pdf = (dir / name).string();
    // The queued path answers the file-name question that printing asks; if the file is missing
    // afterwards, printing wrote nothing and "" is returned.
    t.files.Queue(pdf);
    window->cmdPrint_Click();
    return fs::exists(pdf) ? pdf : "";
  }

  TestContext t;
  FakeMainWindow main;
  std::unique_ptr<frmPrintForm> window;
  fs::path dir;
};

TEST_F(PrintFormWindow, BlankSixtyFourTeamDualSidedFormPrintsToPdf) {
  MakePool(64, true);
  t.pool.Pool.TiebreakerUsed = true;
  t.pool.Pool.TiebreakerType = "Points Final Game - Both Teams";
  SetupBracketFromParameters(t.pool, t.prompts);
  Open(kBlankPoolForm);
  EXPECT_EQ(window->windowTitle(), "Print Entry Form Preview");
  // Layout sizes are in twips, 1440 to the inch: 15300 twips is about 10.6 inches.
  EXPECT_EQ(window->layout().width, 15300);
  std::string pdf = PrintToPdf("blank64.pdf");
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(t.prompts.asked.empty());  // landscape by default: no question
  // This print plays "type" twice.
  EXPECT_EQ(t.waves.played, (std::vector<std::string>{"type", "type"}));

  std::string text = test::PdfReadingText(pdf);
  for (const char* expected :
       {"Office & Friends", "Team 1 ", "Team 32 ", "Team 33 ", "Team 64 ", "Champion", "Finals",
        "Semi-Finals", "Round 2", "Round 4", "Nbr", "Team Name", "Seed", "Tiebreaker:",
        "Points Final Game - Both Teams", "Type instructions to pool participants here.",
        "Name ____", "E-mail", "Cost per Entry:", "Payouts:", "Scoring", "1st:", "6th:"})
    EXPECT_TRUE(test::HasPhrase(text, expected));
  // A blank form: no filled notice yet, and "&" is no shortcut marker.
  EXPECT_FALSE(test::HasPhrase(text, "filled with higher seeds"));
  EXPECT_FALSE(test::HasPhrase(text, "Office Friends"));

  EXPECT_EQ(test::PdfPages(pdf), 1);
  auto [w, h] = test::PdfPageSize(pdf);
  // A wider than high page means the PDF came out in landscape.
  EXPECT_GT(w, h);
  std::string png = (dir / "blank64").string();
  Snapshot(pdf, 60, png);
  QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  // Something is drawn right up to both sides of the page: the form fills it.
  int inkLeft = page.width(), inkRight = 0;
  // The dark pixels (grey below 128) give the left and right edges of what is drawn.
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  // For example, on a 660-pixel-wide picture the ink must span more than 495 pixels.
  EXPECT_GT(inkRight - inkLeft, page.width() * 3 / 4);
}

TEST_F(PrintFormWindow, FilledSixtyFourTeamDualSidedFormShowsTheNoticeUncovered) {
  MakePool(64, true);
  Open(kBlankPoolForm);
  window->cmdFill_Click();
  EXPECT_TRUE(window->contents().showFilled);
  // Opening and filling this form play "start" three times in all.
  EXPECT_EQ(t.waves.played, (std::vector<std::string>{"start", "start", "start"}));
  std::string pdf = PrintToPdf("filled64.pdf");
  ASSERT_FALSE(pdf.empty());
  // The notice is checked by its words in the text, and WordsOnThePage shows that no word fell off
  // the page.
  EXPECT_TRUE(WordsOnThePage(pdf));
  // The whole notice, wherever the fonts of the machine wrap it in its box.
  EXPECT_TRUE(test::HasPhrase(test::PdfReadingText(pdf),
                              "Bracket has been filled with higher seeds! Please mark your picks "
                              "that are different than what is shown."));
  Snapshot(pdf, 60, (dir / "filled64").string());
}

TEST_F(PrintFormWindow, WideFormInPortraitAsksForLandscape) {
  // In portrait the form is too wide, so printing asks before it draws anything.
  MakePool(16, true);  // 13000 twips wide
  t.pool.PrintOrientation = 1;
  Open(kBlankPoolForm);
  // The queued Yes answers that question; the page then comes out wider than high.
  t.prompts.Queue(MsgAnswer::Yes);
  std::string yes = PrintToPdf("yes.pdf");
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_EQ(t.prompts.asked[0].text,
            "Form to large to fit on page in 'Portrait' mode!\r\nChange to 'Landscape'?");
  EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Exclamation);
  auto [yw, yh] = test::PdfPageSize(yes);
  EXPECT_GT(yw, yh);
  // No still prints, in portrait, shrunk to the page rather than cut off.
  t.prompts.Queue(MsgAnswer::No);
  std::string no = PrintToPdf("no.pdf");
  ASSERT_FALSE(no.empty());
  auto [nw, nh] = test::PdfPageSize(no);
  EXPECT_LT(nw, nh);
  EXPECT_TRUE(test::HasPhrase(test::PdfReadingText(no), "Team 16 "));
  EXPECT_TRUE(WordsOnThePage(no));
}

TEST_F(PrintFormWindow, TallFormIsShrunkOntoAPortraitPage) {
  // A form that is only too tall gets no question; it is scaled down instead.
  MakePool(64);  // 11000 x 19600 twips: narrow enough for portrait, too high for it
  t.pool.PrintOrientation = 1;
  Open(kBlankPoolForm);
  std::string pdf = PrintToPdf("tall.pdf");
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(t.prompts.asked.empty());
  EXPECT_TRUE(test::HasPhrase(test::PdfReadingText(pdf), "Team 64 "));
  EXPECT_TRUE(WordsOnThePage(pdf));
  Snapshot(pdf, 50, (dir / "tall64").string());
}

TEST_F(PrintFormWindow, NarrowFormPrintsWithoutAQuestion) {
  MakePool(8);
  t.pool.PrintOrientation = 1;
  Open(kBlankPoolForm);
  ASSERT_FALSE(PrintToPdf("narrow.pdf").empty());
  EXPECT_TRUE(t.prompts.asked.empty());
}

TEST_F(PrintFormWindow, CancelledFileNamePrintsNothing) {
  MakePool(8);
  Open(kBlankPoolForm);
  // No path in the queue stands for a cancelled file dialog: no sound is played and no file
  // appears in the test folder.
  t.files.Queue(std::nullopt);
  window->cmdPrint_Click();
  EXPECT_TRUE(t.waves.played.empty());
  EXPECT_TRUE(fs::is_empty(dir));
}

// The painter on a page: full size when the form fits, else shrunk
// uniformly to the page, never enlarged.
TEST(PrintFormPainter, ShrinksToThePageAndNeverEnlarges) {
  PoolState s;
  testing::MakeBracketPool(s, 64);
  // A 64-team layout with 6 rounds, not dual-sided.
  PrintLayout tall = ComputePrintLayout({64, 6, false, false, false});
  PrintFormContents c = LoadPrintForm(s, kBlankPoolForm, {});
  const double dpi = 96;
  // Letter portrait less half-inch margins: 7.5 x 10 inches.
  QImage page(int(7.5 * dpi), int(10 * dpi), QImage::Format_RGB32);
  page.fill(Qt::white);
  double scale;
  {
    QPainter p(&page);
    // PaintPrintFormOnPage returns the scale it used. The page rectangle is in pixels, and dpi
    // turns it back into inches.
    scale = PaintPrintFormOnPage(p, QRectF(0, 0, page.width(), page.height()), dpi, tall, c);
  }
  // The expected value is the page's 10 inches in twips over the form's height, so the height
  // decides the scale. With the 11000 × 19600 twips noted for the 64-team form, the width would
  // allow 10800/11000 ≈ 0.98 and the height 14400/19600 ≈ 0.73, so 0.73 is used.
  EXPECT_NEAR(scale, 10.0 * 1440 / tall.height, 1e-9);
  // The last row of the form is drawn, inside the page.
  int lowest = 0;
  // Every other column is enough to find the lowest drawn row (grey below 200).
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); x += 2)
      if (qGray(page.pixel(x, y)) < 200) lowest = y;
  // That row lies in the bottom tenth of the page, so the last part of the form is there and not
  // cut off.
  EXPECT_GT(lowest, page.height() * 9 / 10);
  test::SaveShot(page, "print_shrunk64");

  // A 4-team form on a 20-inch square page fits with room to spare, so the scale is exactly 1.0
  // and never above it.
  PrintLayout small = ComputePrintLayout({4, 2, false, false, false});
  QImage big(int(20 * dpi), int(20 * dpi), QImage::Format_RGB32);
  QPainter p(&big);
  EXPECT_DOUBLE_EQ(PaintPrintFormOnPage(p, QRectF(0, 0, big.width(), big.height()), dpi, small,
                                        LoadPrintForm(s, kBlankPoolForm, {})),
                   1.0);
}

// The team column's headings and the round headings beside them keep a
// space between them at the preview's scale and at a printer's.
TEST(PrintFormPainter, ColumnHeadingsNeverTouch) {
  PoolState s;
  for (int teams : {8, 16}) {
    testing::MakeBracketPool(s, teams);
    const int rounds = teams == 8 ? 3 : 4;
    const PrintLayout layout = ComputePrintLayout({teams, rounds, false, false, false});
    const PrintFormContents c = LoadPrintForm(s, kBlankPoolForm, {});
    // The gaps checked are those at the left edges of column heading 3 and of round headings 1 and
    // 2.
    const PrintItem* seed = layout.Find(PrintPart::ColumnHeading, 3);
    const PrintItem* first = layout.Find(PrintPart::RoundHeading, 1);
    const PrintItem* second = layout.Find(PrintPart::RoundHeading, 2);
    ASSERT_TRUE(seed && first && second);
    // 15 twips to a pixel is 1440/15 = 96 dpi, the preview's scale; 3 twips to a pixel is 480 dpi,
    // near a printer's.
    for (int twipsPerPixel : {15, 3}) {
      SCOPED_TRACE(std::to_string(teams) + " teams, 1/" + std::to_string(twipsPerPixel));
      QImage image(layout.width / twipsPerPixel, layout.sizedHeight / twipsPerPixel,
                   QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        QPainter p(&image);
        p.scale(1.0 / twipsPerPixel, 1.0 / twipsPerPixel);
        PaintPrintForm(p, layout, c);
      }
      // Only the band of the heading row is searched for ink, so lines elsewhere in the column do
      // not count.
      const int top = seed->rect.top / twipsPerPixel;
      const int bottom = (seed->rect.top + seed->rect.height) / twipsPerPixel;
      auto inked = [&](int x) {
        for (int y = top; y < bottom; ++y)
          if (qGray(image.pixel(x, y)) < 160) return true;
        return false;
      };
      // The blank stretch around each border between two headings: some
      // two blanks of the 8.25-point heading font (each about 45 twips).
      for (int border : {seed->rect.left, first->rect.left, second->rect.left}) {
        // From each border the search walks left and right until it meets ink. At 1/15, a gap of 6
        // pixels (90 twips) passes the 80-twip check, while 5 pixels (75 twips) fails.
        int x0 = border / twipsPerPixel, x1 = x0;
        while (x0 > 0 && !inked(x0 - 1)) --x0;
        while (x1 < image.width() - 1 && !inked(x1)) ++x1;
        EXPECT_GE((x1 - x0) * twipsPerPixel, 80)
            << "at " << border << ": " << x0 * twipsPerPixel << " to " << x1 * twipsPerPixel;
      }
      test::SaveShot(image, QString("print_headings_%1_%2").arg(teams).arg(twipsPerPixel));
    }
  }
}

// The picture of the dual-sided 64-slot form gives way to the filled notice.
TEST(PrintFormPainter, PictureGivesWayToTheFilledNotice) {
  PoolState s;
  testing::MakeBracketPool(s, 64, true);
  PrintLayout l = ComputePrintLayout({64, 6, true, false, false});
  // Only pixels inside the picture's rectangle are counted.
  const TwipRect& at = l.Find(PrintPart::Picture)->rect;
  auto goldInPicture = [&](const PrintFormContents& c) {
    QImage img(l.width / 15, l.height / 15, QImage::Format_RGB32);
    QPainter p(&img);
    p.scale(1.0 / 15, 1.0 / 15);
    PaintPrintForm(p, l, c);
    p.end();
    int gold = 0;
    for (int y = at.top / 15; y < at.bottom() / 15; ++y)
      for (int x = at.left / 15; x < at.right() / 15; ++x) {
        QColor c(img.pixel(x, y));
        // Strong red, fair green and little blue are counted as gold.
        if (c.red() > 150 && c.green() > 100 && c.blue() < 80) ++gold;
      }
    return gold;
  };
  PrintFormContents c = LoadPrintForm(s, kBlankPoolForm, {});
  // On the blank form the picture shows; after Fill not one gold pixel is left in its place.
  EXPECT_GT(goldInPicture(c), 100);
  FillWithHigherSeeds(s, c);
  ASSERT_TRUE(c.showFilled);
  EXPECT_EQ(goldInPicture(c), 0);
}

TEST_F(PrintFormWindow, InstructionsTypedOnTheBlankFormAreKept) {
  MakePool(8);
  Open(kBlankPoolForm);
  // On the blank form the instructions can be edited, starting with the placeholder text.
  ASSERT_TRUE(window->txtInstructions->isVisible());
  EXPECT_EQ(window->txtInstructions->toPlainText(), "Type instructions to pool participants here.");
  window->txtInstructions->setFocus();
  QApplication::processEvents();
  // Focusing the box selects the whole placeholder, so what is typed replaces it.
  EXPECT_EQ(window->txtInstructions->textCursor().selectedText(),
            "Type instructions to pool participants here.");
  window->txtInstructions->setPlainText("Picks due Thursday & no later.");
  // An edit reaches the form's contents at once, so printing uses it without closing the preview.
  EXPECT_EQ(window->contents().instructions, "Picks due Thursday & no later.");
  EXPECT_TRUE(test::HasPhrase(test::PdfReadingText(PrintToPdf("instructions.pdf")),
                              "Picks due Thursday & no later."));
  // PoolChanged is cleared first, so only the close can set it again.
  t.pool.PoolChanged = false;
  window->close();
  // Closing copies the typed instructions into the pool, marks it changed, ends the preview by
  // setting PrintEntry to 0 and hides the main window's bottom toolbar.
  EXPECT_EQ(t.pool.Pool.PoolInstructions, "Picks due Thursday & no later.");
  EXPECT_TRUE(t.pool.PoolChanged);
  EXPECT_EQ(t.pool.PrintEntry, 0);
  EXPECT_TRUE(main.Called("HideBottomToolbar"));
}

// Top and bottom (points) of the first word of the PDF that is `word`; {-1, -1} when none.
std::pair<double, double> WordRows(const std::string& pdf, const std::string& word) {
  for (const test::PdfWord& w : test::PdfWords(pdf))
    if (w.text == word) return {w.yMin, w.yMax};
  return {-1, -1};
}

TEST_F(PrintFormWindow, LongInstructionsPrintWholeInsideTheirBox) {
  std::string lines;
  // Two shapes of long text: nine short lines ended by CRLF, and one 60-sentence paragraph, each
  // ending in a marker word.
  for (int i = 1; i <= 9; ++i) lines += "Line " + std::to_string(i) + ": pick every game & pay by Friday.\r\n";
  std::string paragraph;
  for (int i = 1; i <= 60; ++i) paragraph += "Words of a long paragraph of instructions. ";
  const std::string cases[] = {lines + "LASTWORD", paragraph + "LASTWORD"};
  for (const std::string& instructions : cases) {
    MakePool(16);
    t.pool.Pool.PoolInstructions = instructions;
    Open(kBlankPoolForm);
    std::string pdf = PrintToPdf("long_instructions.pdf");
    ASSERT_FALSE(pdf.empty());
    auto last = WordRows(pdf, "LASTWORD");
    auto cost = WordRows(pdf, "Cost");
    ASSERT_GE(last.first, 0) << "the end of the instructions is not printed";
    ASSERT_GE(cost.first, 0);
    // Here y grows down the page, so the bottom of the marker word must lie above the top of
    // "Cost".
    EXPECT_LT(last.second, cost.first) << "the instructions run into the cost panel";
    // Removing the PDF keeps the next case's existence check from finding this case's file.
    window.reset();
    std::filesystem::remove(pdf);
  }
}

TEST_F(PrintFormWindow, LongTitlesPrintWhole) {
  // The long pool name is checked on the blank and results forms; entry 1's long participant name
  // is checked in its header.
  const std::string longName = "The Annual Tournament Pool of the Accounting and Payroll Department";
  struct Case {
    int document;
    std::string poolName, participant, lastWord;
  } cases[] = {
      {kBlankPoolForm, longName, "Ann", "Department"},
      {kResultsForm, longName, "Ann", "Department"},
      {1, "Office", "Bartholomew Maximilian Featherstonehaugh-Cholmondeley of Accounts Payable",
       "Payable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    MakePool(16);
    t.pool.Pool.PoolName = c.poolName;
    testing::AddPoolEntry(t.pool, testing::AddPoolBettor(t.pool, c.participant), 1, {1});
    Open(c.document);
    std::string pdf = PrintToPdf("long_titles.pdf");
    ASSERT_FALSE(pdf.empty());
    std::string text = test::PdfReadingText(pdf);
    EXPECT_TRUE(test::HasPhrase(text, c.lastWord));
    // U+2026 is the ellipsis used when text is shortened to fit, so its absence means nothing was
    // shortened.
    EXPECT_EQ(text.find("\u2026"), std::string::npos) << "cut off with an ellipsis";
    window.reset();
    std::filesystem::remove(pdf);
  }
}

TEST_F(PrintFormWindow, LongTeamNamesPrintWholeInTheirBoxes) {
  // Team rows, a Bye game's advanced team, a filled box, a recorded winner
  // and an entry's pick: every box with a name in it.
  // How often each name shows: its team row, and the boxes it reaches.
  struct Case {
    // The expected number of times each long name appears on each document.
    int document, knights, edwardsville;
  } cases[] = {
      {kBlankPoolForm, 1, 2},  // the Bye game advances Edwardsville; Fill passes Knights by
      {kResultsForm, 2, 1},    // Knights won game 1; the Bye game has no result
      {1, 2, 2},               // the entry picked both
  };
  for (const auto& c : cases) {
    const int document = c.document;
    SCOPED_TRACE(document);
    // Seven teams in an 8-slot bracket leave slot 8 as a Bye.
    MakePool(7);  // slot 8 is a Bye
    t.pool.Teams[1].Name = "Fairleigh Dickinson Knights";
    t.pool.Teams[7].Name = "Southern Illinois Edwardsville";
    t.pool.Teams[1].Seed = 16;
    t.pool.Teams[7].Seed = 15;
    // Game 1 is recorded as won by slot 1.
    t.pool.Pool.Results[1] = 1;
    testing::AddPoolEntry(t.pool, testing::AddPoolBettor(t.pool, "Ann"), 1, {1, 3, 5, 7});
    Open(document);
    if (document == kBlankPoolForm) window->cmdFill_Click();
    std::string pdf = PrintToPdf("long_teams.pdf");
    ASSERT_FALSE(pdf.empty());
    std::string text = test::PdfReadingText(pdf);
    EXPECT_EQ(text.find("\u2026"), std::string::npos) << "a name cut off with an ellipsis";
    int knights = 0, edwardsville = 0;
    // Each search starts one character past the last match, so every occurrence is counted.
    for (size_t at = text.find("Knights"); at != std::string::npos; at = text.find("Knights", at + 1)) ++knights;
    for (size_t at = text.find("Edwardsville"); at != std::string::npos;
         at = text.find("Edwardsville", at + 1))
      ++edwardsville;
    EXPECT_EQ(knights, c.knights);
    EXPECT_EQ(edwardsville, c.edwardsville);
    window.reset();
    std::filesystem::remove(pdf);
  }
}

TEST_F(PrintFormWindow, FillOnlyOnTheBlankForm) {
  MakePool(8);
  int e = testing::AddPoolEntry(t.pool, testing::AddPoolBettor(t.pool, "Ann"), 1, {1});
  // Fill has no place on the results form or on an entry: the menu hides it, and calling it
  // changes nothing and plays nothing.
  for (int document : {kResultsForm, e}) {
    Open(document);
    main.calls.clear();
    window->ShowPrintPopupMenu();
    EXPECT_TRUE(main.Called("HidePopupItem mnuEntryPopUpFill")) << document;
    EXPECT_TRUE(main.Called("ShowPopupItem mnuEntryPopUpPrint"));
    EXPECT_TRUE(main.Called("SetSaveCancelMenu off"));
    EXPECT_TRUE(main.Called("PopupEntryMenu"));
    window->cmdFill_Click();
    // Games 2 to 7 keep no winner slot after the refused Fill.
    for (int g = 2; g <= 7; ++g) EXPECT_EQ(window->contents().winners[g].slot, 0) << g;
    EXPECT_TRUE(t.waves.played.empty());
    window.reset();
  }
  Open(kBlankPoolForm);
  main.calls.clear();
  window->ShowPrintPopupMenu();
  // On the blank form the menu shows Fill and hides OK and Copy Entry.
  EXPECT_TRUE(main.Called("ShowPopupItem mnuEntryPopUpFill"));
  EXPECT_TRUE(main.Called("HidePopupItem mnuEntryPopUpOK"));
  EXPECT_TRUE(main.Called("HidePopupItem mnuEntryPopUpCopyEntry"));
}

TEST_F(PrintFormWindow, RightButtonOnTheFormPopsTheMenuUp) {
  MakePool(8);
  Open(kBlankPoolForm);
  main.calls.clear();
  // A right click anywhere on the canvas opens the main window's entry menu.
  QTest::mouseClick(window->canvas(), Qt::RightButton, {}, QPoint(300, 260));
  EXPECT_TRUE(main.Called("PopupEntryMenu"));
  // The menu key pops it up too.
  main.calls.clear();
  // A Keyboard-reason event is what the menu key sends.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10),
                        window->canvas()->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(window->canvas(), &key);
  EXPECT_TRUE(main.Called("PopupEntryMenu"));
}

TEST_F(PrintFormWindow, ResultsAndEntriesLeaveTheInstructionsAlone) {
  MakePool(8);
  t.pool.Pool.PoolInstructions = "Keep me";
  int e = testing::AddPoolEntry(t.pool, testing::AddPoolBettor(t.pool, "Ann"), 12, {1});
  for (int document : {kResultsForm, e}) {
    Open(document);
    // The instructions box is shown on the results form but not on an entry. Either way, closing
    // leaves the instructions alone and the pool unchanged.
    EXPECT_EQ(window->txtInstructions->isVisible(), document == kResultsForm);
    t.pool.PoolChanged = false;
    window->close();
    EXPECT_EQ(t.pool.Pool.PoolInstructions, "Keep me");
    EXPECT_FALSE(t.pool.PoolChanged);
    EXPECT_EQ(t.pool.PrintEntry, 0);
    window.reset();
  }
}

TEST_F(PrintFormWindow, EntryPreviewPrintsItsHeaderAndScoring) {
  MakePool(8);
  // Entry number 12 for "Rob & Sue", with seven picks.
  int e = testing::AddPoolEntry(t.pool, testing::AddPoolBettor(t.pool, "Rob & Sue"), 12,
                                {1, 3, 5, 7, 1, 5, 1});
  t.pool.Pool.Results[1] = 2;
  t.pool.Pool.Results[2] = 3;
  // ResetTeamAdvance recomputes how teams advance from the two recorded results, so the entry's
  // boxes can be coloured.
  ResetTeamAdvance(t.pool);
  Open(e);
  // Box 2 is yellow, and pick 1 is marked as lost against the recorded results.
  EXPECT_EQ(window->contents().winners[2].colour, BoxColour::Yellow);
  EXPECT_TRUE(window->contents().winners[1].lostPick);
  std::string pdf = PrintToPdf("entry.pdf");
  std::string text = test::PdfReadingText(pdf);
  for (const char* expected : {"Entry # 12 for Rob & Sue", "Scoring Summary", "Games Won:",
                               "Points Won:", "Upsets:", "Total", "1 Team 1 "})
    EXPECT_TRUE(test::HasPhrase(text, expected));
  // An entry prints its own header and scoring summary, and no instructions.
  EXPECT_FALSE(test::HasPhrase(text, "Type instructions"));
  Snapshot(pdf, 80, (dir / "entry8").string());
}

TEST_F(PrintFormWindow, UnknownDocumentShowsTheBracketWithAMessage) {
  MakePool(8);
  // No entry has number 7, so the window reports an error and falls back to the bracket with the
  // team names.
  Open(7);  // no such entry
  EXPECT_EQ(t.prompts.LastText(), "Unexpected error -- Print Entry is not properly set!");
  EXPECT_EQ(t.prompts.asked.back().icon, MsgIcon::None);
  EXPECT_FALSE(window->txtInstructions->isVisible());
  EXPECT_EQ(window->contents().teamNames[1], "Team 1");
}

TEST_F(PrintFormWindow, ClosingPlaysItsSoundAndEndsThePreview) {
  MakePool(8);
  Open(kBlankPoolForm);
  EXPECT_EQ(t.pool.PrintEntry, kBlankPoolForm);
  // Cancel ends the preview by setting PrintEntry to 0, and plays its closing sound.
  window->cmdCancel_Click();
  EXPECT_EQ(t.pool.PrintEntry, 0);
  EXPECT_EQ(t.waves.played, (std::vector<std::string>{"drcls3"}));
}

TEST_F(PrintFormWindow, PreviewShowsWhatThePainterPrints) {
  MakePool(8, true);
  Open(kBlankPoolForm);
  window->cmdFill_Click();
  QImage shot = window->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  shot.save(QString::fromStdString((dir / "preview_dual8.png").string()));
  // At 15 twips to a pixel, the 11000-twip-wide form is 733 pixels wide on screen.
  ASSERT_EQ(shot.width(), 11000 / 15);
  QImage page(shot.size(), QImage::Format_RGB32);
  {
    QPainter p(&page);
    p.scale(1.0 / 15, 1.0 / 15);
    // The same painter and contents, drawn at the preview's scale, give the picture the screen
    // should match.
    PaintPrintForm(p, window->layout(), window->contents());
  }
  // Below the instructions box (typed into on screen) the two are the same.
  int differing = 0, compared = 0;
  // Rows start below 2760 twips (row 184) because the instructions box is a live editor on screen,
  // while the painter draws it as plain text.
  for (int y = 2760 / 15; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x, ++compared)
      if (shot.pixel(x, y) != page.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "of " << compared;
}

// Pictures of every form size, filled, for a look by eye: QB_PRINT_SHOTS=dir writes them.
TEST(PrintFormPainter, Pictures) {
  // Without the variable the test is skipped, so no pictures are written by default.
  const QByteArray dir = qgetenv("QB_PRINT_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set QB_PRINT_SHOTS to a folder to write pictures";
  for (int size : {4, 8, 16, 32, 64})
    for (bool dual : {false, true}) {
      PoolState s;
      testing::MakeBracketPool(s, size, dual);
      s.Pool.PoolName = "Pool & Co";
      s.Pool.TiebreakerUsed = true;
      s.Pool.TiebreakerType = "Points in Final - Winner";
      ScriptedPrompts prompts;
      SetupBracketFromParameters(s, prompts);
      int rounds = s.NumRounds;
      PrintLayout l = ComputePrintLayout({size, rounds, dual, false, true});
      PrintFormContents c = LoadPrintForm(s, kBlankPoolForm, {});
      // Each picture is filled with higher seeds, so every box holds a name.
      FillWithHigherSeeds(s, c);
      QImage img(l.width / 15, l.height / 15, QImage::Format_RGB32);
      QPainter p(&img);
      p.scale(1.0 / 15, 1.0 / 15);
      PaintPrintForm(p, l, c);
      p.end();
      // Files are named by size, with "_dual" added for dual-sided forms.
      img.save(QString("%1/print_%2%3.png").arg(dir.constData()).arg(size).arg(dual ? "_dual" : ""));
    }
}

}  // namespace
}  // namespace qb
