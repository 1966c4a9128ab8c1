#include "platform/path_edit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qb {
namespace {

const QChar kEllipsis(0x2026);

// The cut path stays within the width, keeps the start, and keeps the file
// name whole while the name fits beside a piece of its folder.
TEST(ElidePath, KeepsTheStartAndTheFileName) {
  QLineEdit box;
  const QFontMetrics m = box.fontMetrics();
  const QString folder = "/home/ann/Documents/Pools/Office/2026";
  const QString name = "/Quorvel Brakkon Reports.txt";
  const QString path = folder + name;
  const int whole = m.horizontalAdvance(path);
  struct Case {
    const char* what;
    QString path;
    int width;
    QString startsWith, endsWith;  // empty: the path as it is
  };
  const Case cases[] = {
      {"fits", path, whole, "", ""},
      {"the folder cut", path, whole - m.horizontalAdvance("Office/2026"), "/home", kEllipsis + name},
      {"too narrow for the name", path, m.horizontalAdvance(name) / 2, "/", ".txt"},
      {"a name without a folder", "Quorvel Brakkon Reports.txt",
       m.horizontalAdvance("Quorvel Brakkon"), "Quor", ".txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = ElidePath(c.path, m, c.width);
    EXPECT_LE(m.horizontalAdvance(shown), c.width) << shown.toStdString();
    if (c.startsWith.isEmpty()) {
      EXPECT_EQ(shown, c.path);
      continue;
    }
    EXPECT_TRUE(shown.contains(kEllipsis)) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(c.startsWith)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(c.endsWith)) << shown.toStdString();
  }
}

}  // namespace
}  // namespace qb
