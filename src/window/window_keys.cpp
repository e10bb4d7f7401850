// The keyboard in the window: Enter presses the focused button as Space
// does, F11 toggles full screen and Esc leaves it, F5 the presentation
// (whose own keys are its screen's), and the focus mark
// follows the keyboard's focus.
#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>

#include "window/focus_mark.h"
#include "window/main_window.h"

namespace hakohige {

QWidget* MainWindow::focus_marked() const { return focus_mark_ ? focus_mark_->marked() : nullptr; }

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
    toggle_full_screen();
    return;
  }
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
    toggle_presentation();
    return;
  }
  if (event->key() == Qt::Key_Escape && isFullScreen()) {
    toggle_full_screen();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Seen for every control before it sees the event itself.
bool MainWindow::press_focused_button(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && focus_mark_) {
    focus_mark_->focus_came(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->isEnabled()) return false;
  button->animateClick();
  return true;
}

}  // namespace hakohige
