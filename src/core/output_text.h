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
// scope. A member's value follows key(): a nested JsonObject or JsonArray on
// it, or one of the values below.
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

// One JSON array written to out, opened here and closed when it goes out of
// scope, its elements separated as the members of an object are. An
// element follows next(): a nested JsonObject or JsonArray on it, or one of
// the values below.
class JsonArray {
 public:
  explicit JsonArray(std::string& out) : out_(out) { out_ += '['; }
  ~JsonArray() { out_ += ']'; }
  JsonArray(const JsonArray&) = delete;
  JsonArray& operator=(const JsonArray&) = delete;

  std::string& next();
  void string(std::string_view value) { append_json_string(next(), value); }
  void number(double value) { append_json_number(next(), value); }

 private:
  std::string& out_;
  bool first_ = true;
};

// A TSV field: backslash, tab, line feed and carriage return written as
// \\, \t, \n and \r, so that a field never splits its row or shifts a column.
std::string tsv_field(std::string_view text);

}  // namespace hakohige
