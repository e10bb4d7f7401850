#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <cstdlib>
#include <memory>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace hakohige::test_support {

// Keeps one application object alive for the whole test program: a
// QGuiApplication where only painting is tested, a QApplication for widgets.
template <typename Application>
class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<Application>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<Application> app_;
};

// The main() of a test program that keeps its own application object, for
// tests that need it before the environment is set up.
template <typename Application>
int run_with_application(int argc, char** argv) {
  // Test discovery runs without the test environment: never look for a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// A desktop in a dark colour scheme: light text on dark grounds, the
// frame's shades reversed.
inline QPalette dark_palette() {
  QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x1e, 0x1e, 0x1e));  // button, window
  palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  palette.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
  palette.setColor(QPalette::WindowText, QColor(0xdc, 0xdc, 0xdc));
  palette.setColor(QPalette::Light, QColor(0x10, 0x10, 0x10));
  palette.setColor(QPalette::Midlight, QColor(0x20, 0x20, 0x20));
  palette.setColor(QPalette::Dark, QColor(0x60, 0x60, 0x60));
  palette.setColor(QPalette::Shadow, QColor(0x90, 0x90, 0x90));
  return palette;
}

// Pixels near the given colour, for aliased lines and fills.
inline bool near(QColor a, QColor b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The bounding box of the pixels in area that differ clearly from the
// background colour: where text or lines left ink.
inline QRect ink_box(const QImage& image, const QRect& area, QColor background) {
  QRect box;
  const QRect within = area.intersected(image.rect());
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      if (!near(image.pixelColor(x, y), background, 96)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

}  // namespace hakohige::test_support
