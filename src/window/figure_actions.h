#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "canvas/picture_view.h"
#include "form/form.h"

class QPrinter;

namespace hakohige {

class MainWindow;
struct ViewDefinition;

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

  // A teaching view's figures take its caption (see figure_caption()).
  void save(const std::vector<PictureView>& views, const QString& file_name, const ViewDefinition* view = nullptr);
  // The copy carries text too when it is given (the table, tab-separated).
  void copy(const std::vector<PictureView>& views, const QString& text = {}, const ViewDefinition* view = nullptr);
  void print(const std::vector<PictureView>& views, const ViewDefinition* view = nullptr);

 private:
  FigureCaption caption_of(const ViewDefinition* view) const;

  MainWindow& main_;
};

}  // namespace hakohige
