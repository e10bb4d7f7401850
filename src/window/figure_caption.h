#pragma once

#include <QString>

#include "form/form.h"
#include "render/picture_export.h"

namespace hakohige {

// What a saved, copied or printed picture tells of the data on show: its
// title (A1) and the sheet it was read from.
FigureCaption figure_caption(const Form1& form);

// The summary table as tab-separated text, empty before ②.
QString table_text(const Form1& form);

}  // namespace hakohige
