#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "canvas/picture_view.h"
#include "form/share_code.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace hakohige {

struct Form1;
class FigureCanvas;
class MainWindow;

// 「このデータを共有」: the link of the data on show for the page's address
// and its QR code, which a class scans to open the same data on their own
// devices. The address is the one the program was given (--page-url or
// the setting); typed here, it is kept for the next run.
class ShareDialog : public QDialog {
  Q_OBJECT

 public:
  ShareDialog(const Form1& form, const QString& page_url, QWidget* parent = nullptr);

  // The page's address typed (the window keeps it), and 「QR コードを
  // 保存…」 (the window's save dialog).
  std::function<void(const QString& page_url)> page_url_changed;
  std::function<void(const std::vector<PictureView>& views)> save_code;

  QString link() const;
  QString note() const;
  bool shows_code() const;
  QLineEdit* page_entry() const { return page_entry_; }

 private:
  void update_link();

  const Form1& form_;
  ShareCode code_;
  FigureCanvas* canvas_ = nullptr;
  QLabel* note_ = nullptr;
  QLineEdit* page_entry_ = nullptr;
  QLineEdit* link_field_ = nullptr;
  QPushButton* copy_button_ = nullptr;
  QPushButton* save_button_ = nullptr;
};

// このデータを共有 for the main window's data, when it has some: the dialog
// with the window's page address, which it keeps when one is typed.
void show_share_dialog(MainWindow& main);

}  // namespace hakohige
