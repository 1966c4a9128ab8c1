/*
 * Formats the text-file side of e-mailing reports: addresses sorted without regard to case and
 * wrapped into an indented comma-separated block, a dashed separator between reports, and a check
 * that two paths name one file.
 */
#include "web/logic/email_report.h"

#include <algorithm>
#include <filesystem>

#include "core/cp1252.h"
#include "core/text_format.h"

namespace qb {

std::vector<std::string> SortedAddresses(std::vector<std::string> addresses) {
  std::stable_sort(addresses.begin(), addresses.end(),
                   [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
  return addresses;
}

// Each address adds its length plus two for ", "; past 60, with one already on the line, the next
// starts a new indented line: two 30-character addresses count 32, then 64, so the second wraps
// after the comma.
std::string EmailListText(const std::vector<std::string>& sortedAddresses) {
  std::string out = "   ";
  size_t length = 0;
  int onLine = 0;
  bool first = true;
  for (const std::string& address : sortedAddresses) {
    if (address.find_first_not_of(' ') == std::string::npos) continue;
    // Counted in the file's characters, one byte each there.
    const size_t chars = Utf8ToCp1252(address).size();
    length += chars + 2;
    if (!first) out += ", ";
    if (length > 60 && onLine > 0) {
      out += "\r\n   ";
      length = chars + 2;
      onLine = 0;
    }
    out += address;
    ++onLine;
    first = false;
  }
  return out + "\r\n";
}

std::string ReportSeparatorText() { return "\r\n" + std::string(92, '-') + "\r\n\r\n"; }

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec1, ec2;
  if (fs::exists(a, ec1) && fs::exists(b, ec2)) {
    std::error_code ec;
    // Paths that exist are compared as files; otherwise their absolute, canonical forms are
    // compared.
    if (fs::equivalent(a, b, ec)) return true;
  }
  std::error_code ec;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec1);
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec2);
  return !ec1 && !ec2 && ca == cb;
}

}  // namespace qb
