#pragma once

#include <string>
#include <string_view>

namespace hakohige {

// A JSON string literal of the text, made well-formed first.
void append_json_string(std::string& out, std::string_view text);

// The double in its shortest round-trip form; null when it is not finite,
// which JSON has no number for.
void append_json_number(std::string& out, double value);

// One JSON object written to out, opened here and closed when it goes out of
// scope. A member's value follows key(): a nested JsonObject on it, an array
// written by hand, or one of the values below.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += '}'; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  std::string& key(const char* name);
  void string(const char* name, std::string_view value) { append_json_string(key(name), value); }
  void number(const char* name, double value) { append_json_number(key(name), value); }
  void boolean(const char* name, bool value) { key(name) += value ? "true" : "false"; }
  void number_or_null(const char* name, bool has, double value) {
    if (has) number(name, value);
    else key(name) += "null";
  }

 private:
  std::string& out_;
  bool first_ = true;
};

// A TSV field: backslash, tab, line feed and carriage return written as
// \\, \t, \n and \r, so that a field never splits its row or shifts a column.
std::string tsv_field(std::string_view text);

}  // namespace hakohige
