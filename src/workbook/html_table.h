#pragma once

#include <string>
#include <string_view>

#include "workbook/delimited_text.h"
#include "workbook/read_limits.h"

namespace hakohige {

// Pull-style reader of the cells of the first <table> in an HTML text, as
// a spreadsheet or a browser puts a copied table on the clipboard. It
// knows rows, cells and colspan; everything else is text or skipped
// (comments, <script>, <style>, other tags), character references are
// decoded and blanks collapsed as a browser shows them. One pass, nothing
// kept but the field at hand; a table nested in a cell adds to its text.
class HtmlTable {
 public:
  HtmlTable(std::string_view html, const ReadLimits& limits) : html_(html), limits_(limits) {}

  // The next cell, UTF-8, rows and columns from 1; nullptr after the
  // table (or when there is none). Throws WorkbookError (LimitExceeded) for
  // a cell longer than limits.max_string_bytes.
  const TextField* next();

 private:
  struct Tag {
    std::string name;  // lower case, without the slash; empty for a comment or declaration
    bool closing = false;
    int colspan = 1;
  };
  // The markup at pos_ ('<'); pos_ then past it. A '<' that starts no tag
  // is text: then false.
  bool read_tag(Tag& tag);
  void on_tag(const Tag& tag);
  void skip_raw_text(std::string_view name);
  void on_text(char c);
  void append(std::string_view text);
  void append_reference();
  void start_cell(int colspan);
  void end_cell();

  std::string_view html_;
  const ReadLimits& limits_;
  std::size_t pos_ = 0;
  bool done_ = false;
  int depth_ = 0;        // of tables open
  bool in_cell_ = false;
  bool pending_blank_ = false;
  int row_ = 0;
  int next_column_ = 1;  // of the cell that starts next in the row
  int span_ = 1;         // of the cell open
  TextField field_;
  TextField ready_;
  bool has_ready_ = false;
};

}  // namespace hakohige
