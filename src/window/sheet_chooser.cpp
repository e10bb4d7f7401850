// Combo1: every worksheet of the chosen workbook, in the free space under
// データ作成のヒント, lined up with the option buttons. Choosing one sets
// SheetName as an option button does; the option button of the same name,
// if any, shows as chosen, and the other way round.
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <utility>

#include "render/fonts.h"
#include "window/main_window.h"
#include "window/workbook_load.h"

namespace hakohige {

namespace {

constexpr double kCombo1FontSize = 9;

}  // namespace

// Last in the tab sequence, after the option buttons.
void MainWindow::build_sheet_chooser() {
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  place_sheet_chooser();
  setTabOrder(Option1.back(), Combo1);
  Combo1->setToolTip(QStringLiteral("ブックのシートから、読み込むシートを選びます"));
  Combo1->setAccessibleName(QStringLiteral("読み込むシート"));
  // Shown while the sheet read is none of the list's (or the list is not known yet).
  Combo1->setPlaceholderText(QStringLiteral("シートを選ぶ"));
  Combo1->setEnabled(false);  // until the sheets are known
  Combo1->installEventFilter(this);
  // activated, not currentIndexChanged: only the user's choice resets the window.
  connect(Combo1, &QComboBox::activated, this, &MainWindow::Combo1_Click);
}

void MainWindow::place_sheet_chooser() {
  // At the form's zoom, as the controls of the layout table.
  Combo1->setFont(figure_font(scale_.points(kCombo1FontSize)));
  Combo1->setGeometry(scale_.rect(kCombo1Place));
}

// The sheets of the workbook the window starts with, read without making
// the window busy; a workbook that cannot be read leaves the list empty,
// and ① then says why.
void MainWindow::list_sheets_quietly() {
  auto* listing = new WorkbookLoad(form_.SheetName, workbook_, open_workbook, this, WorkbookLoad::Task::ListSheets);
  sheet_listing_ = listing;
  connect(listing, &WorkbookLoad::finished, this, [this, listing] {
    listing->deleteLater();
    if (listing != std::exchange(sheet_listing_, nullptr)) return;
    // A workbook opened meanwhile has listed its own.
    if (!listing->failure && listing->workbook() == workbook_ && Combo1->count() == 0) show_sheets(listing->sheets);
  });
}

void MainWindow::show_sheets(const std::vector<std::string>& sheets) {
  Combo1->clear();
  for (const std::string& sheet : sheets) Combo1->addItem(QString::fromStdString(sheet));
  Combo1->setEnabled(!sheets.empty());
  sync_sheet_choice();
}

void MainWindow::Combo1_Click(int index) {
  if (load_ || index < 0) return;
  form_.Combo1_Click(Combo1->itemText(index).toStdString());
  sync_sheet_choice();
  sync_from_model();
}

// Both choosers show SheetName: the list its entry (none when the workbook
// has no such sheet), the option buttons theirs (none for another name).
void MainWindow::sync_sheet_choice() {
  Combo1->setCurrentIndex(Combo1->findText(QString::fromStdString(form_.SheetName), Qt::MatchExactly));
  if (form_.Option1Value >= 0) {
    Option1[static_cast<std::size_t>(form_.Option1Value)]->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; let go of it for a moment.
  option_group_->setExclusive(false);
  for (QRadioButton* option : Option1) option->setChecked(false);
  option_group_->setExclusive(true);
}

}  // namespace hakohige
