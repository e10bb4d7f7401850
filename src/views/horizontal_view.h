#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures/horizontal_plot.h"
#include "stats/histogram.h"
#include "views/teaching_view.h"

namespace hakohige {

// What the horizontal box plot adds to its boxes, each off until chosen.
struct HorizontalExtras {
  bool histogram = false;                            // a histogram above each box
  std::optional<double> class_width = std::nullopt;  // default: the axis step
  std::optional<double> class_start = std::nullopt;  // first class' lower end; default: the axis bottom
  bool dots = false;                                 // a dot plot above each box
  bool outliers = false;  // outliers as circles; whiskers end at the last value that is none
  bool mean = false;      // a plus sign at the mean
  bool cumulative = false;  // the histogram's 累積相対度数 polygon
};

// Draws every series of the data as a horizontal box plot with the
// extras. Where the histogram's classes cannot be made, the figure has
// none, and the text returned says why, in Japanese, saying what to do;
// it is empty otherwise.
std::string draw_horizontal_view(const ViewData& data, const HorizontalExtras& extras, HorizontalPicture& picture);

// The histogram's classes over the values of all series, as the extras
// ask for them: what every view of classes (the histogram, the frequency
// table) counts in. None where they cannot be made; histogram_problem()
// then says why, or nothing where no series has values.
std::optional<HistogramClasses> asked_classes(const ViewData& data, const HorizontalExtras& extras);
std::string histogram_problem(const ViewData& data, const HorizontalExtras& extras);

// The two class entries of the histogram, as a window asks for them.
enum class ClassEntry { Width, Start };

// What is wrong with the text typed into a class entry, and what to type.
std::string class_entry_problem(ClassEntry entry, std::string_view typed);

// The classes as typed into the two entries, read by typed_number(): an
// entry left empty asks for its default, a width is a number above 0, a
// start any number. Where an entry is neither, the problem says so (the
// width's first) and both numbers are none.
struct ClassEntries {
  std::optional<double> width, start;
  std::string problem;
};
ClassEntries read_class_entries(std::string_view width, std::string_view start);

// 「横向きの箱ひげ図」: every series on one horizontal axis, with the
// histogram, the dot plot, the outliers and the mean as switches, and the
// histogram's classes as typed. Classes typed that cannot be read keep
// those taken before, and the note says what to type.
class HorizontalView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  HorizontalView();
  // The extras drawn with last.
  const HorizontalExtras& extras() const { return extras_; }
  const HorizontalPicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  HorizontalExtras extras_;
  HorizontalPicture picture_;
};

}  // namespace hakohige
