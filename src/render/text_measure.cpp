#include "render/text_measure.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "render/fonts.h"
#include "render/twips.h"

namespace hakohige {

namespace {

// Far beyond any surface, and within a font's integer pixel size.
constexpr double kLargestEm = 1e6;

}  // namespace

QFont figure_font_in_twips(double points) {
  // A pixel size in the painter's own units is the one size that no
  // device's DPI rescales: the em stays points × 20 twips everywhere.
  const double em = std::min(points_to_twips(points), kLargestEm);
  QFont font = figure_font(points);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  return font;
}

double FigureTextMeasure::width_twips(std::string_view text, double points) const {
  const QFontMetricsF metrics(figure_font_in_twips(points));
  return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace hakohige
