#pragma once

#include <QFont>
#include <QString>

namespace hakohige {

// The family the form asks for on every figure and most controls.
inline const QString kFigureFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

// Makes the figure family resolve to an installed Japanese gothic when it is
// missing, so that no Japanese text shows as boxes. Needs the application
// object; safe to call more than once, and figure_font() calls it itself.
void install_figure_font();

// The figure font at a size in points, for controls. The painter sizes text
// in twips itself, from the same family.
QFont figure_font(double points);

}  // namespace hakohige
