#include "share/share_link.h"

#include <zlib.h>

#include <array>
#include <optional>
#include <vector>

#include "core/double_text.h"
#include "core/output_text.h"
#include "workbook/cell_reference.h"
#include "workbook/text_budget.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// The cells a link fills: A1 to M501, as a data sheet holds them.
constexpr int kRows = kMaxValues + 1;
constexpr int kColumns = kSeriesSlots + 1;

constexpr std::string_view kFragmentKey = "d=";
constexpr char kVersionEnd = '.';

[[noreturn]] void broken(std::string detail) {
  throw WorkbookError(WorkbookError::Kind::BrokenLink).detail(std::move(detail));
}

// ---- base64url (RFC 4648 §5), without padding ----

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string to_base64url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += kAlphabet[(bits >> held) & 0x3F];
    }
  }
  if (held > 0) out += kAlphabet[(bits << (6 - held)) & 0x3F];
  return out;
}

std::string from_base64url(std::string_view text) {
  std::array<int, 256> value{};
  value.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) broken("リンクに使えない文字「" + std::string(1, c) + "」があります");
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  return out;
}

// ---- raw deflate: no zlib header or checksum, the link stays short ----

constexpr int kRawDeflate = -15;

std::string deflated(std::string_view text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  // deflateBound can fall a few bytes short of a raw stream of a few
  // incompressible bytes (15 bytes took 21 where it said 20), so the
  // output grows until the stream ends.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  int status = Z_OK;
  while (status == Z_OK || status == Z_BUF_ERROR) {
    if (stream.total_out == out.size()) out.resize(out.size() + 64);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
    status = deflate(&stream, Z_FINISH);
    if (status == Z_BUF_ERROR && stream.avail_out != 0) break;  // no progress possible: a fault of zlib's
  }
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::bad_alloc();
  return out;
}

// At most kMaxShareTextBytes, so that a small hostile link cannot inflate
// to gigabytes.
std::string inflated(std::string_view bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflate) != Z_OK) throw std::bad_alloc();
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  std::array<char, 16384> chunk;
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - stream.avail_out);
    if (out.size() > kMaxShareTextBytes) {
      inflateEnd(&stream);
      broken("データが " + byte_size_text(kMaxShareTextBytes) + " を超えます");
    }
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // the input ended early
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) broken("リンクが途中で切れているか、書き換えられています");
  return out;
}

// ---- the text form ----

void put_cell(std::string& out, const CellValue& value) {
  switch (value.kind) {
    case CellValue::Kind::Empty: return;
    case CellValue::Kind::Number: out += shortest(value.number); return;
    case CellValue::Kind::Text: out += '\''; break;
    case CellValue::Kind::Error: out += '!'; break;
    case CellValue::Kind::Boolean: out += value.number != 0 ? "=TRUE" : "=FALSE"; return;
  }
  out += tsv_field(value.text.str());
}

// The text form of the data: title, unit, sheet and how it was read, then a
// line a series. A series' cells are those its values came from, each in its
// row; rows between them, where 欠測を除いて読む left a cell out, stay blank.
std::string text_form(const DataSet& data, bool skip_missing) {
  std::string out;
  put_cell(out, data.title);
  out += '\t';
  put_cell(out, data.unit);
  out += '\t';
  out += tsv_field(data.sheet);
  out += '\t';
  if (skip_missing) out += 's';
  for (const Series& series : data.series) {
    out += '\n';
    out += static_cast<char>('B' + series.column);
    out += '\t';
    put_cell(out, series.name);
    int row = 2;
    for (std::size_t i = 0; i < series.values.size() && i < series.cells.size(); ++i) {
      const int at = i < series.rows.size() ? series.rows[i] : row;
      for (; row < at; ++row) out += '\t';
      out += '\t';
      put_cell(out, series.cells[i]);
      row = at + 1;
    }
    // A text read as 0 is a value; a blank that ended the series is not
    // kept, as a link's series ends where its cells do.
  }
  return out;
}

// The cells of a link's data sheet.
class LinkCells final : public SheetCells {
 public:
  explicit LinkCells(std::string sheet) : sheet_(std::move(sheet)), cells_(static_cast<std::size_t>(kRows * kColumns)) {}

  void put(int row, int column, CellValue value) { cells_[index(row, column)] = std::move(value); }

  const std::string& sheet() const override { return sheet_; }
  CellValue value(int row, int column) override {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return {};
    return cells_[index(row, column)];
  }
  bool sole_sheet() const override { return true; }

 private:
  static std::size_t index(int row, int column) { return static_cast<std::size_t>((row - 1) * kColumns + column - 1); }

  std::string sheet_;
  std::vector<CellValue> cells_;
};

// Reads the fields of the text form line by line, and says where a fault is.
class TextFormReader {
 public:
  TextFormReader(std::string_view text, const ReadLimits& limits)
      : rest_(text), limits_(limits), budget_(limits.max_text_bytes) {}

  bool next_line() {
    if (done_) return false;
    const std::size_t end = rest_.find('\n');
    line_ = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    done_ = end == std::string_view::npos;
    ++line_number_;
    field_number_ = 0;
    return true;
  }

  std::optional<std::string_view> next_field() {
    if (field_number_ > 0 && line_end_) return std::nullopt;
    const std::size_t end = line_.find('\t');
    const std::string_view field = line_.substr(0, end);
    line_end_ = end == std::string_view::npos;
    line_ = line_end_ ? std::string_view() : line_.substr(end + 1);
    ++field_number_;
    return field;
  }
  bool line_has_more() const { return !line_end_ || field_number_ == 0; }
  int line_number() const { return line_number_; }

  std::string text(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (field[i] != '\\') {
        out += field[i];
        continue;
      }
      const char escaped = i + 1 < field.size() ? field[++i] : '\0';
      switch (escaped) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: fault("文字の書き方が正しくありません");
      }
    }
    if (out.size() > limits_.max_string_bytes) {
      fault("文字列が " + byte_size_text(limits_.max_string_bytes) + " を超えます");
    }
    if (!budget_.take(out.size())) fault("文字列の合計が " + byte_size_text(limits_.max_text_bytes) + " を超えます");
    return out;
  }

  CellValue cell(std::string_view field) {
    if (field.empty()) return CellValue::empty();
    switch (field.front()) {
      case '\'': return CellValue::of_text(text(field.substr(1)));
      case '!': return CellValue::of_error(text(field.substr(1)));
      case '=':
        if (field == "=TRUE") return CellValue::of_boolean(true);
        if (field == "=FALSE") return CellValue::of_boolean(false);
        fault("値「" + std::string(field.substr(0, 16)) + "」を読めません");
    }
    if (field.size() > limits_.max_number_chars) fault("数値が長すぎます");
    const std::optional<double> number = read_double(field);
    if (!number) fault("数値「" + std::string(field.substr(0, 16)) + "」を読めません");
    return CellValue::of_number(*number);
  }

  [[noreturn]] void fault(std::string what) const {
    broken(std::to_string(line_number_) + " 行目 " + std::to_string(field_number_) + " 番目：" + what);
  }

 private:
  std::string_view rest_;
  std::string_view line_;
  bool done_ = false;
  bool line_end_ = false;
  int line_number_ = 0;
  int field_number_ = 0;
  const ReadLimits& limits_;
  TextBudget budget_;
};

SharedSheet read_text_form(std::string_view text, const ReadLimits& limits) {
  TextFormReader reader(text, limits);
  reader.next_line();
  const CellValue title = reader.cell(reader.next_field().value_or(""));
  const CellValue unit = reader.cell(reader.next_field().value_or(""));
  const std::optional<std::string_view> sheet = reader.next_field();
  std::string sheet_name = sheet ? reader.text(*sheet) : std::string();
  const std::optional<std::string_view> flags = reader.next_field();
  if (!flags || reader.next_field()) broken("1 行目の項目の数が正しくありません");
  if (*flags != "" && *flags != "s") broken("読み方の印「" + std::string(flags->substr(0, 16)) + "」を読めません");

  auto cells = std::make_unique<LinkCells>(std::move(sheet_name));
  cells->put(1, 1, title);
  cells->put(2, 1, unit);
  std::array<bool, kSeriesSlots> seen{};
  int series = 0;
  while (reader.next_line()) {
    if (++series > kSeriesSlots) broken("系列が " + std::to_string(kSeriesSlots) + " を超えます");
    const std::string_view column = reader.next_field().value_or("");
    if (column.size() != 1 || column[0] < 'B' || column[0] >= 'B' + kSeriesSlots) {
      reader.fault("列「" + std::string(column.substr(0, 16)) + "」は B から M のどれでもありません");
    }
    const int k = column[0] - 'B';
    if (seen[static_cast<std::size_t>(k)]) reader.fault(std::string(column) + " 列が 2 度あります");
    seen[static_cast<std::size_t>(k)] = true;
    const std::optional<std::string_view> name = reader.next_field();
    if (!name) reader.fault("系列名がありません");
    cells->put(1, k + 2, reader.cell(*name));
    int row = 2;
    while (const std::optional<std::string_view> field = reader.next_field()) {
      if (row > kRows) reader.fault("値が " + std::to_string(kMaxValues) + " 個を超えます");
      cells->put(row++, k + 2, reader.cell(*field));
    }
  }
  return {std::move(cells), *flags == "s"};
}

// The fragment's value of d, found after '#' (or the text itself when it
// begins with the fragment or d=), with blanks and line breaks taken out.
std::optional<std::string> data_parameter(std::string_view link) {
  const std::size_t hash = link.find('#');
  std::string_view fragment = hash == std::string_view::npos ? link : link.substr(hash + 1);
  while (!fragment.empty()) {
    const std::size_t end = fragment.find('&');
    const std::string_view parameter = fragment.substr(0, end);
    if (parameter.starts_with(kFragmentKey)) {
      std::string value;
      for (const char c : parameter.substr(kFragmentKey.size())) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') value += c;
      }
      return value;
    }
    if (end == std::string_view::npos) break;
    fragment.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace

std::string share_fragment(const DataSet& data, bool skip_missing) {
  return share_fragment_of_text(text_form(data, skip_missing));
}

std::string share_fragment_of_text(std::string_view text) {
  return std::string(kFragmentKey) + std::string(kShareVersion) + kVersionEnd + to_base64url(deflated(text));
}

std::string share_link(std::string_view page_url, const DataSet& data, bool skip_missing) {
  const std::string_view page = page_url.substr(0, page_url.find('#'));
  return std::string(page) + "#" + share_fragment(data, skip_missing);
}

bool carries_share_data(std::string_view link) {
  return link.find('#') != std::string_view::npos && data_parameter(link).has_value();
}

SharedSheet read_share_link(std::string_view link, const ReadLimits& limits) {
  if (link.size() > kMaxShareLinkChars) {
    throw WorkbookError(WorkbookError::Kind::BrokenLink)
        .detail("リンクが " + std::to_string(kMaxShareLinkChars) + " 文字を超えます")
        .hint("データを減らして共有し直してもらうか、ファイルで受け取ってください。");
  }
  const std::optional<std::string> value = data_parameter(link);
  if (!value) {
    throw WorkbookError(WorkbookError::Kind::BrokenLink)
        .detail("リンクに #d= で始まるデータがありません")
        .hint("「このデータを共有」で作ったリンクを、最後まで全部コピーして開いてください。");
  }
  const std::size_t version_end = value->find(kVersionEnd);
  if (version_end == std::string::npos || version_end == 0) broken("データの版がありません");
  const std::string_view version = std::string_view(*value).substr(0, version_end);
  if (version != kShareVersion) {
    throw WorkbookError(WorkbookError::Kind::BrokenLink)
        .detail("このプログラムの読めない版「" + std::string(version.substr(0, 16)) + "」のデータです")
        .hint("新しい版の箱ひげで開いてください。");
  }
  return read_text_form(inflated(from_base64url(std::string_view(*value).substr(version_end + 1))), limits);
}

}  // namespace hakohige
