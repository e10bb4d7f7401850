#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hakohige {

// A note quotes a cell's text cut to this many bytes (at a character
// boundary), never whole: what a load keeps of a long text that thousands
// of cells share stays a few bytes per cell.
inline constexpr std::size_t kNotedTextBytes = 32;

// The text as a note quotes it: cut short, with 「…」 when it was.
std::string noted_text(std::string_view text);

// One cell a note is about.
struct NotedCell {
  std::string cell;  // "C4", or how the format names it ("3 行 2 列目")
  std::string text;  // its text form, as noted_text() cuts it
  double number = 0;  // what it was read as
};

// Something about the data that the user should hear, returned with the
// load instead of shown by a reader. The notes of a series sum up its
// column, so that a column of names is one line, not a list of names.
struct ImportNote {
  enum class Kind {
    TextsReadAsZero,  // `cells`: texts of the series that gave no number, read as 0
    NoNumbers,        // no cell of the series gives a number (a column of names); `cells` its texts
    LeadingNumbers,   // `cells`: texts of which only the number they begin with was read ("1,500" as 1)
    MissingSkipped,   // 欠測を除いて読む: `cells` the texts and `count` the blank cells left out
    BlankEndsSeries,  // the blank cell `blank` ended the series; `count` cells from `cell` down hold data
    ColumnsLeftOut,   // `count` columns from `cell` on had data but are not read
    RowsLeftOut,      // `count` rows from `cell` on had data but are not read
  };

  Kind kind = Kind::TextsReadAsZero;
  std::string sheet;   // as the workbook names it
  std::string series;  // the series' name, one line and cut short; empty for what the reader left out
  std::string cell;    // the first cell concerned, or the first cell left out
  std::string blank;   // BlankEndsSeries
  int count = 0;       // BlankEndsSeries, MissingSkipped, ColumnsLeftOut, RowsLeftOut
  bool left_out = false;         // NoNumbers: the texts were left out (欠測を除いて読む), not read as 0
  std::vector<NotedCell> cells;  // at most one per value cell of the series
};

}  // namespace hakohige
