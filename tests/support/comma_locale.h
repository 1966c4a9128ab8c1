#pragma once
// Switches the whole process to German (decimal comma, "." grouping) while
// the object lives, and back to the locale it found: a number read or
// written through the C locale then shows. Check Active() and skip with
// kCommaLocaleMissing when the machine has no such locale.
#include <clocale>
#include <string>

namespace qb::test {

inline constexpr const char* kCommaLocaleMissing =
    "de_DE.UTF-8 is not installed on this machine (localedef -i de_DE -f UTF-8 de_DE.UTF-8 "
    "makes it), so nothing is compared under a decimal-comma locale";

class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    const char* now = std::setlocale(LC_ALL, nullptr);
    saved_ = now ? now : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
      if (std::setlocale(LC_ALL, name)) {
        active_ = true;
        return;
      }
    }
  }
  ~CommaDecimalLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
  bool Active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

// The classic "C" locale while the object lives, and back.
class ClassicLocale {
 public:
  ClassicLocale() {
    const char* now = std::setlocale(LC_ALL, nullptr);
    saved_ = now ? now : "C";
    std::setlocale(LC_ALL, "C");
  }
  ~ClassicLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  ClassicLocale(const ClassicLocale&) = delete;
  ClassicLocale& operator=(const ClassicLocale&) = delete;

 private:
  std::string saved_;
};

}  // namespace qb::test
