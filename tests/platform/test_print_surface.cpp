#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/file_replace.h"
#include "platform/app_context.h"
#include "platform/print_surface.h"
#include "support/file_size_limit.h"
#include "support/pdf_tools.h"
#include "support/phrases.h"

namespace qb {
namespace {

using test::PdfPages;
using test::PdfPageSize;
using test::PdfText;

class PrintSurfaceTest : public ::testing::Test {
 protected:
  std::string Pdf(const char* name) { return dir.filePath(name).toStdString(); }
  void Put(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Bytes(const std::string& file) {
    QFile f(QString::fromStdString(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }
  QStringList Names() {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
  }
  TestContext t;
  QTemporaryDir dir;
};

TEST_F(PrintSurfaceTest, WithoutAPrinterTheLinesGoToTheNamedPdfPageByPage) {
  const std::string pdf = Pdf("lines.pdf");
  t.files.Queue(pdf);
  PrintSurface s(t.ctx);
  ASSERT_TRUE(s.Begin("Lines", 1));
  s.SetTextFont(10);
  EXPECT_TRUE(QFontInfo(s.TextFont()).fixedPitch());
  const int fit = s.LinesThatFit();
  ASSERT_GT(fit, 20);
  // One line more than two pages hold: nothing is cut off at a page end.
  for (int i = 1; i <= 2 * fit + 1; ++i) s.PrintLine("Line " + std::to_string(i), i == 1);
  EXPECT_EQ(s.PageCount(), 3);
  ASSERT_TRUE(s.End());
  EXPECT_EQ(s.PdfFile(), pdf);
  EXPECT_EQ(t.files.titles, std::vector<std::string>{kPdfDialogTitle});
  EXPECT_EQ(PdfPages(pdf), 3);
  std::string text = PdfText(pdf);
  EXPECT_TRUE(test::HasPhrase(text, "Line 1 "));
  EXPECT_TRUE(test::HasPhrase(text, "Line " + std::to_string(2 * fit + 1) + " "));
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(PrintSurfaceTest, OrientationIsSetBeforeTheLinesAreMeasured) {
  int fit[3] = {};
  for (int o : {1, 2}) {
    const std::string pdf = Pdf(o == 1 ? "portrait.pdf" : "landscape.pdf");
    t.files.Queue(pdf);
    PrintSurface s(t.ctx);
    ASSERT_TRUE(s.Begin("Orientation", o));
    s.SetTextFont(12);
    fit[o] = s.LinesThatFit();
    EXPECT_EQ(s.PageRect().width() > s.PageRect().height(), o == 2);
    s.PrintLine("x");
    ASSERT_TRUE(s.End());
  }
  EXPECT_GT(fit[1], fit[2]);
  auto [pw, ph] = PdfPageSize(Pdf("portrait.pdf"));
  auto [lw, lh] = PdfPageSize(Pdf("landscape.pdf"));
  EXPECT_LT(pw, ph);
  EXPECT_GT(lw, lh);
}

TEST_F(PrintSurfaceTest, CancellingTheFileNamePrintsNothing) {
  t.files.Queue(std::nullopt);
  PrintSurface s(t.ctx);
  EXPECT_FALSE(s.Begin("Nothing", 2));
  EXPECT_TRUE(t.pool.DialogCancelled);
  EXPECT_FALSE(s.Active());
  EXPECT_TRUE(t.prompts.asked.empty());
}

TEST_F(PrintSurfaceTest, AnAbandonedJobLeavesTheOldFileAsItWas) {
  const std::string pdf = Pdf("kept.pdf");
  {
    QFile f(QString::fromStdString(pdf));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  t.files.Queue(pdf);
  {
    PrintSurface s(t.ctx);
    ASSERT_TRUE(s.Begin("Dropped", 2));
    s.PrintLine("never finished");
  }
  QFile f(QString::fromStdString(pdf));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A print killed half-way leaves its hidden file beside the PDF; the next
// print in that folder removes it, whatever file it was for, but not one
// another running program writes, nor a file not named by this program.
TEST_F(PrintSurfaceTest, APrintRemovesTheLeftoversOfKilledWritesInItsFolder) {
  struct Writer {  // another program, begun before its file
    pid_t pid = fork();
    Writer() {
      if (pid == 0) {
        pause();
        _exit(0);
      }
    }
    ~Writer() {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } writer;
  ASSERT_GT(writer.pid, 0);
  const QString here = ".qb" + QString::fromStdString(WriterPlace()) + "-";
  const QString dead = ".report.pdf" + here + "99999999-1a2b.tmp";
  const QString live = ".report.pdf" + here + QString::number(writer.pid) + "-1.tmp";
  const QString other = ".other.pdf" + here + "99999999-1a2b.tmp";
  const QString older = ".report.pdf.99999999-1a2b.tmp";  // as earlier versions named them
  const QString users = ".other.pdf.99999999-1a2b.tmp";   // no mark: may be anyone's
  for (const QString& name : {dead, live, other, older, users}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a report");
  }
  t.files.Queue(Pdf("report.pdf"));
  PrintSurface s(t.ctx);
  ASSERT_TRUE(s.Begin("Again", 1));
  s.PrintLine("x");
  ASSERT_TRUE(s.End());
  const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  EXPECT_EQ(left.join(' ').toStdString(),
            QStringList({users, live, "report.pdf"}).join(' ').toStdString());
}

// A PDF that cannot be written is named with the system's reason before any
// page is drawn; one that was there is kept as it was, and the user is told so.
TEST_F(PrintSurfaceTest, AFileThatCannotBeWrittenIsNamedWithTheReasonAndLeavesNothing) {
  const std::string unchanged = std::string("\r\n") + kFileUnchangedText;
  struct Case {
    const char* what;
    const char* target;
    std::string told;  // after the file's name
    bool asRootToo;    // the system lets root write where the mode says no
  } cases[] = {
      {"a file marked read-only", "readonly.pdf", " cannot be written: Permission denied" + unchanged,
       true},
      {"a path under a file", "plain.txt/x.pdf", " cannot be written: Not a directory", true},
      {"a folder that is not there", "missing/folder/x.pdf",
       " cannot be written: No such file or directory", true},
      {"a folder without write permission", "locked/x.pdf", " cannot be written: Permission denied",
       false},
  };
  Put("readonly.pdf", "old");
  QFile::setPermissions(dir.filePath("readonly.pdf"), QFile::ReadOwner | QFile::ReadGroup);
  Put("plain.txt", "text");
  QDir(dir.path()).mkdir("locked");
  QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
  const QStringList before = Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.asRootToo && geteuid() == 0) continue;
    t.prompts.asked.clear();
    const std::string target = Pdf(c.target);
    t.files.Queue(target);
    PrintSurface s(t.ctx);
    EXPECT_FALSE(s.Begin("Nowhere", 2));
    EXPECT_FALSE(s.Active());
    EXPECT_FALSE(t.pool.DialogCancelled);
    ASSERT_EQ(t.prompts.asked.size(), 1u);
    EXPECT_EQ(t.prompts.LastText(), "The file " + target + c.told);
    EXPECT_EQ(t.prompts.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Names().join(' ').toStdString(), before.join(' ').toStdString());
    EXPECT_TRUE(QDir(dir.filePath("locked")).isEmpty());
  }
  EXPECT_EQ(Bytes(Pdf("readonly.pdf")), QByteArray("old"));
  QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A write that the file size limit (or a full disk) cuts short ends the
// print where it failed, at a page break or at the end, names the file and
// the reason, and leaves the PDF that was there as it was.
TEST_F(PrintSurfaceTest, AWriteCutShortAtAPageBreakOrAtTheEndSaysWhyAndKeepsTheOldFile) {
  const std::string pdf = Pdf("cut.pdf");
  for (int pages : {3, 1}) {
    SCOPED_TRACE(pages);
    Put("cut.pdf", "old");
    t.prompts.asked.clear();
    t.files.Queue(pdf);
    PrintSurface s(t.ctx);
    ASSERT_TRUE(s.Begin("Cut", 1));
    const QStringList temps = QDir(dir.path()).entryList({".cut.pdf.*.tmp"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(temps.size(), 1);
    bool activeAfterLines = false, ended = true;
    {
      // Room for the start of the file and a little more.
      test::FileSizeLimit limit(QFileInfo(dir.filePath(temps[0])).size() + 100);
      ASSERT_TRUE(limit.Set());
      for (int i = 0; s.Active() && i < pages * s.LinesThatFit(); ++i)
        s.PrintLine("Line " + std::to_string(i) + " of a report that fills its pages");
      activeAfterLines = s.Active();
      ended = activeAfterLines && s.End();
    }
    EXPECT_EQ(activeAfterLines, pages == 1);  // three pages fail at the first page break
    EXPECT_FALSE(ended);
    EXPECT_FALSE(s.Active());
    ASSERT_EQ(t.prompts.asked.size(), 1u);
    EXPECT_EQ(t.prompts.LastText(), "The file " + pdf +
                                        " cannot be written: File too large\r\n" +
                                        kFileUnchangedText);
    EXPECT_EQ(Bytes(pdf), QByteArray("old"));
    EXPECT_EQ(Names().join(' ').toStdString(), "cut.pdf");
  }
}

}  // namespace
}  // namespace qb
