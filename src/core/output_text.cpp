#include "core/output_text.h"

#include <cmath>
#include <cstdio>

#include "core/double_text.h"
#include "core/utf8.h"

namespace hakohige {

std::string& JsonObject::key(const char* name) {
  if (!first_) out_ += ", ";
  first_ = false;
  append_json_string(out_, name);
  out_ += ": ";
  return out_;
}

std::string& JsonArray::next() {
  if (!first_) out_ += ", ";
  first_ = false;
  return out_;
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : well_formed_utf8(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void append_json_number(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  out += shortest(value);
}

std::string tsv_field(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace hakohige
