#pragma once

#include <QString>

#include "form/form.h"

namespace hakohige {

// The summary table as tab-separated text, empty before ②. (The caption of
// a picture, figure_caption, is the form's.)
QString table_text(const Form1& form);

}  // namespace hakohige
