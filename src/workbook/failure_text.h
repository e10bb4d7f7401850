#pragma once

#include <exception>
#include <string>

namespace hakohige {

// The one Japanese message for whatever a load, an export or a print met on
// its way, as the window, the command line and the page show it: a workbook
// fault as japanese_message() words it, running out of memory, or anything
// else. One line; it says what to do next. Empty for no failure.
std::string failure_text(const std::exception_ptr& failure);

// The message for running out of memory, for where there is none left to
// write a message into.
inline constexpr const char* kOutOfMemoryText =
    "メモリが足りないため、続けられませんでした。ほかのアプリケーションを閉じてから、もう一度試してください。";

}  // namespace hakohige
