#include "workbook/failure_text.h"

#include <new>

#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// What a library says, on one line: runs of blanks and control characters
// as one space, none at either end.
std::string simplified(const char* text) {
  std::string out;
  bool blank = false;
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c == 0x7F) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += *p;
  }
  return out;
}

}  // namespace

std::string failure_text(const std::exception_ptr& failure) {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const WorkbookError& error) {
    return japanese_message(error);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryText;
  } catch (const std::exception& error) {
    // What the library says is for a bug report.
    return "思いがけないエラーのため、続けられませんでした（" + simplified(error.what()) + "）。もう一度試してください。";
  } catch (...) {
  }
  return "思いがけないエラーのため、続けられませんでした。もう一度試してください。";
}

}  // namespace hakohige
