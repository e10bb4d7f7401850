#include "window/figure_caption.h"

#include "figures/summary_table.h"

namespace hakohige {

QString table_text(const Form1& form) {
  if (!form.Picture2.surface.Visible) return {};
  return QString::fromStdString(summary_table_text(form.state));
}

}  // namespace hakohige
