#pragma once
// What poppler's tools say of a PDF: its page count, page size and text.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb::test {

inline std::string RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return {};
  return p.readAllStandardOutput().toStdString();
}

inline std::string PdfInfoField(const std::string& pdf, const std::string& field) {
  std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
  auto at = info.find(field + ":");
  if (at == std::string::npos) return {};
  auto begin = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(begin, info.find('\n', begin) - begin);
}

// -1 when the file is no PDF.
inline int PdfPages(const std::string& pdf) {
  std::string pages = PdfInfoField(pdf, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

// A number as the tools write it, with a decimal point whatever the locale
// of the test; 0 when there is none at `at`.
inline double ToolNumber(std::string_view text, size_t at = 0) {
  double value = 0;
  if (at < text.size()) std::from_chars(text.data() + at, text.data() + text.size(), value);
  return value;
}

// Width and height in points.
inline std::pair<double, double> PdfPageSize(const std::string& pdf) {
  const std::string size = PdfInfoField(pdf, "Page size");  // "612 x 792 pts (letter)"
  const size_t by = size.find(" x ");
  if (by == std::string::npos) return {0, 0};
  return {ToolNumber(size), ToolNumber(size, by + 3)};
}

// A word of the text and its box in points, from the top left of its page.
struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;  // as pdftotext -bbox writes it: "&" is "&amp;"
};

// Every word of the PDF with its box (pdftotext -bbox), page after page.
inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  const std::string boxes = RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
  std::vector<PdfWord> words;
  for (size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
    const size_t end = boxes.find('>', at);
    const size_t close = boxes.find("</word>", end);
    if (end == std::string::npos || close == std::string::npos) break;
    const std::string_view tag(boxes.data() + at, end - at);
    auto attribute = [&tag](const char* name) {
      const size_t value = tag.find(std::string(" ") + name + "=\"");
      return value == std::string_view::npos ? -1.0 : ToolNumber(tag, value + std::strlen(name) + 3);
    };
    words.push_back({attribute("xMin"), attribute("yMin"), attribute("xMax"), attribute("yMax"),
                     boxes.substr(end + 1, close - end - 1)});
  }
  return words;
}

// The text in its layout; page ends are form feeds. page 0 means all pages.
// Text set in columns side by side comes out line by line across them: a
// phrase that wraps in one box is found with PdfReadingText.
inline std::string PdfText(const std::string& pdf, int page = 0) {
  QStringList args{"-layout"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << QString::fromStdString(pdf) << "-";
  return RunTool("pdftotext", args);
}

// The text in the order it was drawn: the lines of one box follow one
// another, so a wrapped phrase is found with HasPhrase (support/phrases.h).
// (pdftotext's own reading order would drop a hyphen that ends a line.)
inline std::string PdfReadingText(const std::string& pdf) {
  return RunTool("pdftotext", {"-raw", QString::fromStdString(pdf), "-"});
}

}  // namespace qb::test
