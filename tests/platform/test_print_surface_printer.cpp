// Where a print goes and whether it happened: to the printer (a PDF-writing
// printer stands in for it, with a scripted print service), or to a PDF file
// when no printer can be reached or the user chose a file; a printer that
// refuses the job is told, and a PDF named by a link keeps the link.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/file_replace.h"
#include "platform/app_context.h"
#include "platform/print_surface.h"
#include "support/pdf_tools.h"
#include "support/scripted_printer.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// Notes how many boxes had been shown when the file dialog came up.
class OrderedFileDialogs : public ScriptedFileDialogs {
 public:
  explicit OrderedFileDialogs(const ScriptedPrompts& prompts) : prompts_(prompts) {}
  std::optional<std::string> GetSaveFileName(const std::string& title, const std::string& filter,
                                             const std::string& startPath) override {
    boxesBefore.push_back(prompts_.asked.size());
    return ScriptedFileDialogs::GetSaveFileName(title, filter, startPath);
  }
  std::vector<size_t> boxesBefore;

 private:
  const ScriptedPrompts& prompts_;
};

class PrinterJobTest : public ::testing::Test {
 protected:
  PrinterJobTest() { ctx.printer = printer.get(); }
  std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
  bool PrintOneLine(const char* document) {
    PrintSurface s(ctx);
    if (!s.Begin(document, 1)) return false;
    s.PrintLine("A line for the printer");
    return s.End();
  }

  TestContext t;
  OrderedFileDialogs files{t.prompts};
  AppContext ctx{t.pool, t.prompts, files, t.settings, t.waves, t.help, t.clock, t.random,
                 nullptr, {}, {}};
  QTemporaryDir dir;
  test::ScriptedPrinter scripted{dir.filePath("spooled.pdf")};
  ScriptedPrintService* service = scripted.service;
  std::unique_ptr<SharedPrinter>& printer = scripted.shared;
};

// The service takes a job it is handed without a word when the printer
// refuses it; the printer is asked afterwards, and its reason is told.
TEST_F(PrinterJobTest, AJobThePrinterRefusesIsToldWithThePrintersReason) {
  struct Case {
    const char* what;
    std::optional<std::string> refusal;
  } cases[] = {
      {"a printer that takes prints", std::nullopt},
      {"a queue told to refuse jobs", "Rejecting Jobs"},
      {"a printer gone since", "it cannot be reached (The printer or class does not exist.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.prompts.asked.clear();
    t.prompts.beeps = 0;
    service->asked.clear();
    service->refusal = c.refusal;
    QFile::remove(QString::fromStdString(Path("spooled.pdf")));
    EXPECT_EQ(PrintOneLine("Rankings"), !c.refusal);
    EXPECT_EQ(test::PdfPages(Path("spooled.pdf")), 1);  // the printer was sent the page
    EXPECT_TRUE(files.titles.empty());
    ASSERT_EQ(service->asked.size(), 1u);
    EXPECT_EQ(service->asked[0], printer->printer().printerName().toStdString());
    if (!c.refusal) {
      EXPECT_TRUE(t.prompts.asked.empty());
      continue;
    }
    ASSERT_EQ(t.prompts.asked.size(), 1u);
    EXPECT_EQ(t.prompts.LastText(), PrinterRefusedText(service->asked[0], *c.refusal));
    EXPECT_NE(t.prompts.LastText().find(*c.refusal), std::string::npos);
    EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.prompts.beeps, 1);
  }
}

TEST(PrinterRefusedText, NamesThePrinterAndTheReason) {
  EXPECT_EQ(PrinterRefusedText("Office", "Rejecting Jobs"),
            "The printer Office did not take the print: Rejecting Jobs\r\nNothing was printed.");
  EXPECT_EQ(PrinterRefusedText("", "Rejecting Jobs"),
            "The printer did not take the print: Rejecting Jobs\r\nNothing was printed.");
}

// With no printer to reach, the user is told so before naming the PDF file;
// a file chosen in Printer Setup is taken without that word, printers or not.
TEST_F(PrinterJobTest, WithoutAPrinterTheUserIsToldBeforeNamingThePdf) {
  struct Case {
    const char* what;
    bool printers;
    bool fileChosen;
    bool toldFirst;
  } cases[] = {
      {"no printer can be reached", false, false, true},
      {"a file chosen, printers there", true, true, false},
      {"a file chosen, no printer", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.prompts.asked.clear();
    files.boxesBefore.clear();
    service->printers = c.printers;
    if (c.fileChosen) printer->SetupConfirmed();  // the PDF-writing printer is the choice
    const std::string pdf = Path("named.pdf");
    files.Queue(pdf);
    EXPECT_TRUE(PrintOneLine("Form"));
    EXPECT_EQ(test::PdfPages(pdf), 1);
    ASSERT_EQ(files.boxesBefore.size(), 1u);
    EXPECT_TRUE(service->asked.empty());
    if (c.toldFirst) {
      ASSERT_EQ(t.prompts.asked.size(), 1u);
      EXPECT_EQ(files.boxesBefore[0], 1u);
      EXPECT_EQ(t.prompts.asked[0].text, kNoPrinterText);
      EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Information);
    } else {
      EXPECT_TRUE(t.prompts.asked.empty());
    }
  }
  // Told first even when the user then cancels the file name.
  t.prompts.asked.clear();
  test::ScriptedPrinter fresh;
  fresh.service->printers = false;
  ctx.printer = fresh.shared.get();
  files.Queue(std::nullopt);
  EXPECT_FALSE(PrintOneLine("Cancelled"));
  EXPECT_TRUE(t.pool.DialogCancelled);
  ASSERT_EQ(t.prompts.asked.size(), 1u);
  EXPECT_EQ(t.prompts.LastText(), kNoPrinterText);
}

// A PDF named by a link goes into the file the link points to; the link
// stays, and the files beside are left as they were.
TEST(PrintSurfaceLink, APdfNamedByALinkReplacesTheFileBehindIt) {
  QTemporaryDir tmp;
  const fs::path dir = tmp.path().toStdString();
  auto put = [](const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  };
  auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* what;
    const char* link;
    const char* pointsTo;  // relative to the link's folder
    const char* behind;    // the file the PDF must land in
    bool there = true;     // whether that file is there before
  } cases[] = {
      {"a link beside its file", "here.pdf", "target.pdf", "target.pdf"},
      {"a link into another folder", "there.pdf", "shared/report.pdf", "shared/report.pdf"},
      {"a link to a link", "chain.pdf", "here.pdf", "target.pdf"},
      {"a link to a file not there yet", "new.pdf", "shared/new.pdf", "shared/new.pdf", false},
  };
  fs::create_directories(dir / "shared");
  put(dir / "kept.pdf", "not this one");
  put(dir / "shared/kept.pdf", "nor this one");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.there) put(dir / c.behind, "old");
    fs::create_symlink(c.pointsTo, dir / c.link);
    TestContext t;
    t.files.Queue((dir / c.link).string());
    PrintSurface s(t.ctx);
    ASSERT_TRUE(s.Begin("Linked", 1));
    s.PrintLine("Printed through a link");
    ASSERT_TRUE(s.End());
    EXPECT_TRUE(t.prompts.asked.empty());
    EXPECT_EQ(s.PdfFile(), (dir / c.link).string());
    EXPECT_TRUE(fs::is_symlink(dir / c.link));
    EXPECT_EQ(fs::read_symlink(dir / c.link), c.pointsTo);
    EXPECT_EQ(bytes(dir / c.behind).substr(0, 5), "%PDF-");
    EXPECT_NE(test::PdfText((dir / c.behind).string()).find("Printed through a link"),
              std::string::npos);
  }
  EXPECT_EQ(bytes(dir / "kept.pdf"), "not this one");
  EXPECT_EQ(bytes(dir / "shared/kept.pdf"), "nor this one");
  // Nothing else is there: no temporary left, no file in a link's place.
  const auto every = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System;
  const QStringList top = QDir(tmp.path()).entryList(every, QDir::Name);
  const QStringList shared = QDir(tmp.filePath("shared")).entryList(every, QDir::Name);
  EXPECT_EQ(top.join(' ').toStdString(),
            "chain.pdf here.pdf kept.pdf new.pdf shared target.pdf there.pdf");
  EXPECT_EQ(shared.join(' ').toStdString(), "kept.pdf new.pdf report.pdf");
}

}  // namespace
}  // namespace qb
