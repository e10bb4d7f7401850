#include "workbook/shared_strings.h"

#include "workbook/escaped_text.h"
#include "workbook/workbook_error.h"
#include "workbook/xml_names.h"
#include "workbook/xml_parser.h"

namespace hakohige {

namespace {

// <sst><si><t>plain</t></si> or <si><r><t>rich</t></r>...<rPh><t>phonetic</t></rPh></si>
// (ECMA-376 Part 1, 18.4). Japanese workbooks keep the reading (furigana)
// of a text in rPh; it is not part of the text.
class SharedStringsHandler final : public XmlHandler {
 public:
  SharedStringsHandler(std::vector<std::string>& strings, const ReadLimits& limits)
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
      if (strings_.size() >= limits_.max_shared_strings) {
        throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("共有文字列の数が上限を超えます");
      }
      strings_.push_back(decode_escapes(current_));
    }
  }

  void text(std::string_view chars) override {
    if (!in_text_) return;
    if (current_.size() + chars.size() > limits_.max_string_bytes) {
      throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("共有文字列が長すぎます");
    }
    current_ += chars;
  }

 private:
  std::vector<std::string>& strings_;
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

  Reader(PartStream s, std::vector<std::string>& strings, const ReadLimits& limits)
      : stream(std::move(s)), handler(strings, limits), parser(handler, stream, limits) {}
};

SharedStrings::SharedStrings(Archive& archive, std::string part, const ReadLimits& limits)
    : archive_(archive), part_(std::move(part)), limits_(limits) {}

SharedStrings::~SharedStrings() = default;

const std::string* SharedStrings::at(std::size_t index) {
  if (!started_ && !part_.empty() && index < limits_.max_shared_strings) {
    started_ = true;
    std::optional<PartStream> stream = archive_.open(part_);
    if (!stream) throw WorkbookError(WorkbookError::Kind::MissingPart).part(part_);
    reader_ = std::make_unique<Reader>(std::move(*stream), strings_, limits_);
  }
  if (failure_ && index >= strings_.size()) std::rethrow_exception(failure_);
  try {
    while (index >= strings_.size() && reader_) {
      if (!reader_->parser.parse_some()) reader_.reset();  // the whole table is in; close the stream
    }
  } catch (...) {
    reader_.reset();
    failure_ = std::current_exception();
    throw;
  }
  return index < strings_.size() ? &strings_[index] : nullptr;
}

}  // namespace hakohige
