#pragma once
// The process locale as the program runs with it: the desktop's, taken from
// the environment as the GUI library takes it, except for the system's
// messages. Numbers never follow it: every reader and writer of a number
// uses "." as the decimal point itself. The system's reasons ("No such file
// or directory") stand inside the program's English messages, so they are
// English too.
#include <clocale>

namespace qb {

inline void UseDesktopLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_MESSAGES, "C");
}

}  // namespace qb
