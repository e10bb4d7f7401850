#pragma once

#include <memory>
#include <string>

#include "workbook/book.h"
#include "workbook/read_limits.h"

namespace hakohige {

// The title, and the sheet name in notes, of pasted data.
inline constexpr const char* kPastedTitle = "貼り付けたデータ";

// What the clipboard offers of a copied block of cells, UTF-8; either may
// be empty.
struct PastedText {
  std::string html;   // text/html: a spreadsheet's or a web page's table
  std::string plain;  // text/plain: tab-separated, one line a row
};

// The block as the cells of a data sheet: A1 「貼り付けたデータ」, the
// block's first row the names B1 to M1 when it is not all numbers (else
// 系列1, 系列2, … for the columns that hold values), its columns the series
// from row 2 down. The first table of the HTML when it has one, else the
// plain text (quoted fields as a spreadsheet writes them). Columns past
// the 12th and values past the 500th are left out, each with a note; a
// cell is named by its row and column in the block. Throws WorkbookError:
// NothingPasted, LimitExceeded, BadCell.
std::unique_ptr<SheetCells> pasted_sheet(const PastedText& pasted, const ReadLimits& limits = {});

}  // namespace hakohige
