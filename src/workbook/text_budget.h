#pragma once

#include <cstddef>

#include "workbook/workbook_error.h"

namespace hakohige {

// How much text one load may still keep (ReadLimits::max_text_bytes),
// counted where text is kept: the sheet reader for the cells of the window,
// the shared strings for the table. The caller names the cell.
class TextBudget {
 public:
  explicit TextBudget(std::size_t limit) : limit_(limit) {}

  // Whether `bytes` more fit; they are counted when they do.
  bool take(std::size_t bytes) {
    if (bytes > limit_ - used_) return false;
    used_ += bytes;
    return true;
  }
  // The error for the text that did not fit (LimitExceeded).
  WorkbookError exceeded() const {
    return WorkbookError(WorkbookError::Kind::LimitExceeded).detail("文字列の合計が " + byte_size_text(limit_) + " を超えます");
  }

 private:
  std::size_t limit_;
  std::size_t used_ = 0;
};

}  // namespace hakohige
