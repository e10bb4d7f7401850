#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbook/text/delimited_text.h"
#include "workbook/read_limits.h"

namespace hakohige {

// Pull-style reader of the cells of the first <table> in an HTML text, as
// a spreadsheet or a browser puts a copied table on the clipboard. It
// knows rows, cells, colspan and rowspan (a merged cell takes its place in
// the rows below as a browser lays it out), and the value a spreadsheet
// writes beside the text it shows; everything else is text or skipped
// (comments, <script>, <style>, other tags), character references are
// decoded and blanks collapsed as a browser shows them. One pass, nothing
// kept but the field at hand and which columns a merged cell still
// covers; a table nested in a cell adds to its text.
class HtmlTable {
 public:
  HtmlTable(std::string_view html, const ReadLimits& limits) : html_(html), limits_(limits) {}

  // The next cell, UTF-8, rows and columns from 1; nullptr after the
  // table (or when there is none). A cell that carries its number (see
  // Tag::value) comes as that number's decimal writing, as the cell of a
  // workbook gives its stored value, not the text shown. Throws
  // WorkbookError (LimitExceeded) for a cell longer than
  // limits.max_string_bytes.
  const TextField* next();

 private:
  struct Tag {
    std::string name;  // lower case, without the slash; empty for a comment or declaration
    bool closing = false;
    int colspan = 1;
    int rowspan = 1;
    // The number a spreadsheet writes beside the text it shows, as written:
    // sdval="1500" (LibreOffice), x:num="3.14159" (Excel and others; a
    // bare x:num says that the text shown is the number). Empty when the
    // cell carries none, or none that reads as a number.
    std::string value;
  };
  // The markup at pos_ ('<'); pos_ then past it. A '<' that starts no tag
  // is text: then false.
  bool read_tag(Tag& tag);
  void on_tag(const Tag& tag);
  void skip_raw_text(std::string_view name);
  void on_text(char c);
  void append(std::string_view text);
  void append_reference();
  void start_cell(const Tag& tag);
  void end_cell();
  // The first column from `column` on that no merged cell from a row above
  // covers in the row now read.
  int free_column(int column) const;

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
  std::string value_;    // the number the cell open carries, or empty
  std::vector<int> covered_until_;  // per column from 1: the last row a merged cell covers it
  TextField field_;
  TextField ready_;
  bool has_ready_ = false;
};

}  // namespace hakohige
