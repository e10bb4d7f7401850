#include "window/failure_message.h"

#include <new>

#include "workbook/workbook_error.h"

namespace hakohige {

QString failure_message(const std::exception_ptr& failure) {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const WorkbookError& error) {
    return QString::fromStdString(japanese_message(error));
  } catch (const std::bad_alloc&) {
    return QStringLiteral("メモリが足りないため、続けられませんでした。ほかのアプリケーションを閉じてから、もう一度試してください。");
  } catch (const std::exception& error) {
    // What the library says is for a bug report; it stays on one line.
    const QString what = QString::fromLocal8Bit(error.what()).simplified();
    return QStringLiteral("思いがけないエラーのため、続けられませんでした（%1）。もう一度試してください。").arg(what);
  } catch (...) {
  }
  return QStringLiteral("思いがけないエラーのため、続けられませんでした。もう一度試してください。");
}

}  // namespace hakohige
