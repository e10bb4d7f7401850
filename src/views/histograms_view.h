#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/horizontal_plot.h"
#include "views/teaching_view.h"

namespace hakohige {

// The order 0 to count - 1 shuffled by that seed, the same on every
// platform: Fisher–Yates on the standard's mt19937, which every library
// defines alike (std::shuffle is not), and never the order as it was for
// two or more.
std::vector<std::size_t> shuffled_order(std::size_t count, std::uint32_t seed);

// The labels of shuffled histograms: ア, イ, ウ, … (twelve at most).
std::string matching_label(std::size_t i);

// 「ヒストグラムだけ」: every series' histogram on one round axis, for the
// matching task: shuffled by a seed typed and then labelled ア, イ, ウ …,
// the box plots below in the data set's order where asked for. Classes
// and relative frequencies as in the horizontal view.
class HistogramsView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  HistogramsView();
  const HorizontalPicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  HorizontalPicture picture_;
  std::optional<double> width_, start_;  // the classes last read
  std::optional<int> seed_;              // the seed last read; none: in the data set's order
};

}  // namespace hakohige
