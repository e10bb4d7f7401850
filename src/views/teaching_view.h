#pragma once

// The teaching views as every front end shows them: which views there are,
// the settings each offers, and what each draws from the data on show. The
// window, the page's engine and the command line make a view, hand it the
// data and the user's settings, and show what it drew; none of them draws
// a view or reads a setting by rules of its own. A new view is one file
// (with its figure) and a line in view_registry.cpp.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/picture_view.h"
#include "core/data_set.h"
#include "stats/shown_digits.h"
#include "stats/summary.h"

namespace hakohige {

// What the views are drawn from: the data on show from ① on, summarised as
// ② summarises it, the axis that ③ would choose, and how the numbers show.
struct ViewData {
  std::shared_ptr<const DataSet> data;
  std::shared_ptr<const Summaries> summaries;
  AxisChoice axis;
  ShownDigits digits;
};

// The views' data of a data set: its summaries where they are at hand
// (those ② made of it), else made here.
ViewData view_data(std::shared_ptr<const DataSet> data, std::shared_ptr<const Summaries> summaries,
                   ShownDigits digits);

// One setting of a view, its control standing where the definition puts it.
struct ViewChoice {
  enum class Kind { Switch, Entry, Series };
  std::string_view id;       // "class-width": the page's control is view-class-width
  Kind kind;
  std::string_view caption;  // 「階級の幅」
  bool starts_row = false;   // its control begins a new row of the window's controls
};

// A teaching view as the menus, the windows and the command line offer it.
struct ViewDefinition {
  std::string_view id;         // "horizontal": the value of --view
  std::string_view title;      // 「横向きの箱ひげ図」: its window's title and its saved figure's name
  std::string_view menu_item;  // 「横向きの箱ひげ図…」
  std::string_view shortcut;   // "Ctrl+Shift+H", in the desktop's portable form of keys
  bool fills_width = false;    // a tall figure, as wide as its window and scrolled; else shown whole
  bool shows_digits = false;   // 「表示する桁」 rounds its numbers
  bool lists_text = false;     // its table copies as tab-separated text and saves as CSV
  std::span<const ViewChoice> choices;
  bool needs_data = true;      // false: drawn from its settings alone, before any data

  // The place of that choice among the choices, if it has one.
  std::optional<std::size_t> choice_index(std::string_view choice) const;
  // Whether one of its choices is a series, which a view asked for over a
  // column shows.
  bool chooses_series() const;
};

// A series that a series choice offers.
struct SeriesItem {
  int column = 0;
  std::string name;
};

// A setting as its control shows it.
struct ShownChoice {
  bool on = false;                // a switch
  std::string typed;              // an entry, as typed
  std::string placeholder;        // an entry's default, shown while it is empty
  std::optional<double> number;   // what an entry reads as; none for its default or a text refused
  int series = -1;                // a series choice: the column shown, -1 for none
  std::vector<SeriesItem> items;  // a series choice: the series of the data
};

// What a view shows after its last draw.
struct ShownView {
  PictureView picture;               // no surface: no figure
  std::string note;                  // Japanese: no data yet, no series, what is wrong with a setting
  std::vector<ShownChoice> choices;  // in the order of the definition's choices
};

// One view, kept for the run by its window or page: its settings stay
// across data and its figure lives as long as it does.
class TeachingView {
 public:
  explicit TeachingView(const ViewDefinition& definition);
  virtual ~TeachingView() = default;
  TeachingView(const TeachingView&) = delete;
  TeachingView& operator=(const TeachingView&) = delete;

  const ViewDefinition& definition() const { return definition_; }

  // The data to draw from from now on; none before ①.
  void follow(std::optional<ViewData> data);
  const std::optional<ViewData>& data() const { return data_; }

  // The user's settings, kept for the run; the next draw() takes them.
  void set_switch(std::string_view choice, bool on);
  void set_entry(std::string_view choice, std::string typed);
  // The series of that column where the data has one; otherwise the one
  // chosen before stays chosen. A view shows the series chosen when the
  // data has it, else its first (its second for a second series choice,
  // and so on). Without a choice named, the first series choice.
  void choose_series(int column);
  void choose_series(std::string_view choice, int column);

  // Draws the figure of the data with the settings as they are.
  const ShownView& draw();
  const ShownView& shown() const { return shown_; }

  // A view that lists_text: its table as drawn last, tab-separated for the
  // clipboard or as a CSV file; empty before a draw with data.
  virtual std::string list_text(bool csv) const;

 protected:
  bool switched_on(std::string_view choice) const;
  const std::string& typed(std::string_view choice) const;
  // The column the series choice shows of this data: the one chosen if the
  // data has it, else the first; -1 for a data set without series.
  int series_shown(const DataSet& data) const;
  int series_shown(std::string_view choice, const DataSet& data) const;
  ShownChoice& shown_choice(std::string_view choice);

  // Draws the figure from the data and fills in what the picture and the
  // note show; the choices' switches and texts are filled in already. A
  // view that needs no data gets an empty ViewData while there is none.
  virtual void draw_figure(const ViewData& data, ShownView& shown) = 0;

 private:
  const ViewDefinition& definition_;
  std::optional<ViewData> data_;
  std::vector<ShownChoice> settings_;  // switches, texts and the series chosen
  ShownView shown_;
};

// The teaching views, in the order the menus list them.
std::span<const ViewDefinition* const> teaching_views();
// The view of that id; null for none.
const ViewDefinition* find_view(std::string_view id);
// A new view of that definition, one of teaching_views().
std::unique_ptr<TeachingView> make_view(const ViewDefinition& definition);

}  // namespace hakohige
