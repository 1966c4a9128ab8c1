#pragma once
// A text box that holds a file's path. Without the focus it shows where the
// file goes: the whole path when it fits, else the path's start and the file
// name with "…" between them; the whole path is its tip. With the focus it
// is an ordinary text box over the whole path.
#include <QLineEdit>

namespace qb {

class PathEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit PathEdit(QWidget* parent = nullptr);

  // What the box shows as it stands.
  QString ShownText() const;
  // Wide enough for the whole path, up to a limit.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QRect TextRect() const;
};

// The path cut to the width: its start and its file name with "…" between
// (the folder is cut, never the name, while the name fits); the whole path
// when it fits.
QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

}  // namespace qb
