#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "canvas/picture_view.h"

class QPrinter;

namespace hakohige {

class MainWindow;

// 画像として保存…, コピー and 印刷… of figures, with the desktop's dialogs:
// the main window's surfaces and the view windows use them alike. Each
// names its figure in the caption the form gives, and a failure shows in
// one message of the main window.
class FigureActions {
 public:
  explicit FigureActions(MainWindow& main);

  // The file dialog of 画像として保存…, which returns the path chosen (empty
  // when cancelled) and sets the filter chosen; and the print dialog, which
  // sets the printer up and returns whether to print (replaceable, for tests).
  std::function<QString(const QString& suggested, const QString& filters, QString* selected_filter)> ask_save_path;
  std::function<bool(QPrinter& printer)> ask_print_setup;

  void save(const std::vector<PictureView>& views, const QString& file_name);
  // The copy carries text too when it is given (the table, tab-separated).
  void copy(const std::vector<PictureView>& views, const QString& text = {});
  void print(const std::vector<PictureView>& views);

 private:
  MainWindow& main_;
};

}  // namespace hakohige
