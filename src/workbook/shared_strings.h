#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "workbook/archive.h"
#include "workbook/read_limits.h"

namespace hakohige {

// The shared-strings table of one open workbook, parsed lazily: only as far
// as the largest index asked for so far, and never twice. A big table of
// which a sheet uses the first entries costs only those entries.
class SharedStrings {
 public:
  // `part` empty: the workbook has no table.
  SharedStrings(Archive& archive, std::string part, const ReadLimits& limits);
  ~SharedStrings();
  SharedStrings(const SharedStrings&) = delete;
  SharedStrings& operator=(const SharedStrings&) = delete;

  // The string at `index` (rich-text runs joined, phonetic runs left out,
  // _xHHHH_ decoded), or nullptr when the table has no such entry. Valid
  // until the next call. Throws WorkbookError naming the part.
  const std::string* at(std::size_t index);

  const std::string& part() const { return part_; }

 private:
  struct Reader;

  Archive& archive_;
  std::string part_;
  const ReadLimits& limits_;
  std::vector<std::string> strings_;
  std::unique_ptr<Reader> reader_;
  std::exception_ptr failure_;  // what stopped the parse, for later calls
  bool started_ = false;
};

}  // namespace hakohige
