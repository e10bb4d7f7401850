#include "workbook/package/xml_parser.h"

#include <expat.h>

#include <new>

#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

constexpr char kSeparator = '\x01';  // cannot occur in a well-formed name or URI
constexpr std::size_t kChunkBytes = 64u << 10;

XmlName split(const char* name) {
  const std::string_view whole(name);
  const std::size_t at = whole.rfind(kSeparator);
  if (at == std::string_view::npos) return {{}, whole};
  return {whole.substr(0, at), whole.substr(at + 1)};
}

std::string xml_problem(XML_Parser parser) {
  const XML_Error code = XML_GetErrorCode(parser);
  std::string what;
  switch (code) {
    case XML_ERROR_NO_ELEMENTS:  // also an end before the root element closes
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_UNCLOSED_CDATA_SECTION: what = "XML が途中で終わっています"; break;
    case XML_ERROR_UNDEFINED_ENTITY: what = "XML に定義されていない実体参照があります"; break;
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING: what = "XML の文字コードが正しくありません"; break;
    case XML_ERROR_TAG_MISMATCH: what = "XML の開始タグと終了タグが対応していません"; break;
    default: what = "XML の書式に誤りがあります"; break;
  }
  return what + "、" + std::to_string(XML_GetCurrentLineNumber(parser)) + " 行目";
}

}  // namespace

std::string_view XmlAttributes::checked(const char* value) const {
  const std::string_view text(value);
  if (text.size() > max_bytes_) throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("XML の属性が長すぎます");
  return text;
}

std::optional<std::string_view> XmlAttributes::get(std::string_view local) const {
  for (const char** p = pairs_; *p != nullptr; p += 2) {
    if (local == p[0]) return checked(p[1]);
  }
  return std::nullopt;
}

std::optional<std::string_view> XmlAttributes::get(bool (*accept)(std::string_view), std::string_view local) const {
  for (const char** p = pairs_; *p != nullptr; p += 2) {
    const XmlName name = split(p[0]);
    if (name.local == local && !name.uri.empty() && accept(name.uri)) return checked(p[1]);
  }
  return std::nullopt;
}

// Expat's C callbacks: each counts as a parse event, and no exception may
// pass through expat's frames.
struct XmlParser::Callbacks {
  template <typename F>
  static void guarded(void* user, F&& f) {
    auto& self = *static_cast<XmlParser*>(user);
    self.bytes_since_event_ = 0;
    if (self.failure_ || self.stopped_) return;
    try {
      f(self);
    } catch (...) {
      self.failure_ = std::current_exception();
      XML_StopParser(self.parser_, XML_FALSE);
    }
  }

  static void start(void* user, const char* name, const char** attributes) {
    guarded(user, [&](XmlParser& self) {
      if (++self.depth_ > self.limits_.max_xml_depth) {
        throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("XML の入れ子が深すぎます");
      }
      self.handler_.start(split(name), XmlAttributes(attributes, self.limits_.max_attribute_bytes));
    });
  }

  static void end(void* user, const char* name) {
    guarded(user, [&](XmlParser& self) {
      --self.depth_;
      self.handler_.end(split(name));
    });
  }

  static void text(void* user, const char* chars, int length) {
    guarded(user, [&](XmlParser& self) { self.handler_.text({chars, static_cast<std::size_t>(length)}); });
  }

  static void doctype(void* user, const char*, const char*, const char*, int) {
    guarded(user, [](XmlParser&) { throw WorkbookError(WorkbookError::Kind::ForbiddenMarkup); });
  }

  static void entity(void* user, const char*, int, const char*, int, const char*, const char*, const char*,
                     const char*) {
    guarded(user, [](XmlParser&) { throw WorkbookError(WorkbookError::Kind::ForbiddenMarkup); });
  }

  static void other(void* user, const char*) {
    guarded(user, [](XmlParser&) {});
  }
  static void instruction(void* user, const char*, const char*) {
    guarded(user, [](XmlParser&) {});
  }
};

XmlParser::XmlParser(XmlHandler& handler, PartStream& stream, const ReadLimits& limits)
    : handler_(handler), stream_(stream), limits_(limits), parser_(XML_ParserCreateNS(nullptr, kSeparator)) {
  if (parser_ == nullptr) throw std::bad_alloc();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &Callbacks::start, &Callbacks::end);
  XML_SetCharacterDataHandler(parser_, &Callbacks::text);
  XML_SetStartDoctypeDeclHandler(parser_, &Callbacks::doctype);
  XML_SetEntityDeclHandler(parser_, &Callbacks::entity);
  XML_SetCommentHandler(parser_, &Callbacks::other);
  XML_SetProcessingInstructionHandler(parser_, &Callbacks::instruction);
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlParser::~XmlParser() { XML_ParserFree(parser_); }

void XmlParser::stop() {
  if (stopped_) return;
  stopped_ = true;
  XML_StopParser(parser_, XML_FALSE);
}

bool XmlParser::parse_some() {
  if (stopped_ || finished_) return false;
  // Inflate straight into expat's buffer: no copy of the text.
  void* buffer = XML_GetBuffer(parser_, static_cast<int>(kChunkBytes));
  if (buffer == nullptr) throw std::bad_alloc();
  const std::size_t n = stream_.read({static_cast<char*>(buffer), kChunkBytes});
  finished_ = n == 0;
  bytes_since_event_ += n;
  const XML_Status status = XML_ParseBuffer(parser_, static_cast<int>(n), finished_ ? XML_TRUE : XML_FALSE);
  const auto name_part = [&](WorkbookError& e) -> WorkbookError& {
    finished_ = true;  // expat cannot go on after an error
    if (e.part().empty()) e.part(stream_.name());
    return e;
  };
  if (failure_) {
    try {
      std::rethrow_exception(failure_);
    } catch (WorkbookError& e) {
      throw name_part(e);
    }
  }
  if (status == XML_STATUS_ERROR && !stopped_) {
    WorkbookError e(WorkbookError::Kind::DamagedPart);
    e.detail(xml_problem(parser_));
    throw name_part(e);
  }
  if (bytes_since_event_ > limits_.max_markup_bytes) {
    WorkbookError e(WorkbookError::Kind::LimitExceeded);
    e.detail("XML の 1 つのタグが長すぎます");
    throw name_part(e);
  }
  return !stopped_ && !finished_;
}

}  // namespace hakohige
