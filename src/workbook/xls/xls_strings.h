#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "core/cell_value.h"
#include "workbook/xls/biff_records.h"
#include "workbook/read_limits.h"
#include "workbook/text_budget.h"

namespace hakohige {

// The strings of BIFF8 records, as UTF-8 (MS-XLS 2.5.294 XLUnicodeString
// and its kin): a character count, a flags byte whose lowest bit says
// whether the characters take two bytes (UTF-16LE) or one (the low byte of
// the code point), then the characters.

// A ShortXLUnicodeString (count in a byte) at `at`, as a sheet name is.
std::optional<std::string> short_string(const BiffData& data, std::size_t at);

// An XLUnicodeString (count in two bytes) at `at`, within one record.
std::optional<std::string> unicode_string(const BiffData& data, std::size_t at);

// The string of a STRING record, which goes on in CONTINUE records when it
// is long; each of them restarts with a flags byte. Throws WorkbookError.
std::string string_record(const BiffRecord& first, BiffRecords& more);

// The strings of the shared string table (SST, then CONTINUE records) at
// the indices wanted; strings between are passed over without being kept.
// What is kept counts against `budget`. Throws WorkbookError (DamagedPart,
// LimitExceeded).
std::unordered_map<std::uint32_t, SharedText> shared_strings(const BiffRecord& sst, BiffRecords& more,
                                                             const std::set<std::uint32_t>& wanted,
                                                             const ReadLimits& limits, TextBudget& budget);

}  // namespace hakohige
