#include "workbook/open_book.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/package/archive.h"
#include "workbook/file_extension.h"
#include "workbook/package/file_signature.h"
#include "workbook/ods/ods_book.h"
#include "workbook/text/text_book.h"
#include "workbook/workbook_error.h"
#include "workbook/xls/xls_book.h"
#include "workbook/xlsx/xlsx_book.h"

namespace hakohige {

namespace {

class XlsxCells final : public SheetCells {
 public:
  XlsxCells(std::shared_ptr<XlsxBook> book, SheetWindow window) : book_(std::move(book)), window_(std::move(window)) {}
  const std::string& sheet() const override { return window_.sheet(); }
  CellValue value(int row, int column) override { return book_->value(window_, row, column); }

 private:
  std::shared_ptr<XlsxBook> book_;
  SheetWindow window_;
};

class XlsxFormat final : public Book {
 public:
  XlsxFormat(ByteSource& source, const ReadLimits& limits) : book_(std::make_shared<XlsxBook>(source, limits)) {}
  std::vector<std::string> sheet_names() const override { return book_->sheet_names(); }
  std::unique_ptr<SheetCells> read_window(std::string_view name, int rows, int columns) override {
    return std::make_unique<XlsxCells>(book_, book_->read_window(name, rows, columns));
  }

 private:
  std::shared_ptr<XlsxBook> book_;
};

enum class Container { Zip, Compound, Other };

Container container_of(ByteSource& source) {
  if (is_compound_file(source)) return Container::Compound;
  std::array<char, 2> head{};
  if (source.read_at(0, head) == head.size() && head[0] == 'P' && head[1] == 'K') return Container::Zip;
  return Container::Other;
}

enum class ZipKind { Xlsx, Ods, Numbers };

// A zip says what it holds by a mimetype entry (OpenDocument) or a
// [Content_Types].xml (Office Open XML); a .numbers document by its index.
ZipKind zip_kind(ByteSource& source, const ReadLimits& limits, const std::string& extension) {
  std::optional<Archive> archive;
  try {
    archive.emplace(source, limits);
  } catch (WorkbookError& e) {
    // A zip whose end is missing looks like no zip to the archive reader.
    if (e.kind() != WorkbookError::Kind::NotZip) throw;
    throw WorkbookError(WorkbookError::Kind::DamagedArchive)
        .detail("zip の目録が見つかりません。途中で切れている可能性があります");
  }
  if (std::optional<PartStream> mimetype = archive->open("mimetype")) {
    std::string type(128, '\0');
    type.resize(mimetype->read(type));
    if (type.starts_with("application/vnd.oasis.opendocument.spreadsheet")) return ZipKind::Ods;
    throw WorkbookError(WorkbookError::Kind::NotWorkbook).detail("表計算のドキュメントではありません");
  }
  if (archive->contains("[Content_Types].xml")) return ZipKind::Xlsx;
  if (archive->contains("Index/Document.iwa") || archive->contains("Index.zip") || extension == ".numbers") {
    return ZipKind::Numbers;
  }
  if (extension == ".ods" && archive->contains("content.xml")) return ZipKind::Ods;
  return ZipKind::Xlsx;  // whose reader tells what is missing
}

// An .xls, or a password-protected package of any Office format. A
// directory too damaged to follow may still show an encrypted package.
std::unique_ptr<Book> open_compound(ByteSource& source, const ReadLimits& limits) {
  try {
    return open_xls_book(source, limits);
  } catch (const WorkbookError& e) {
    if (e.kind() != WorkbookError::Kind::DamagedArchive) throw;
    try {
      check_signature(source);
    } catch (const WorkbookError& found) {
      if (found.kind() == WorkbookError::Kind::Encrypted) throw;
    }
    throw;
  }
}

}  // namespace

std::unique_ptr<Book> open_book(ByteSource& source, const std::filesystem::path& name, const ReadLimits& limits) {
  if (source.size() == 0) throw WorkbookError(WorkbookError::Kind::EmptyFile);
  const std::string extension = lowercase_extension(name);
  switch (container_of(source)) {
    case Container::Zip:
      switch (zip_kind(source, limits, extension)) {
        case ZipKind::Xlsx: return std::make_unique<XlsxFormat>(source, limits);
        case ZipKind::Ods: return open_ods_book(source, limits);
        case ZipKind::Numbers: throw WorkbookError(WorkbookError::Kind::NumbersDocument);
      }
      break;
    case Container::Compound: return open_compound(source, limits);
    case Container::Other: break;
  }
  // These are zips whatever else they are: one that is not has been cut
  // short, damaged or misnamed, and reading it as text would hide that.
  if (extension == ".xlsx" || extension == ".xlsm" || extension == ".ods") {
    throw WorkbookError(WorkbookError::Kind::NotZip);
  }
  if (extension == ".numbers") throw WorkbookError(WorkbookError::Kind::NumbersDocument);
  return open_text_book(source, name, limits);
}

}  // namespace hakohige
