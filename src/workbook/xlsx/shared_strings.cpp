#include "workbook/xlsx/shared_strings.h"

#include <algorithm>

#include "workbook/xlsx/escaped_text.h"
#include "workbook/workbook_error.h"
#include "workbook/package/xml_names.h"
#include "workbook/package/xml_parser.h"

namespace hakohige {

namespace {

// <sst><si><t>plain</t></si> or <si><r><t>rich</t></r>...<rPh><t>phonetic</t></rPh></si>
// (ECMA-376 Part 1, 18.4). Japanese workbooks keep the reading (furigana)
// of a text in rPh; it is not part of the text.
class SharedStringsHandler final : public XmlHandler {
 public:
  SharedStringsHandler(SharedStrings::Packed& strings, const ReadLimits& limits)
      : strings_(strings), limits_(limits) {}

  void start(XmlName name, const XmlAttributes&) override {
    if (!xmlns::is_main(name.uri)) return;
    if (name.local == "si") {
      in_item_ = true;
      current_.clear();
    } else if (in_item_ && name.local == "rPh") {
      ++phonetic_depth_;
    } else if (in_item_ && name.local == "t" && phonetic_depth_ == 0) {
      in_text_ = true;
    }
  }

  void end(XmlName name) override {
    if (!xmlns::is_main(name.uri)) return;
    if (name.local == "t") {
      in_text_ = false;
    } else if (name.local == "rPh" && phonetic_depth_ > 0) {
      --phonetic_depth_;
    } else if (name.local == "si" && in_item_) {
      in_item_ = false;
      if (strings_.entries.size() >= limits_.max_shared_strings) {
        throw WorkbookError(WorkbookError::Kind::LimitExceeded)
            .detail("共有文字列の数が上限 " + std::to_string(limits_.max_shared_strings) + " を超えます");
      }
      add(decode_escapes(current_));
    }
  }

  void text(std::string_view chars) override {
    if (!in_text_) return;
    if (current_.size() + chars.size() > limits_.max_string_bytes) {
      throw WorkbookError(WorkbookError::Kind::LimitExceeded)
          .detail("共有文字列が " + byte_size_text(limits_.max_string_bytes) + " を超えます");
    }
    current_ += chars;
  }

 private:
  // Appends to the last block while it has room, so that a block never
  // grows past the capacity it was given and what was written stays put.
  // Blocks start small and double: most tables hold a few short texts.
  void add(const std::string& text) {
    constexpr std::size_t kFirstBlockBytes = 4u << 10;
    constexpr std::size_t kBlockBytes = 1u << 20;
    auto& blocks = strings_.blocks;
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < text.size()) {
      const std::size_t doubled = blocks.size() >= 8 ? kBlockBytes : kFirstBlockBytes << blocks.size();
      blocks.emplace_back().reserve(std::max(std::min(doubled, kBlockBytes), text.size()));
    }
    const auto offset = static_cast<std::uint32_t>(blocks.back().size());
    blocks.back() += text;
    strings_.entries.push_back({static_cast<std::uint32_t>(blocks.size() - 1), offset, static_cast<std::uint32_t>(text.size())});
    strings_.bytes += text.size();
  }

  SharedStrings::Packed& strings_;
  const ReadLimits& limits_;
  std::string current_;
  int phonetic_depth_ = 0;
  bool in_item_ = false;
  bool in_text_ = false;
};

}  // namespace

struct SharedStrings::Reader {
  PartStream stream;
  SharedStringsHandler handler;
  XmlParser parser;

  Reader(PartStream s, Packed& strings, const ReadLimits& limits)
      : stream(std::move(s)), handler(strings, limits), parser(handler, stream, limits) {}
};

SharedStrings::SharedStrings(Archive& archive, std::string part, const ReadLimits& limits, TextBudget& budget)
    : archive_(archive), part_(std::move(part)), limits_(limits), budget_(budget) {}

SharedStrings::~SharedStrings() = default;

const SharedText* SharedStrings::at(std::size_t index, CellPosition asking) {
  const auto over = [&](WorkbookError e) { return e.part(part_).cell(cell_name(asking.row, asking.column)); };
  if (index >= limits_.max_shared_strings) {
    throw over(WorkbookError(WorkbookError::Kind::LimitExceeded)
                   .detail("共有文字列の番号 " + std::to_string(index) + " が上限 " +
                           std::to_string(limits_.max_shared_strings - 1) + " を超えます"));
  }
  if (const auto found = handed_out_.find(index); found != handed_out_.end()) return &found->second;
  if (!started_ && !part_.empty()) {
    started_ = true;
    std::optional<PartStream> stream = archive_.open(part_);
    if (!stream) throw WorkbookError(WorkbookError::Kind::MissingPart).part(part_);
    reader_ = std::make_unique<Reader>(std::move(*stream), packed_, limits_);
  }
  if (failure_ && index >= packed_.entries.size()) std::rethrow_exception(failure_);
  try {
    // A chunk adds at most its own size and one string, so counting after
    // each keeps the table near the budget.
    while (index >= packed_.entries.size() && reader_) {
      if (!reader_->parser.parse_some()) reader_.reset();  // the whole table is in; close the stream
      if (!budget_.take(packed_.bytes - counted_bytes_)) throw over(budget_.exceeded());
      counted_bytes_ = packed_.bytes;
    }
  } catch (...) {
    reader_.reset();
    failure_ = std::current_exception();
    throw;
  }
  if (index >= packed_.entries.size()) return nullptr;
  const std::string_view text = packed_[index];
  if (!budget_.take(text.size())) throw over(budget_.exceeded());
  return &handed_out_.emplace(index, SharedText(std::string(text))).first->second;
}

}  // namespace hakohige
