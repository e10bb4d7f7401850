#include "window/view_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QToolButton>
#include <memory>
#include <utility>

#include "render/fonts.h"
#include "render/picture_export.h"
#include "window/figure_actions.h"
#include "window/main_window.h"
#include "window/menu_builder.h"
#include "window/window_menus.h"

namespace hakohige {

namespace {

constexpr double kControlFontSize = 10.5;
const QString kCsvTitle = QStringLiteral("CSV で保存");

QString from_utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

ViewWindow::ViewWindow(MainWindow& main, std::unique_ptr<TeachingView> view)
    : QWidget(&main, Qt::Window), main_(main), view_(std::move(view)) {
  const ViewDefinition& definition = view_->definition();
  setWindowTitle(from_utf8(definition.title));
  setFont(figure_font(kControlFontSize));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  control_rows_ = new QVBoxLayout;
  controls_row_ = new QHBoxLayout;
  control_rows_->addLayout(controls_row_);
  buttons_ = new QHBoxLayout;
  row->addLayout(control_rows_);
  row->addStretch(1);
  row->addLayout(buttons_);
  column->addLayout(row);
  note_ = new QLabel(this);
  note_->setWordWrap(true);
  note_->hide();
  column->addWidget(note_);

  const FigureCanvas::Fit fit = definition.fills_width ? FigureCanvas::Fit::Width : FigureCanvas::Fit::Whole;
  canvas_ = new FigureCanvas(fit, this);
  if (fit == FigureCanvas::Fit::Width) {
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // no width lost when it appears
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setBackgroundRole(QPalette::Base);
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_, 1);
  } else {
    column->addWidget(canvas_, 1);
  }
  connect(canvas_, &FigureCanvas::context_menu_requested, this, &ViewWindow::show_menu);
  add_controls();

  // The view's buttons, from the model: each also an item of the figure's menu.
  for (const MenuItem& item : view_menu(Edition::Desktop, definition, {})) {
    if (item.kind != MenuItem::Kind::Action) continue;
    QAction* action = add_figure_action(QString::fromStdString(item.caption), shortcut_of(item.shortcut));
    connect(action, &QAction::triggered, this, [this, command = item.command] { run(command); });
  }
  if (definition.lists_text) {
    ask_csv_path = [this](const QString& suggested) {
      return QFileDialog::getSaveFileName(this, kCsvTitle, suggested, QStringLiteral("CSV (*.csv)"));
    };
  }
  auto* close = new QAction(this);
  close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
}

ViewWindow::~ViewWindow() = default;

// A control per setting of the view, in its order: a check box for a
// switch, a label and an entry for a number typed, a label and a list for
// a series.
// The settings' width a row takes, in digits of the controls' font.
constexpr int kRowInDigits = 60;

void ViewWindow::add_controls() {
  for (const ViewChoice& choice : view_->definition().choices) {
    const QString caption = from_utf8(choice.caption);
    const std::string id(choice.id);
    QWidget* widget = nullptr;
    switch (choice.kind) {
      case ViewChoice::Kind::Switch: {
        auto* box = new QCheckBox(caption, this);
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
          guarded([this, &id, on] {
            view_->set_switch(id, on);
            redraw();
          });
        });
        widget = box;
        break;
      }
      case ViewChoice::Kind::Entry: {
        auto* field = new QLineEdit(this);
        field->setFixedWidth(fontMetrics().horizontalAdvance('0') * 10);
        connect(field, &QLineEdit::editingFinished, this, [this, id, field] {
          guarded([this, &id, field] {
            view_->set_entry(id, field->text().toStdString());
            redraw();
          });
        });
        widget = field;
        break;
      }
      case ViewChoice::Kind::Series: {
        auto* list = new QComboBox(this);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(list, &QComboBox::activated, this, [this, id, list](int index) {
          guarded([this, &id, list, index] { choose_series(id, list->itemData(index).toInt()); });
        });
        widget = list;
        break;
      }
    }
    QLabel* label = nullptr;
    if (choice.kind != ViewChoice::Kind::Switch) {
      label = new QLabel(caption, this);
      label->setBuddy(widget);
    }
    // Many settings take rows, so that the window still fits a projector's
    // 1024 pixels beside its buttons; a view may start a row where its
    // settings part.
    const int width = widget->sizeHint().width() + (label ? label->sizeHint().width() : 0);
    if (row_width_ > 0 &&
        (choice.starts_row || row_width_ + width > fontMetrics().horizontalAdvance('0') * kRowInDigits)) {
      controls_row_->addStretch(1);
      controls_row_ = new QHBoxLayout;
      control_rows_->addLayout(controls_row_);
      row_width_ = 0;
    }
    row_width_ += width;
    if (label) controls_row_->addWidget(label);
    controls_row_->addWidget(widget);
    controls_.push_back(widget);
  }
  controls_row_->addStretch(1);  // rows start at the left, each as long as it needs
}

QAction* ViewWindow::add_figure_action(const QString& text, const QKeySequence& shortcut) {
  auto* action = new QAction(text, this);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  buttons_->addWidget(button);
  actions_.push_back(action);
  return action;
}

// What a button of the view does, as the main window does it for its figures.
void ViewWindow::run(MenuCommand command) {
  const std::vector<PictureView> views = canvas_->views();
  switch (command) {
    case MenuCommand::SaveImage:
      return main_.figure_actions().save(views, from_utf8(view_->definition().title) + QStringLiteral(".png"), &view_->definition());
    case MenuCommand::Copy: return main_.figure_actions().copy(views, {}, &view_->definition());
    case MenuCommand::Print: return main_.figure_actions().print(views, &view_->definition());
    case MenuCommand::CopyText: return guarded([this] { copy_tsv(); });
    case MenuCommand::SaveCsv: return guarded([this] { save_csv(); });
    default: return;  // no button of a view
  }
}

void ViewWindow::show_data(std::optional<ViewData> data) {
  view_->follow(std::move(data));
  redraw();
}

void ViewWindow::choose_series(int column) {
  view_->choose_series(column);
  redraw();
}

void ViewWindow::choose_series(const std::string& choice, int column) {
  view_->choose_series(choice, column);
  redraw();
}

void ViewWindow::redraw() {
  const ShownView& shown = view_->draw();
  for (QAction* action : actions_) action->setEnabled(view_->data().has_value() || !view_->definition().needs_data);
  show_choices(shown);
  set_note(QString::fromStdString(shown.note));
  canvas_->set_views(shown.picture.surface ? std::vector<PictureView>{shown.picture} : std::vector<PictureView>{});
  fit_to_width();
}

// The defaults an entry stands for while it is empty, and the series the
// data has, with the one shown chosen.
void ViewWindow::show_choices(const ShownView& shown) {
  for (std::size_t i = 0; i < controls_.size() && i < shown.choices.size(); ++i) {
    const ShownChoice& choice = shown.choices[i];
    if (auto* field = qobject_cast<QLineEdit*>(controls_[i])) {
      field->setPlaceholderText(QString::fromStdString(choice.placeholder));
    } else if (auto* list = qobject_cast<QComboBox*>(controls_[i])) {
      const QSignalBlocker quiet(list);
      list->clear();
      for (const SeriesItem& item : choice.items) list->addItem(QString::fromStdString(item.name), item.column);
      list->setCurrentIndex(list->findData(choice.series));
    }
  }
}

QCheckBox* ViewWindow::check_box(std::string_view choice) const {
  const auto i = view_->definition().choice_index(choice);
  return i ? qobject_cast<QCheckBox*>(controls_[*i]) : nullptr;
}

QLineEdit* ViewWindow::entry(std::string_view choice) const {
  const auto i = view_->definition().choice_index(choice);
  return i ? qobject_cast<QLineEdit*>(controls_[*i]) : nullptr;
}

QComboBox* ViewWindow::series_list(std::string_view choice) const {
  const auto i = view_->definition().choice_index(choice);
  return i ? qobject_cast<QComboBox*>(controls_[*i]) : nullptr;
}

int ViewWindow::shown_series() const {
  const ShownView& shown = view_->shown();
  if (shown.picture.surface == nullptr) return -1;
  for (const ShownChoice& choice : shown.choices) {
    if (!choice.items.empty()) return choice.series;
  }
  return -1;
}

void ViewWindow::copy_tsv() {
  const std::string tsv = view_->list_text(false);
  if (!tsv.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(tsv));
}

// The list as a spreadsheet opens it; written whole or not at all.
void ViewWindow::save_csv() {
  const std::string csv = view_->list_text(true);
  if (csv.empty()) return;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString path = ask_csv_path(folder + "/" + from_utf8(view_->definition().title) + QStringLiteral(".csv"));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) {
    while (path.endsWith('.')) path.chop(1);
    path += QStringLiteral(".csv");
  }
  QString error;
  if (!export_bytes(QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), path, &error)) {
    main_.show_message(kCsvTitle, error);
  }
}

// A figure that fills the width is as wide as the viewport, at the height it
// tells for that width.
void ViewWindow::fit_to_width() {
  if (!scroll_) return;
  const int width = scroll_->viewport()->width();
  canvas_->resize(width, canvas_->heightForWidth(width));
}

bool ViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) fit_to_width();
  return QWidget::eventFilter(watched, event);
}

void ViewWindow::guarded(const std::function<void()>& action) { main_.guarded(windowTitle(), action); }

QString ViewWindow::note() const { return note_->text(); }

void ViewWindow::set_note(const QString& text) {
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
}

// The buttons' actions, then what the main window runs (「表示する桁」).
void ViewWindow::show_menu(const QPoint& global_position) {
  const std::unique_ptr<QMenu> menu(new QMenu(this));
  std::vector<MenuItem> rest;
  for (MenuItem& item : view_menu(Edition::Desktop, view_->definition(), main_.form().digits)) {
    if (item.kind != MenuItem::Kind::Action) rest.push_back(std::move(item));
  }
  for (QAction* action : actions_) menu->addAction(action);
  main_.menus().add_items(menu.get(), rest);
  menu->exec(global_position);
}

}  // namespace hakohige
