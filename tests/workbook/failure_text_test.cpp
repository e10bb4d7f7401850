// The one message for whatever a load, an export or a print met, as the
// window, the command line and the page show it.
#include "workbook/failure_text.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

TEST(FailureText, OneMessageForEachKindOfFailure) {
  const WorkbookError missing = WorkbookError(WorkbookError::Kind::OutOfMemory).file("成績.xlsx");
  const struct {
    std::exception_ptr failure;
    std::string text;
  } cases[] = {
      {std::make_exception_ptr(missing), japanese_message(missing)},
      {std::make_exception_ptr(std::bad_alloc()),
       "メモリが足りないため、続けられませんでした。ほかのアプリケーションを閉じてから、もう一度試してください。"},
      // What the library says stays on one line.
      {std::make_exception_ptr(std::length_error("  basic_string::\n\t_M_create ")),
       "思いがけないエラーのため、続けられませんでした（basic_string:: _M_create）。もう一度試してください。"},
      {std::make_exception_ptr(42), "思いがけないエラーのため、続けられませんでした。もう一度試してください。"},
      {nullptr, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(failure_text(c.failure), c.text);
  EXPECT_EQ(failure_text(std::make_exception_ptr(std::bad_alloc())), kOutOfMemoryText);
}

}  // namespace
}  // namespace hakohige
