#include "window/failure_message.h"

#include "workbook/failure_text.h"

namespace hakohige {

QString failure_message(const std::exception_ptr& failure) { return QString::fromStdString(failure_text(failure)); }

}  // namespace hakohige
