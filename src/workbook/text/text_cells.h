#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbook/book.h"

namespace hakohige {

// A field's value as a spreadsheet types it on opening a text: empty when
// empty, a number when it is wholly one in the C locale (blanks around it
// allowed: " -12.5", "1e3"), else a text ("1,500", "８５", "12 cm").
CellValue text_cell_value(const SharedText& text);

// The cells of a sheet made of texts, UTF-8, typed on demand.
class TextCells : public SheetCells {
 public:
  TextCells(std::string sheet, int rows, int columns);

  void put(int row, int column, std::string text);

  const std::string& sheet() const override { return sheet_; }
  CellValue value(int row, int column) override;
  bool sole_sheet() const override { return true; }

 private:
  std::string sheet_;
  int rows_;
  int columns_;
  std::vector<SharedText> texts_;  // rows × columns; a value that is text shares it
};

}  // namespace hakohige
