#include <gmock/gmock.h>

#include "core/process_locale.h"

int main(int argc, char** argv) {
  // The locale of the environment, as the program has it: a call that
  // follows the desktop's number format fails here under such a locale.
  qb::UseDesktopLocale();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
