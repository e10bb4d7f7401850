#include "figures/figure_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/data_set.h"

namespace hakohige {

namespace {

constexpr std::size_t kLongName = 3;
constexpr float kLongNameShrink = 2;

}  // namespace

ColumnGrid form_columns(double scale_width) {
  ColumnGrid grid;
  grid.width = column_width(scale_width);
  for (int k = 0; k < kSeriesSlots; ++k) grid.place[static_cast<std::size_t>(k)] = k;
  return grid;
}

ColumnGrid compact_columns(double first_left, double right, std::span<const int> present) {
  ColumnGrid grid;
  grid.first_left = first_left;
  grid.count = std::max<int>(1, static_cast<int>(present.size()));
  grid.width = std::max(0.0, right - first_left) / grid.count;
  grid.place.fill(-1);
  int i = 0;
  for (const int k : present) {
    if (k >= 0 && k < kSeriesSlots) grid.place[static_cast<std::size_t>(k)] = i;
    ++i;
  }
  return grid;
}

int column_at(double x_twips, double scale_width) {
  if (!(scale_width > 0) || !std::isfinite(scale_width)) return -1;
  const double column = std::floor((x_twips - kFirstColumnLeft) / column_width(scale_width));
  if (!(column >= 0 && column < kSeriesSlots)) return -1;
  return static_cast<int>(column);
}

float series_name_font_size(const CellValue& name, float font_size) {
  return text_length(name) > kLongName ? font_size - kLongNameShrink : font_size;
}

void print_series_name(Surface& surface, const CellValue& name) {
  const float saved_size = surface.FontSize;
  surface.FontSize = series_name_font_size(name, saved_size);
  surface.Print(name);
  surface.FontSize = saved_size;
}

std::string unit_text(const CellValue& unit) {
  // No unit (a paste has none) shows nothing, not 「()」.
  if (is_empty_text(unit)) return {};
  std::string text = "(";
  text += text_form(unit);
  text += ')';
  return text;
}

}  // namespace hakohige
