#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "form/form.h"
#include "form/form_layout.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QButtonGroup;

namespace hakohige {

class SurfaceWidget;

// Form1: the one window. It owns the form model (and with it the analysis
// state), lays the controls out in twips as the form does, runs one short
// handler per button and mirrors the model onto the widgets afterwards.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // sample_viewer opens the workbook on its sample sheet; it returns the
  // message to show, or an empty text when it needs none.
  using SampleViewer = std::function<QString(const std::filesystem::path& workbook)>;

  explicit MainWindow(std::filesystem::path workbook, SampleViewer sample_viewer = {}, QWidget* parent = nullptr);

  // Shows a message to the user; a message box unless replaced (tests).
  std::function<void(const QString& title, const QString& text)> show_message;

  Form1& form() { return form_; }
  const std::filesystem::path& workbook() const { return workbook_; }

  // The controls, by their names in the form (for tests and tooltips).
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command6 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QRadioButton*, 6> Option1{};
  SurfaceWidget* Picture2 = nullptr;
  SurfaceWidget* Picture3 = nullptr;

  // The widget built for a control of the form's layout table.
  QWidget* control(const ControlLayout& layout) const;

  // The size of the client area when the window is not maximised.
  static QSize restored_client_size();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  QWidget* build_control(const ControlLayout& layout);
  void set_tab_order();
  void connect_handlers();

  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command6_Click();
  void Option1_Click(int index);

  void sync_from_model();
  void show_surface_menu(SurfaceWidget* surface, const QPoint& global_position);
  void save_picture(SurfaceWidget* surface);
  void print_pictures_now();
  void show_column_tooltip(SurfaceWidget* surface, const QPoint& local, const QPoint& global);

  Form1 form_;
  std::filesystem::path workbook_;
  SampleViewer sample_viewer_;
  QButtonGroup* option_group_ = nullptr;
  std::array<QWidget*, kFormControls.size()> controls_{};  // in the order of the layout table
};

}  // namespace hakohige
