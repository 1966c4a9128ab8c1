#include "platform/path_edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/twips.h"

namespace qb {

namespace {

// QLineEdit's own margins around its text, inside the contents rectangle.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype slash = path.lastIndexOf('/');
  if (slash > 0) {
    const QString name = path.mid(slash);  // with its separator
    const int room = width - metrics.horizontalAdvance(name);
    const QString folder = metrics.elidedText(path.left(slash), Qt::ElideRight, room);
    // At least one character of the folder before the "…", or the name
    // alone would not say where the file goes.
    if (folder.size() > 1) return folder + name;
  }
  return metrics.elidedText(path, Qt::ElideMiddle, width);
}

PathEdit::PathEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    setToolTip(text);
    updateGeometry();
  });
}

QRect PathEdit::TextRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  r = r.marginsRemoved(textMargins());
  return r.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

QString PathEdit::ShownText() const {
  if (hasFocus()) return text();
  return ElidePath(text(), fontMetrics(), TextRect().width());
}

QSize PathEdit::sizeHint() const {
  QSize size = QLineEdit::sizeHint();
  // As QLineEdit sizes itself, for the whole text and the caret after it.
  const QMargins tm = textMargins();
  const int text = fontMetrics().horizontalAdvance(this->text()) + 2 * kHorizontalMargin +
                   tm.left() + tm.right() + 1;
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const int wanted =
      style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(text, size.height()), this)
          .width();
  size.setWidth(std::clamp(wanted, size.width(), std::max(size.width(), TwipsToPixels(9000))));
  return size;
}

void PathEdit::paintEvent(QPaintEvent* e) {
  const QString shown = ShownText();
  if (shown == text()) {
    QLineEdit::paintEvent(e);
    return;
  }
  QPainter p(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
  const QRect r = TextRect();
  p.setClipRect(r);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace qb
