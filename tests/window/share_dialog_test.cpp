// このデータを共有 in the window: the dialog's link and QR code for the
// page's address, and a shared link opened as a data source.
#include "window/share_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "qt_environment.h"
#include "share/share_link.h"
#include "window/data_sources.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

// Follows shared data both ways: ShareDialog turns the form's data and a page address into a link,
// and open_link turns such a link back into the form's data. The dialog is built directly on the
// form, without going through a menu. A refused address empties the link and hides the code, while
// a refused link leaves the form's data alone.
class ShareDialogTest : public test_support::WindowFixture {};

TEST_F(ShareDialogTest, TheLinkAndCodeFollowThePagesAddress) {
  load();
  ShareDialog dialog(window_->form(), QStringLiteral("http://192.168.1.20/hakohige/"));
  const QString link = dialog.link();
  EXPECT_TRUE(link.startsWith(QStringLiteral("http://192.168.1.20/hakohige/#d=1."))) << link.toStdString();
  EXPECT_TRUE(dialog.shows_code());
  EXPECT_EQ(dialog.note(), QString());
  EXPECT_EQ(link.toStdString(), window_->form().share_link("http://192.168.1.20/hakohige/"));

  // An address typed is kept; one that is none makes no link.
  QString kept;
  dialog.page_url_changed = [&kept](const QString& url) { kept = url; };
  const struct {
    const char* typed;
    const char* note;
  } cases[] = {
      {"", "ページのアドレス（生徒が開く箱ひげのページ）を入れると、リンクと QR コードができます。"},
      {"school.example/", "ページのアドレスは https:// か http:// で始めてください。"},
  };
  for (const auto& c : cases) {
    dialog.page_entry()->setText(QString::fromUtf8(c.typed));
    // setText does not emit editingFinished, which normally comes with Enter or the loss of focus,
    // so the test emits it.
    emit dialog.page_entry()->editingFinished();
    EXPECT_EQ(dialog.link(), QString());
    EXPECT_FALSE(dialog.shows_code());
    EXPECT_EQ(dialog.note(), QString::fromUtf8(c.note));
  }
  // The address without a scheme was refused, so the callback must not have left it here.
  EXPECT_EQ(kept, QString());
  dialog.page_entry()->setText(QStringLiteral("https://school.example/p/index.html"));
  emit dialog.page_entry()->editingFinished();
  EXPECT_EQ(kept, QStringLiteral("https://school.example/p/index.html"));
  EXPECT_TRUE(dialog.link().startsWith(QStringLiteral("https://school.example/p/index.html#d=1.")));
  EXPECT_TRUE(dialog.shows_code());
}

TEST_F(ShareDialogTest, TooMuchDataForACodeOffersTheLinkAlone) {
  std::string block;
  std::uint32_t state = 1;
  // Row 0 holds the names, so the loop includes kMaxValues to give each series that many values.
  // Tabs part the cells and the last slot ends the line.
  for (int row = 0; row <= kMaxValues; ++row) {
    for (int k = 0; k < kSeriesSlots; ++k) {
      // Unsigned arithmetic wraps, so the fixed start gives the same varied numbers on every run.
      // A state of 1015568748, for example, is written as 68748.5.
      state = state * 1664525u + 1013904223u;
      block += (row == 0 ? "組" + std::to_string(k + 1) : std::to_string(state % 100000) + ".5") + (k + 1 < kSeriesSlots ? "\t" : "\n");
    }
  }
  window_->form().paste({std::string(), block});
  ShareDialog dialog(window_->form(), QStringLiteral("https://school.example/"));
  EXPECT_FALSE(dialog.shows_code());
  EXPECT_EQ(dialog.note(), QString::fromUtf8("データが多すぎて QR コードにできません。リンクをコピーして送ってください。"));
  EXPECT_TRUE(dialog.link().startsWith(QStringLiteral("https://school.example/#d=1.")));
}

TEST_F(ShareDialogTest, ALinkOpensItsDataAndABrokenOneChangesNothing) {
  load();
  const std::string link = window_->form().share_link("https://school.example/");
  // A copy, to compare with what the form holds once the link has been opened.
  const std::vector<double> values = window_->form().data->series.at(0).values;
  // Six characters off the end keep the address and the start of the data, but the rest can no
  // longer be read.
  window_->sources().open_link(link.substr(0, link.size() - 6));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_.front().startsWith(QString::fromUtf8("共有リンクのデータを読めません"))) << messages_.front().toStdString();
  EXPECT_FALSE(window_->form().shows_paste());

  messages_.clear();
  window_->sources().open_link(link);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(window_->form().shows_paste());
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  EXPECT_EQ(window_->form().data->series.at(0).values, values);
  // A plain paste is titled 貼り付けたデータ, so this title must have come with the link.
  EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("五人の点数"));
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}
