#pragma once

// A window on a small workbook of its own, shown on the offscreen platform,
// with the messages it would show collected instead, and its list of
// recent files in a state folder of its own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "temp_dir.h"
#include "window/data_sources.h"
#include "window/figure_actions.h"
#include "window/main_window.h"
#include "window/window_menus.h"
#include "window/surface_widget.h"
#include "xlsx_fixture.h"

namespace hakohige::test_support {

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    workbook_ = dir_ / "データC2.xlsx";
    write_workbook(workbook_, {data_sheet("サンプル", "五人の点数", {{"A組", {7, 3, 9, 1, 5}}}),
                               data_sheet("データ１", "外れ値あり", {{"D組", {1, 2, 3, 4, 5, 6, 7, 8, 40}}}),
                               data_sheet("データ２", "二組", {{"B組", {1, 2}}, {"C組", {3, 4}}})});
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString((dir_ / "state").string()));
    window_ = std::make_unique<MainWindow>(workbook_);
    window_->show_message = [this](const QString&, const QString& text) { messages_.push_back(text); };
    window_->show_notice = [this](const QString&, const QString& text, const QString& action) {
      messages_.push_back(text);
      notice_actions_.push_back(action);
      return std::exchange(press_notice_action_, false);
    };
    // At the form's own size, zoom 1, whatever the test screen's size.
    window_->resize(FormScale::client_size(1));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    wait_for_sheets();
  }
  void TearDown() override { window_.reset(); }

  void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // ① as the user presses it, until the worker has read the sheet.
  void load() {
    click(window_->Command2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->loading(); }, 10000)) << "the load never ended";
  }

  // Until the sheet list lists the workbook's sheets, read as the window starts.
  void wait_for_sheets() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->sources().sheet_list()->count() > 0; }, 10000)) << "no sheets listed";
  }

  // Triggers the action of that text among actions, as a click on it would.
  template <typename Actions>
  static void trigger(const Actions& actions, const char* text) {
    for (QAction* action : actions) {
      if (action->text() == QString::fromUtf8(text)) return action->trigger();
    }
    ADD_FAILURE() << "no action " << text;
  }

  // Chooses an item of the menu the surface opens, with the series column
  // under the mouse.
  void choose(SurfaceWidget* surface, const char* item, int column = -1) {
    const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(surface, column));
    trigger(menu->actions(), item);
  }

  // The count of the series in column k of the data on show; 0 for none.
  int count(int k) const {
    const std::shared_ptr<const DataSet>& data = window_->form().data;
    const Series* series = data ? data->column(k) : nullptr;
    return series != nullptr ? series->count() : 0;
  }

  // ①, ② and ③ in a row.
  void plot() {
    load();
    click(window_->Command3);
    click(window_->Command4);
  }

  TempDir dir_;
  std::filesystem::path workbook_;
  std::unique_ptr<MainWindow> window_;
  std::vector<QString> messages_;
  std::vector<QString> notice_actions_;  // the button each message offered besides 「OK」
  bool press_notice_action_ = false;     // the next message's button is pressed
};

}  // namespace hakohige::test_support
