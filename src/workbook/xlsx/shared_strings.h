#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/cell_value.h"
#include "workbook/package/archive.h"
#include "workbook/cell_reference.h"
#include "workbook/read_limits.h"
#include "workbook/text_budget.h"

namespace hakohige {

// The shared-strings table of one open workbook, parsed lazily: only as far
// as the largest index asked for so far, and never twice. A big table of
// which a sheet uses the first entries costs only those entries. The table
// is kept packed; each entry a cell asks for becomes one SharedText that
// every cell using it shares.
class SharedStrings {
 public:
  // `part` empty: the workbook has no table. What the table keeps is
  // counted against `budget`.
  SharedStrings(Archive& archive, std::string part, const ReadLimits& limits, TextBudget& budget);
  ~SharedStrings();
  SharedStrings(const SharedStrings&) = delete;
  SharedStrings& operator=(const SharedStrings&) = delete;

  // The string at `index` (rich-text runs joined, phonetic runs left out,
  // _xHHHH_ decoded), or nullptr when the table has no such entry. Stays
  // valid as long as the table. Throws WorkbookError naming the part, or
  // LimitExceeded naming the cell `asking` for an index beyond the limit of
  // entries or text beyond the budget.
  const SharedText* at(std::size_t index, CellPosition asking = {});

  const std::string& part() const { return part_; }

  // Where each entry lies in the packed text.
  struct Entry {
    std::uint32_t block;
    std::uint32_t offset;
    std::uint32_t size;
  };
  // The decoded strings, packed into blocks that never move once written.
  struct Packed {
    std::vector<std::string> blocks;
    std::vector<Entry> entries;
    std::size_t bytes = 0;  // of all entries
    std::string_view operator[](std::size_t i) const {
      const Entry& e = entries[i];
      return std::string_view(blocks[e.block]).substr(e.offset, e.size);
    }
  };

 private:
  struct Reader;

  Archive& archive_;
  std::string part_;
  const ReadLimits& limits_;
  TextBudget& budget_;
  Packed packed_;
  std::size_t counted_bytes_ = 0;  // of packed_, taken from the budget
  std::unordered_map<std::size_t, SharedText> handed_out_;
  std::unique_ptr<Reader> reader_;
  std::exception_ptr failure_;  // what stopped the parse, for later calls
  bool started_ = false;
};

}  // namespace hakohige
