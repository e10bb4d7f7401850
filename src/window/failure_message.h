#pragma once

#include <QString>
#include <exception>

namespace hakohige {

// failure_text() for the window: the one Japanese message for whatever a
// load, an export or a print met on its way.
QString failure_message(const std::exception_ptr& failure);

}  // namespace hakohige
