#include "platform/child_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace qb {

namespace {

bool IsCloseKey(const QKeyEvent* k) {
  return k->key() == Qt::Key_F4 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

bool PressFocusedButton(QWidget* window, QKeyEvent* e) {
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  // A button outside a dialog leaves the key to its parents, so only a
  // button that has the focus and is this window's own is pressed here.
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (!button || !window->isAncestorOf(button) || !button->isEnabled() || !button->isVisible())
    return false;
  e->accept();
  button->click();
  return true;
}

bool ChildWindow::event(QEvent* e) {
  // Taken before any shortcut of the frame's own menu, which would answer
  // it only where such a menu is shown.
  if (e->type() == QEvent::ShortcutOverride && IsCloseKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QWidget::event(e);
}

void ChildWindow::keyPressEvent(QKeyEvent* e) {
  if (IsCloseKey(e)) {
    e->accept();
    CloseAsTheCloseBoxDoes();
    return;
  }
  if (PressFocusedButton(this, e)) return;
  QWidget::keyPressEvent(e);
}

void ChildWindow::CloseAsTheCloseBoxDoes() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

}  // namespace qb
