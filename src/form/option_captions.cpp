#include "form/option_captions.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "canvas/picture_sheet.h"

namespace hakohige {

namespace {

constexpr std::size_t kColumns = 3;  // Option1(0) to (2) above (3) to (5)
// The free space the buttons may take: from the first one's left edge to a
// gap short of the table, and the gap the form leaves between them.
constexpr double kGapTwips = 105;
constexpr double kTableGapTwips = 120;

const ControlLayout& option_layout(std::size_t i) {
  static const ControlLayout* first = &form_control("Option1(0)");
  return first[i];
}

double room_left() { return option_layout(0).Place.Left; }
double room_right() { return kPicture2Place.Left - kTableGapTwips; }

// What a caption takes on the screen, indicator and gaps included, in twips
// of the form.
double needed_twips(const TextMeasure& measure, std::string_view text, double font_pixels, double zoom,
                    double indicator_pixels) {
  const double pixels = measure.width_twips(text, font_pixels * 0.75) / pixels_to_twips(1) + indicator_pixels;
  return pixels_to_twips(pixels) / zoom;
}

// The columns a gap apart from the room's left, each as wide as the
// widest caption it holds needs, and at least `least`: all alike where
// they fit so, else each its own. False where even that passes the room.
bool place_in_columns(std::array<OptionCaption, kSheetNames.size()>& captions, const std::array<double, 6>& needs,
                      double least, bool past_the_room = false) {
  std::array<double, kColumns> widths;
  widths.fill(least);
  for (std::size_t i = 0; i < needs.size(); ++i) widths[i % kColumns] = std::max(widths[i % kColumns], needs[i]);
  const double widest = *std::max_element(widths.begin(), widths.end());
  const double room = room_right() - room_left() - (kColumns - 1) * kGapTwips;
  if (kColumns * widest <= room) widths.fill(widest);
  if (!past_the_room && std::accumulate(widths.begin(), widths.end(), 0.0) > room) return false;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const std::size_t column = i % kColumns;
    double left = room_left();
    for (std::size_t c = 0; c < column; ++c) left += widths[c] + kGapTwips;
    captions[i].Place.Left = left;
    captions[i].Place.Width = widths[column];
  }
  return true;
}

}  // namespace

OptionRoom option_room() { return {room_left(), room_right(), kGapTwips}; }

std::string distinguishing_part(std::size_t index) {
  const std::string_view caption = kSheetNames.at(index);
  std::size_t common = caption.size();
  bool shared = false;
  for (std::size_t j = 0; j < kSheetNames.size(); ++j) {
    const std::string_view other = kSheetNames[j];
    if (j == index) continue;
    std::size_t n = 0;
    while (n < caption.size() && n < other.size() && caption[n] == other[n]) ++n;
    // Whole characters only: back to the start of the one that differs.
    while (n > 0 && n < caption.size() && (static_cast<unsigned char>(caption[n]) & 0xC0) == 0x80) --n;
    if (n == 0) continue;
    shared = true;
    common = std::min(common, n);
  }
  if (!shared || common >= caption.size()) return std::string(caption);
  return std::string(caption.substr(common));
}

std::array<OptionCaption, kSheetNames.size()> fit_option_captions(const TextMeasure& measure, double zoom,
                                                                  double indicator_pixels) {
  std::array<OptionCaption, kSheetNames.size()> captions;
  const double natural = points_to_twips(control_font_points(option_layout(0))) / pixels_to_twips(1) * zoom;
  const double font = std::max(natural, kLegibleCaptionPixels);
  std::array<double, 6> needs{};
  bool fit = true;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    captions[i] = {kSheetNames[i], font, option_layout(i).Place};
    needs[i] = needed_twips(measure, kSheetNames[i], font, zoom, indicator_pixels);
    fit = fit && needs[i] <= captions[i].Place.Width;
  }
  const double form_width = option_layout(0).Place.Width;
  if (fit || place_in_columns(captions, needs, form_width)) return captions;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    captions[i].Text = distinguishing_part(i);
    needs[i] = needed_twips(measure, captions[i].Text, font, zoom, indicator_pixels);
  }
  // Short captions keep the form's width where they can, else take only
  // what they need; at the very smallest zoom even past the room, as
  // overlapping the table's frame is better than a cut caption.
  if (!place_in_columns(captions, needs, form_width) && !place_in_columns(captions, needs, 0)) {
    place_in_columns(captions, needs, 0, true);
  }
  return captions;
}

}  // namespace hakohige
