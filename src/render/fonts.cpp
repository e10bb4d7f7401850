#include "render/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace hakohige {

namespace {

// Proportional gothics first, as the asked-for family is proportional; the
// fixed-pitch ones still beat a fallback without Japanese glyphs.
const QStringList kGothicSubstitutes = {
    QStringLiteral("IPAPGothic"),        QStringLiteral("IPAGothic"),
    QStringLiteral("Noto Sans CJK JP"),  QStringLiteral("Source Han Sans JP"),
    QStringLiteral("VL PGothic"),        QStringLiteral("VL Gothic"),
    QStringLiteral("TakaoPGothic"),      QStringLiteral("TakaoGothic"),
    QStringLiteral("Droid Sans Japanese"),
};

}  // namespace

void install_figure_font() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  const QStringList families = QFontDatabase::families();
  if (families.contains(kFigureFontFamily)) return;
  QStringList present;
  for (const QString& family : kGothicSubstitutes) {
    if (families.contains(family)) present << family;
  }
  QFont::insertSubstitutions(kFigureFontFamily, present);
}

QFont figure_font(double points) {
  install_figure_font();
  QFont font(kFigureFontFamily);
  if (points > 0) font.setPointSizeF(points);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace hakohige
