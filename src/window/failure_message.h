#pragma once

#include <QString>
#include <exception>

namespace hakohige {

// The one Japanese message for whatever a load, an export or a print met on
// its way: a workbook fault as japanese_message() words it, running out of
// memory, or anything else. One line; it says what to do next.
QString failure_message(const std::exception_ptr& failure);

}  // namespace hakohige
