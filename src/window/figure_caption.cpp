#include "window/figure_caption.h"

#include "figures/summary_table.h"

namespace hakohige {

FigureCaption figure_caption(const Form1& form) {
  const std::string& sheet = form.LoadReport.sheet.empty() ? form.state.SheetName : form.LoadReport.sheet;
  return {QString::fromStdString(text_form(form.state.DataTitle)), QString::fromStdString(sheet)};
}

QString table_text(const Form1& form) {
  if (!form.Picture2.surface.Visible) return {};
  return QString::fromStdString(summary_table_text(form.state));
}

}  // namespace hakohige
