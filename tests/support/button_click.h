#pragma once
// A click on a check box or option button where it is drawn, as a user
// clicks. Its widget may be wider than its box and text (laid out to a
// column's width), and a click on the blank beyond them does nothing; where
// the middle falls depends on the widths of the machine's fonts.
#include <QAbstractButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace qb::test {

inline void ClickWhereDrawn(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  const QStyle::SubElement area = qobject_cast<QRadioButton*>(button)
                                      ? QStyle::SE_RadioButtonClickRect
                                      : QStyle::SE_CheckBoxClickRect;
  QTest::mouseClick(button, Qt::LeftButton, {},
                    button->style()->subElementRect(area, &option, button).center());
}

}  // namespace qb::test
