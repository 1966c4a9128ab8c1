#include "platform/print_surface.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "core/file_replace.h"
#include "platform/app_context.h"

namespace qb {

// The PDF's bytes pass through here on their way to the file, so that a write
// that fails is known with the system's reason: the PDF writer itself goes on
// as if nothing had happened. The first failure stays; nothing after it is
// written.
class PrintSurface::PdfStream : public QIODevice {
 public:
  explicit PdfStream(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) error_ = std::error_code(errno, std::generic_category());
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  ~PdfStream() override {
    if (fd_ >= 0) ::close(fd_);
  }
  // Writes out what is held so far.
  std::error_code Flush() {
    const char* p = held_.data();
    size_t left = held_.size();
    while (!error_ && left > 0) {
      const ssize_t n = ::pwrite(fd_, p, left, heldAt_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error_ = std::error_code(errno, std::generic_category());
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
      heldAt_ += n;
    }
    held_.clear();
    return error_;
  }
  // Flushed to the disk and closed.
  std::error_code Finish() {
    Flush();
    if (fd_ >= 0) {
      if (!error_ && ::fsync(fd_) != 0) error_ = std::error_code(errno, std::generic_category());
      if (::close(fd_) != 0 && !error_) error_ = std::error_code(errno, std::generic_category());
      fd_ = -1;
    }
    QIODevice::close();
    return error_;
  }
  std::error_code Error() const { return error_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (error_ || fd_ < 0) return -1;
    if (pos() != heldAt_ + static_cast<qint64>(held_.size()) && Flush()) return -1;
    if (held_.empty()) heldAt_ = pos();
    held_.append(data, static_cast<size_t>(length));
    // Held in pieces: the writer hands over many small ones.
    if (held_.size() >= (1u << 16) && Flush()) return -1;
    return length;
  }

 private:
  int fd_ = -1;
  std::error_code error_;
  std::string held_;
  off_t heldAt_ = 0;
};

SharedPrinter::SharedPrinter(std::unique_ptr<PrintService> service)
    : printer_(QPrinter::HighResolution), service_(std::move(service)) {}

bool SharedPrinter::PrintsToPrinter() { return !fileChosen_ && service_->AnyPrinter(); }

void SharedPrinter::SetupConfirmed() {
  fileChosen_ = printer_.outputFormat() == QPrinter::PdfFormat;
}

QPrinter& SharedPrinter::ForJob() {
  if (!fileChosen_ && printer_.outputFormat() == QPrinter::PdfFormat &&
      printer_.outputFileName().isEmpty())
    printer_.setOutputFormat(QPrinter::NativeFormat);
  return printer_;
}

std::string PrinterRefusedText(const std::string& printer, const std::string& reason) {
  return "The printer " + (printer.empty() ? std::string() : printer + " ") +
         "did not take the print: " + reason + "\r\nNothing was printed.";
}

PrintSurface::PrintSurface(AppContext& ctx, QWidget* parent) : ctx_(ctx), parent_(parent) {
  SetTextFont(8);
}

PrintSurface::~PrintSurface() { Abandon(); }

bool PrintSurface::Begin(const std::string& documentName, int orientation) {
  Abandon();
  pdfTarget_.clear();
  pdfBehind_.clear();
  ctx_.pool.DialogCancelled = false;
  const bool toPrinter = ctx_.printer && ctx_.printer->PrintsToPrinter();
  if (toPrinter) {
    printer_ = &ctx_.printer->ForJob();
  } else {
    if (ctx_.printer && !ctx_.printer->FileChosen()) {
      ctx_.prompts.Beep();
      ctx_.prompts.Show(kNoPrinterText, MsgIcon::Information);
    }
    std::string start = ctx_.printer ? ctx_.printer->lastPdfFile : std::string();
    if (start.empty() && ctx_.printer) {
      start = ctx_.printer->printer().outputFileName().toStdString();
    }
    auto name = ctx_.files.GetSaveFileName(kPdfDialogTitle, kPdfFilter, start);
    if (!name || name->empty()) {
      ctx_.pool.DialogCancelled = true;
      return false;
    }
    pdfTarget_ = *name;
    if (ctx_.printer) ctx_.printer->lastPdfFile = pdfTarget_;
    // A link stays a link, as a pool saved through one does.
    pdfBehind_ = FileBehind(pdfTarget_);
    std::error_code ec;
    pdfTargetExisted_ = std::filesystem::is_regular_file(pdfBehind_, ec);
    // The pages go to a file beside the target, which replaces it at the end,
    // so a failed print never leaves a half-written PDF in its place. It is
    // named as a pool's is, so a later write in the folder clears what a
    // killed print left there.
    std::filesystem::path temp;
    if (std::error_code refused = WriteFileBeside(pdfBehind_, {}, temp)) {
      FailPdf(refused);
      return false;
    }
    pdfTemp_ = temp.string();
    pdfFile_ = std::make_unique<PdfStream>(pdfTemp_);
    if (pdfFile_->Error()) {
      FailPdf(pdfFile_->Error());
      return false;
    }
    pdf_ = std::make_unique<QPdfWriter>(pdfFile_.get());
    pdf_->setResolution(1200);
    if (ctx_.printer) pdf_->setPageLayout(ctx_.printer->printer().pageLayout());
    pdf_->setTitle(QString::fromStdString(documentName));
    pdf_->setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    device_ = pdf_.get();
  }
  if (printer_) {
    printer_->setDocName(QString::fromStdString(documentName));
    // The orientation comes first: the page height it gives decides how many
    // lines fit on a page.
    printer_->setPageOrientation(orientation == 1 ? QPageLayout::Portrait
                                                  : QPageLayout::Landscape);
    device_ = printer_;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_ = true;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(device_)) {
    painter_.reset();
    if (printer_)
      Fail("The printer cannot be started.");
    else
      FailPdf(pdfFile_->Error() ? pdfFile_->Error() : std::make_error_code(std::errc::io_error));
    return false;
  }
  if (pdfFile_ && pdfFile_->Flush()) {
    FailPdf(pdfFile_->Error());
    return false;
  }
  pages_ = 1;
  lineOnPage_ = 0;
  SetTextFont(font_.pointSize());
  return true;
}

QPainter& PrintSurface::Painter() {
  if (!painter_) throw std::logic_error("no print job has begun");
  return *painter_;
}

int PrintSurface::Resolution() const {
  if (printer_) return printer_->resolution();
  return pdf_ ? pdf_->resolution() : 0;
}

QRectF PrintSurface::PageRect() const {
  QRectF r;
  if (printer_)
    r = printer_->pageRect(QPrinter::DevicePixel);
  else if (pdf_)
    r = pdf_->pageLayout().paintRectPixels(pdf_->resolution());
  return QRectF(0, 0, r.width(), r.height());
}

bool PrintSurface::NewPage() {
  if (!painter_) return false;
  const bool started = device_->newPage();
  // The page before is written out now: a full disk or the file size limit
  // is met here, not only at the end.
  if (pdfFile_ && pdfFile_->Flush()) {
    FailPdf(pdfFile_->Error());
    return false;
  }
  if (!started) {
    if (printer_)
      Fail("The printer failed while starting a new page.");
    else
      FailPdf(std::make_error_code(std::errc::io_error));
    return false;
  }
  ++pages_;
  lineOnPage_ = 0;
  return true;
}

bool PrintSurface::End() {
  if (!painter_) return false;
  bool ok = painter_->end();
  painter_.reset();
  if (printer_) {
    if (!ok || printer_->printerState() == QPrinter::Error) {
      Fail("The printer failed; the report may be incomplete.");
      return false;
    }
    // The job is handed on without a word from the service when the printer
    // refuses it, so the printer is asked.
    const std::string name = printer_->printerName().toStdString();
    if (auto why = ctx_.printer->service().Refusal(name)) {
      Fail(PrinterRefusedText(name, *why));
      return false;
    }
  } else {
    std::error_code ec = pdfFile_->Finish();
    if (!ec && !ok) ec = std::make_error_code(std::errc::io_error);
    if (!ec) {
      ec = MoveOver(pdfTemp_, pdfBehind_);
      pdfTemp_.clear();  // moved in, or removed by MoveOver
    }
    if (ec) {
      FailPdf(ec);
      return false;
    }
  }
  Abandon();  // nothing is left to give up: this lets the job go
  return true;
}

void PrintSurface::SetTextFont(int pointSize) {
  QFont f("Courier");
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(pointSize > 0 ? pointSize : 8);
  font_ = f;
  lineMetrics_.reset();
  if (painter_) painter_->setFont(font_);
}

double PrintSurface::LineHeight() const {
  if (!device_) return QFontMetricsF(font_).lineSpacing();
  return QFontMetricsF(font_, device_).lineSpacing();
}

int PrintSurface::LinesThatFit() const {
  double h = LineHeight();
  if (h <= 0) return 1;
  return static_cast<int>(std::floor(PageRect().height() / h));
}

int PrintSurface::CharsThatFit() const {
  QFont bold = font_;
  bold.setBold(true);
  auto advance = [this](const QFont& f) {
    return device_ ? QFontMetricsF(f, device_).horizontalAdvance('M')
                   : QFontMetricsF(f).horizontalAdvance('M');
  };
  double w = std::max(advance(font_), advance(bold));
  if (w <= 0) return 1;
  return static_cast<int>(std::floor(PageRect().width() / w));
}

void PrintSurface::PrintLine(const std::string& text, bool bold) {
  if (!painter_) return;
  // The measures are taken once per font: a report of many thousand lines
  // would otherwise spend its time asking the printer for them line by line.
  if (!lineMetrics_) {
    lineMetrics_.emplace();
    lineMetrics_->height = LineHeight();
    lineMetrics_->pageHeight = PageRect().height();
    for (int b = 0; b < 2; ++b) {
      lineMetrics_->fonts[b] = font_;
      lineMetrics_->fonts[b].setBold(b == 1);
      lineMetrics_->ascent[b] = QFontMetricsF(lineMetrics_->fonts[b], device_).ascent();
    }
  }
  const LineMetrics& m = *lineMetrics_;
  if (lineOnPage_ > 0 && (lineOnPage_ + 1) * m.height > m.pageHeight) {
    if (!NewPage()) return;
  }
  const int b = bold ? 1 : 0;
  if (painter_->font() != m.fonts[b]) painter_->setFont(m.fonts[b]);
  painter_->drawText(QPointF(0, lineOnPage_ * m.height + m.ascent[b]), QString::fromStdString(text));
  ++lineOnPage_;
}

void PrintSurface::Fail(const std::string& what) {
  Abandon();
  ctx_.prompts.Beep();
  ctx_.prompts.Show(what, MsgIcon::Exclamation);
}

void PrintSurface::FailPdf(std::error_code reason) {
  std::string what = CannotWriteText(pdfTarget_, reason);
  std::error_code ec;
  if (pdfTargetExisted_ && std::filesystem::is_regular_file(pdfBehind_, ec))
    what += std::string("\r\n") + kFileUnchangedText;
  Fail(what);
}

void PrintSurface::Abandon() {
  if (painter_) {
    if (printer_) printer_->abort();
    painter_->end();
    painter_.reset();
  }
  pdf_.reset();
  pdfFile_.reset();
  if (!pdfTemp_.empty()) {
    DropWritten(pdfTemp_);
    pdfTemp_.clear();
  }
  printer_ = nullptr;
  device_ = nullptr;
  lineMetrics_.reset();
  if (busy_) QApplication::restoreOverrideCursor();
  busy_ = false;
}

}  // namespace qb
