#pragma once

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

}  // namespace hakohige
