#pragma once

#include <QPointer>
#include <QWidget>

namespace hakohige {

// The mark round the control that has the keyboard's focus: a ring in the
// green margin round it, drawn above everything and taking no input. It
// shows once the keyboard moves the focus (Tab, Shift+Tab) and goes when the
// mouse does, so that the form looks as it always did until the keyboard is
// used.
class FocusMark : public QWidget {
  Q_OBJECT

 public:
  explicit FocusMark(QWidget* window);

  // The focus came to control for that reason.
  void focus_came(QWidget* control, Qt::FocusReason reason);
  // The controls moved or the zoom changed: the ring follows.
  void follow();
  void set_zoom(double zoom) {
    zoom_ = zoom;
    follow();
  }

  QWidget* marked() const { return isVisible() ? control_.data() : nullptr; }

  // The ring's width at zoom 1, in pixels.
  static constexpr int kRingPixels = 3;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The ring's width at the zoom, in pixels.
  int ring() const;

  QPointer<QWidget> control_;
  double zoom_ = 1;
};

}  // namespace hakohige
