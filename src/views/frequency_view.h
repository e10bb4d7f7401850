#pragma once

#include <optional>
#include <string>

#include "figures/frequency_figure.h"
#include "stats/frequency_table.h"
#include "views/teaching_view.h"

namespace hakohige {

// The frequency tables of every series of the data, on the classes the
// histogram has for the class entries as typed (an entry left empty: its
// default), or why there are none: a class entry that cannot be read, or
// classes that cannot be made, in Japanese, saying what to type.
struct FrequencyTables {
  std::optional<HistogramClasses> classes;
  std::vector<FrequencyTable> tables;  // in the data set's order
  std::string legend;                  // how the classes were made
  std::string problem;
  bool no_values = false;  // the problem is that no series has values, not what was typed
};
FrequencyTables frequency_tables(const ViewData& data, std::string_view class_width, std::string_view class_start);

// 「度数分布表」: the table of the series chosen on the histogram's classes,
// its 最頻値 and its mean beside the data's; also as tab-separated text and
// CSV, every series one after the other.
class FrequencyView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  FrequencyView();
  std::string list_text(bool csv) const override;
  const FrequencyPicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  FrequencyPicture picture_;
  FrequencyTables tables_;
};

}  // namespace hakohige
