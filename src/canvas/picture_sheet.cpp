#include "canvas/picture_sheet.h"

#include <algorithm>
#include <cmath>

namespace hakohige {

PixelRect inner_twips(double outer_width, double outer_height, double logical_dpi) {
  const auto inner = [&](double twips) {
    const double pixels = std::lround(twips_to_pixels(twips, logical_dpi)) - 2.0 * kFramePixels;
    return pixels_to_twips(std::max(0.0, pixels), logical_dpi);
  };
  return {0, 0, inner(outer_width), inner(outer_height)};
}

PixelRect framed_pixels(const Surface& surface, double logical_dpi) {
  return {0, 0, std::round(twips_to_pixels(surface.ScaleWidth(), logical_dpi)) + 2 * kFramePixels,
          std::round(twips_to_pixels(surface.ScaleHeight(), logical_dpi)) + 2 * kFramePixels};
}

std::string document_title(const FigureCaption& caption) {
  if (caption.title.empty()) return "四分位数と箱ひげ図";
  if (caption.sheet.empty()) return caption.title;
  return caption.title + "（" + caption.sheet + "）";
}

PictureSheet lay_out_pictures(const std::vector<PictureView>& views, const FigureCaption& caption) {
  const double margin = std::round(twips_to_pixels(kPictureMarginTwips));
  const double gap = std::round(twips_to_pixels(kPictureGapTwips));
  const double title_height =
      caption.title.empty() ? 0 : std::round(twips_to_pixels(points_to_twips(kTitleLinePoints) + kTitleLineGapTwips));
  PictureSheet sheet;
  double top = margin + title_height;
  for (const PictureView& view : views) {
    if (!view.surface || !view.surface->Visible) continue;
    PixelRect outer = framed_pixels(*view.surface);
    outer.Left = margin;
    outer.Top = top;
    sheet.pictures.push_back({&view, outer});
    sheet.Width = std::max(sheet.Width, outer.Width + 2 * margin);
    top += outer.Height + gap;
  }
  if (sheet.pictures.empty()) return sheet;
  sheet.Height = top - gap + margin;
  if (title_height > 0) sheet.title = {margin, margin, sheet.Width - 2 * margin, title_height};
  return sheet;
}

}  // namespace hakohige
