#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/data_set.h"
#include "workbook/book.h"
#include "workbook/read_limits.h"

namespace hakohige {

// The data on show carried in a page address's fragment (#d=…), which a
// browser never sends to a server: the title, the unit, the sheet's name
// and each series' name and cells as read, kinds and all (a number stays
// the number it was, a text 「欠席」 stays that text, a blank stays blank).
//
//   d=1.<base64url of the raw deflate of the text form>
//
// The leading 1 is the form's version, so that a later form can still read
// links made today. The text form is one line a row, fields split by tabs:
//   title, unit, sheet, and "s" when read with 欠測を除いて読む
//   one line a series: its column (B to M), its name, its cells from row 2
// A cell is "" (blank), a number in its shortest writing that reads back
// ("9.3", "-1e-07"), or a kind mark and its text: ' a text, ! an error
// code, =TRUE or =FALSE; a text's backslash, tab and line breaks are
// escaped as \\, \t, \n and \r.

inline constexpr std::string_view kShareVersion = "1";

// Longest link read, in characters; a link anyone could type or scan is far
// shorter, and one this long is no link of ours.
inline constexpr std::size_t kMaxShareLinkChars = 1u << 20;
// The text form inflated at most.
inline constexpr std::size_t kMaxShareTextBytes = 8u << 20;

// "d=1.…", what follows '#'. skip_missing says how the data was read, so
// that the series' blanks, where values were left out, read the same.
std::string share_fragment(const DataSet& data, bool skip_missing);

// The fragment of a text form as given, whatever it holds (the fuzz
// target's way past the deflate to the reading of the form).
std::string share_fragment_of_text(std::string_view text_form);

// The page's address without any fragment it has, then '#' and the fragment.
std::string share_link(std::string_view page_url, const DataSet& data, bool skip_missing);

// What a link carries: its cells as a sheet holds them, and how they were
// read.
struct SharedSheet {
  std::unique_ptr<SheetCells> cells;
  bool skip_missing = false;
};

// Whether the text is a link (or only its fragment) that carries data:
// a #d= in its fragment.
bool carries_share_data(std::string_view link);

// Reads a whole link ("https://…/#d=1.…"), its fragment or the fragment's
// "d=…" alone; blanks and line breaks within are skipped, as a link copied
// from a mail may have them. Throws WorkbookError (BrokenLink, LimitExceeded
// with the text limits of `limits`) naming what is wrong.
SharedSheet read_share_link(std::string_view link, const ReadLimits& limits = {});

}  // namespace hakohige
