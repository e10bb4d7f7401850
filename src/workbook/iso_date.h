#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hakohige {

// The serial number that a spreadsheet shows for an ISO 8601 date or time
// ("2024-04-01", "2024-04-01T12:30:00Z", "T06:00:00"), as a cell of type
// d holds it: days since 1899-12-30 counting the 1900 leap-year bug (so
// 1900-01-01 is 1 and 1900-03-01 is 61), or since 1904-01-01 in the 1904
// date system; the time as a fraction of a day. A zone is ignored, as
// spreadsheet programs do. nullopt when the text is no such date.
std::optional<double> iso_date_serial(std::string_view text, bool date1904);

// The same as an OpenDocument spreadsheet counts it (ODF 1.3 Part 3,
// 19.652 table:null-date): days since its null date, which knows no
// 29 February 1900, so that 1900-01-01 is 2 when the null date is
// 1899-12-30, as LibreOffice shows it.
std::optional<double> iso_date_serial_since(std::string_view text, std::int64_t null_date);

// The day of an ISO 8601 date ("1899-12-30") counted from 1970-01-01, for
// a null date; nullopt when the text is no such date.
std::optional<std::int64_t> iso_date_day(std::string_view text);

// 1899-12-30, the null date unless a document names another.
inline constexpr std::int64_t kDefaultNullDate = -25569;

}  // namespace hakohige
