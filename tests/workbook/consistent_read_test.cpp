// A workbook that is written to while it is read: read again once, then
// give up, never mix the two.
#include "workbook/consistent_read.h"

#include <gtest/gtest.h>

#include <memory>

#include "workbook/import.h"
#include "workbook/xlsx/xlsx_book.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::HandMade;

std::string book_saying(const std::string& text) {
  HandMade book;
  book.sheets = {{"Data", "<row r='1'><c r='A1' t='inlineStr'><is><t>" + text + "</t></is></c></row>"}};
  return test_support::hand_made(book);
}

// Bytes that another program saves anew at each snapshot, as often as
// `saves` says: changed() is true from a save until the next snapshot().
class SavedMeanwhile final : public ByteSource {
 public:
  SavedMeanwhile(std::vector<std::string> versions, int saves) : versions_(std::move(versions)), saves_(saves) {}
  std::uint64_t size() const override { return versions_[current_].size(); }
  std::size_t read_at(std::uint64_t offset, std::span<char> out) override {
    if (saves_ > 0) pending_ = true;  // a save lands during this read
    return MemorySource(versions_[current_]).read_at(offset, out);
  }
  bool changed() const override { return pending_; }
  void snapshot() override {
    if (!pending_) return;
    pending_ = false;
    --saves_;
    current_ = std::min(current_ + 1, versions_.size() - 1);
  }

 private:
  std::vector<std::string> versions_;
  int saves_;
  std::size_t current_ = 0;
  bool pending_ = false;
};

std::string first_cell(ByteSource& source) {
  return read_consistently(
      source, [&] { return std::make_unique<XlsxBook>(source); },
      [](XlsxBook& b) {
        const SheetWindow window = b.read_window("Data", 501, 13);
        return text_form(b.value(window, 1, 1));
      });
}

TEST(ConsistentRead, ReadsAgainOnceAfterAChange) {
  SavedMeanwhile unchanged({book_saying("first")}, 0);
  EXPECT_EQ(first_cell(unchanged), "first");
  SavedMeanwhile saved_once({book_saying("first"), book_saying("second, longer")}, 1);
  EXPECT_EQ(first_cell(saved_once), "second, longer");
  // The first read fails on bytes that are half written, the second succeeds.
  SavedMeanwhile broken_then_saved({"PK half written", book_saying("saved")}, 1);
  EXPECT_EQ(first_cell(broken_then_saved), "saved");
}

TEST(ConsistentRead, GivesUpWhenTheFileKeepsChanging) {
  SavedMeanwhile busy({book_saying("1"), book_saying("22"), book_saying("333")}, 2);
  try {
    first_cell(busy);
    ADD_FAILURE();
  } catch (const WorkbookError& e) {
    EXPECT_EQ(e.kind(), WorkbookError::Kind::FileChanged);
  }
}

// Saved in place by another program while the import reads it: the load
// holds what the file says afterwards, as a whole.
TEST(ConsistentRead, TheImportReadsAgainWhenTheFileChangesMeanwhile) {
  HandMade after;
  after.sheets = {{"Other", ""}, {"Data", "<row r='1'><c r='A1' t='inlineStr'><is><t>after, and longer</t></is></c></row>"}};
  SavedMeanwhile source({book_saying("before"), test_support::hand_made(after)}, 1);
  EXPECT_EQ(ImportDataSheet(source, "book.xlsx", "Data").data.title, CellValue::of_text("after, and longer"));
}

}  // namespace
}  // namespace hakohige
