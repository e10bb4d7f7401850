#pragma once

#include <cstdint>
#include <string>

#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"

namespace hakohige {

// How wide one code unit of a text is: a byte (UTF-8, Shift_JIS), or two
// (UTF-16 in either order). In all of them the characters that structure a
// delimited text (quote, delimiter, line ends) are single units that never
// occur inside another character: Shift_JIS trail bytes start at 0x40.
enum class UnitWidth { Byte, Utf16Le, Utf16Be };

// The code units of a text from `start` on, read a chunk at a time. Every
// unit read counts against limits.max_scanned_text_bytes.
class TextUnits {
 public:
  static constexpr std::int32_t kEnd = -1;

  TextUnits(ByteSource& source, std::uint64_t start, UnitWidth width, const ReadLimits& limits);

  // The next unit, or kEnd at the end of the text. Throws WorkbookError
  // (LimitExceeded) past the limit.
  std::int32_t next() {
    const std::int32_t unit = peek();
    if (unit != kEnd) at_ += width_ == UnitWidth::Byte ? 1 : 2;
    return unit;
  }
  std::int32_t peek() {
    if (width_ == UnitWidth::Byte && at_ < chunk_.size()) return static_cast<unsigned char>(chunk_[at_]);
    return peek_slowly();
  }
  // Appends the bytes of the unit read last, as they stand in the file.
  void append_last(std::string& out) const {
    const std::size_t width = width_ == UnitWidth::Byte ? 1 : 2;
    out.append(chunk_, at_ - width, width);
  }

 private:
  std::int32_t peek_slowly();
  bool fill();

  ByteSource& source_;
  std::uint64_t offset_;  // of the chunk's end in the file
  const UnitWidth width_;
  const std::uint64_t budget_;
  const std::uint64_t budget_end_;
  std::string chunk_;
  std::size_t at_ = 0;
};

// One field of a delimited text (RFC 4180: quoted fields with line breaks
// and "" for a quote inside; a quote elsewhere, or after the closing one,
// is taken as it stands). Rows and columns count from 1.
struct TextField {
  int row = 0;
  int column = 0;
  std::string bytes;         // the field's content in the file's encoding
  bool ends_record = false;  // the last field of its row
};

// Pull-style reader of the fields of a delimited text. Fields of columns
// beyond `kept_columns` are passed over without a look at their content,
// unless `count_beyond` asks for them; then they come without their bytes,
// `bytes` holding one unit when they have any.
class DelimitedText {
 public:
  DelimitedText(TextUnits& units, char delimiter, int kept_columns, bool count_beyond, const ReadLimits& limits);

  // The next field, or nullptr at the end of the text. Throws WorkbookError:
  // LimitExceeded (a field too long, the whole too long), BadCell (a quote
  // never closed) naming the cell.
  const TextField* next();

 private:
  // Appends the unit read last, if the field keeps its bytes.
  void append();
  void skip_rest_of_record();
  void end_record(std::int32_t unit);

  TextUnits& units_;
  const std::int32_t delimiter_;
  const int kept_columns_;
  const bool count_beyond_;
  const ReadLimits& limits_;
  TextField field_;
  bool keep_ = true;
  int row_ = 1;
  int column_ = 1;
  bool done_ = false;
};

// The delimiter of a text: tab, comma or semicolon, whichever stands
// outside quotes the same number of times in most of its first lines;
// `preferred` (from the file's name) wins a tie, and stands when no line
// has any.
char detect_delimiter(TextUnits& units, char preferred);

}  // namespace hakohige
