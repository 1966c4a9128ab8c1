#pragma once
// What poppler's tools say of a PDF: its page count, page size and text.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qb::test {

// The tools run in the "C.UTF-8" locale, so their numbers have a decimal point
// whatever the test's locale is.
inline std::string RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  p.setProcessEnvironment(env);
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

// The number at `at` in a tool's output (read with a decimal point, never
// the test's locale); `at` moves past it. Nothing when no number is there.
inline std::optional<double> ToolNumber(const std::string& text, size_t& at) {
  double v = 0;
  auto r = std::from_chars(text.data() + at, text.data() + text.size(), v);
  if (r.ec != std::errc()) return std::nullopt;
  at = static_cast<size_t>(r.ptr - text.data());
  return v;
}

// Width and height in points.
inline std::pair<double, double> PdfPageSize(const std::string& pdf) {
  std::string size = PdfInfoField(pdf, "Page size");  // "612 x 792 pts (letter)"
  size_t at = 0;
  auto w = ToolNumber(size, at);
  at = size.find(" x ", at);
  if (!w || at == std::string::npos) return {0, 0};
  at += 3;
  auto h = ToolNumber(size, at);
  return {*w, h.value_or(0)};
}

// One word of pdftotext -bbox: its box in points and its text.
struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

// Every word of the PDF in order; nothing when a word box cannot be read.
inline std::optional<std::vector<PdfWord>> PdfWords(const std::string& pdf) {
  std::string boxes = RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
  std::vector<PdfWord> words;
  for (size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
    PdfWord w;
    size_t p = at;
    for (auto [name, field] : {std::pair{"xMin=\"", &w.xMin}, std::pair{"yMin=\"", &w.yMin},
                               std::pair{"xMax=\"", &w.xMax}, std::pair{"yMax=\"", &w.yMax}}) {
      p = boxes.find(name, p);
      if (p == std::string::npos) return std::nullopt;
      p += std::char_traits<char>::length(name);
      auto v = ToolNumber(boxes, p);
      if (!v) return std::nullopt;
      *field = *v;
    }
    size_t text = boxes.find('>', p);
    size_t end = boxes.find('<', text);
    if (text == std::string::npos || end == std::string::npos) return std::nullopt;
    w.text = boxes.substr(text + 1, end - text - 1);
    words.push_back(std::move(w));
  }
  return words;
}

// The text in its layout; page ends are form feeds. page 0 means all pages.
inline std::string PdfText(const std::string& pdf, int page = 0) {
  QStringList args{"-layout"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << QString::fromStdString(pdf) << "-";
  return RunTool("pdftotext", args);
}

}  // namespace qb::test
