#include "window/share_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "form/form.h"
#include "form/form_layout.h"
#include "window/figure_actions.h"
#include "window/main_window.h"
#include "window/figure_canvas.h"

namespace hakohige {

namespace {

QString from_utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A page is reached by http or https (file: for a copy of the folder).
bool is_page_address(const QString& text) {
  return text.startsWith(QStringLiteral("https://")) || text.startsWith(QStringLiteral("http://")) ||
         text.startsWith(QStringLiteral("file:///"));
}

}  // namespace

ShareDialog::ShareDialog(const Form1& form, const QString& page_url, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(from_utf8(std::string(kShareCaption)));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral("スマートフォンやタブレットのカメラで QR コードを読み取ると、同じデータがページで開きます。"
                                          "データはリンクの中にあり、サーバーには送られません。"),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  canvas_ = new FigureCanvas(FigureCanvas::Fit::Whole, this);
  canvas_->setMinimumSize(360, 360);
  layout->addWidget(canvas_, 1);
  note_ = new QLabel(this);
  note_->setWordWrap(true);
  layout->addWidget(note_);

  auto* fields = new QFormLayout;
  page_entry_ = new QLineEdit(page_url, this);
  page_entry_->setPlaceholderText(QStringLiteral("https://…/index.html"));
  fields->addRow(QStringLiteral("ページのアドレス"), page_entry_);
  auto* link_row = new QHBoxLayout;
  link_field_ = new QLineEdit(this);
  link_field_->setReadOnly(true);
  copy_button_ = new QPushButton(QStringLiteral("リンクをコピー"), this);
  link_row->addWidget(link_field_, 1);
  link_row->addWidget(copy_button_);
  fields->addRow(QStringLiteral("リンク"), link_row);
  layout->addLayout(fields);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  save_button_ = buttons->addButton(QStringLiteral("QR コードを保存…"), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(copy_button_, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(link_field_->text());
    // What the note said of the code stays.
    note_->setText(from_utf8(code_.note) + QStringLiteral("リンクをコピーしました。"));
  });
  connect(save_button_, &QPushButton::clicked, this, [this] {
    if (save_code && shows_code()) save_code({code_.picture.view()});
  });
  connect(page_entry_, &QLineEdit::editingFinished, this, [this] {
    update_link();
    if (page_url_changed && is_page_address(page_entry_->text().trimmed())) page_url_changed(page_entry_->text().trimmed());
  });
  copy_button_->setDefault(true);
  copy_button_->setFocus();
  // Wide enough for the link to be seen as one, whatever the code.
  setMinimumWidth(560);
  update_link();
  if (shows_code()) resize(560, 680);
}

QString ShareDialog::link() const { return link_field_->text(); }
QString ShareDialog::note() const { return note_->text(); }
bool ShareDialog::shows_code() const { return code_.version > 0; }

void ShareDialog::update_link() {
  const QString page = page_entry_->text().trimmed();
  code_ = ShareCode{};
  if (!is_page_address(page)) {
    link_field_->clear();
    note_->setText(page.isEmpty() ? QStringLiteral("ページのアドレス（生徒が開く箱ひげのページ）を入れると、リンクと QR コードができます。")
                                  : QStringLiteral("ページのアドレスは https:// か http:// で始めてください。"));
    canvas_->set_views({});
  } else {
    const std::string link = form_.share_link(page.toStdString());
    DrawShareCode(link, code_);
    link_field_->setText(from_utf8(link));
    link_field_->setCursorPosition(0);
    note_->setText(from_utf8(code_.note));
    canvas_->set_views(shows_code() ? std::vector<PictureView>{code_.picture.view()} : std::vector<PictureView>{});
  }
  // Without a code the dialog is the link alone, not an empty square.
  canvas_->setVisible(shows_code());
  if (isVisible()) adjustSize();
  copy_button_->setEnabled(!link_field_->text().isEmpty());
  save_button_->setEnabled(shows_code());
}

void show_share_dialog(MainWindow& main) {
  if (!main.form().data) return;
  ShareDialog dialog(main.form(), main.page_url, &main);
  dialog.page_url_changed = [&main](const QString& url) {
    main.page_url = url;
    if (main.remember_page_url) main.remember_page_url(url);
  };
  dialog.save_code = [&main](const std::vector<PictureView>& views) {
    main.figure_actions().save(views, QStringLiteral("QRコード.png"));
  };
  dialog.exec();
}

}  // namespace hakohige
