#include "window/focus_mark.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace hakohige {

namespace {

// Yellow on the green form and black next to a white surface both stand out.
const QColor kRingOuter(255, 255, 0);
const QColor kRingInner(0, 0, 0);

bool from_keyboard(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

FocusMark::FocusMark(QWidget* window) : QWidget(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void FocusMark::focus_came(QWidget* control, Qt::FocusReason reason) {
  control_ = control;
  if (from_keyboard(reason)) {
    show();
    raise();
    follow();
  } else if (reason == Qt::MouseFocusReason) {
    hide();
  } else if (isVisible()) {
    follow();
  }
}

int FocusMark::ring() const { return std::max(2, static_cast<int>(std::lround(kRingPixels * zoom_))); }

void FocusMark::follow() {
  if (!control_) {
    hide();
    return;
  }
  if (!isVisible()) return;
  const int ring = this->ring();
  setGeometry(control_->geometry().adjusted(-ring, -ring, ring, ring));
  update();
}

void FocusMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int ring = this->ring();
  const int inner = std::max(1, ring / 3);
  const QRect r = rect();
  // An outer band of yellow and an inner line of black, all inside the ring.
  const auto band = [&](const QRect& outer, int width, const QColor& colour) {
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
  };
  band(r, ring - inner, kRingOuter);
  const int d = ring - inner;
  band(r.adjusted(d, d, -d, -d), inner, kRingInner);
}

}  // namespace hakohige
