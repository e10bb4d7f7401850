#include "views/teaching_view.h"

#include <algorithm>
#include <utility>

#include "stats/quartiles.h"
#include "stats/value_axis.h"

namespace hakohige {

ViewData view_data(std::shared_ptr<const DataSet> data, std::shared_ptr<const Summaries> summaries,
                   ShownDigits digits) {
  if (!summaries) summaries = std::make_shared<const Summaries>(summarize_present_series(*data));
  const AxisChoice axis = ScaleValueAxis(*summaries);
  return {std::move(data), std::move(summaries), axis, digits};
}

std::optional<std::size_t> ViewDefinition::choice_index(std::string_view choice) const {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].id == choice) return i;
  }
  return std::nullopt;
}

bool ViewDefinition::chooses_series() const {
  for (const ViewChoice& choice : choices) {
    if (choice.kind == ViewChoice::Kind::Series) return true;
  }
  return false;
}

TeachingView::TeachingView(const ViewDefinition& definition)
    : definition_(definition), settings_(definition.choices.size()) {}

void TeachingView::follow(std::optional<ViewData> data) { data_ = std::move(data); }

void TeachingView::set_switch(std::string_view choice, bool on) {
  if (const auto i = definition_.choice_index(choice)) settings_[*i].on = on;
}

void TeachingView::set_entry(std::string_view choice, std::string typed) {
  if (const auto i = definition_.choice_index(choice)) settings_[*i].typed = std::move(typed);
}

void TeachingView::choose_series(int column) {
  for (const ViewChoice& choice : definition_.choices) {
    if (choice.kind == ViewChoice::Kind::Series) return choose_series(choice.id, column);
  }
}

void TeachingView::choose_series(std::string_view choice, int column) {
  if (!data_ || data_->data->column(column) == nullptr) return;
  const auto i = definition_.choice_index(choice);
  if (i && definition_.choices[*i].kind == ViewChoice::Kind::Series) settings_[*i].series = column;
}

const ShownView& TeachingView::draw() {
  shown_ = ShownView{};
  shown_.choices = settings_;
  if (!data_ && !definition_.needs_data) {
    draw_figure(ViewData{}, shown_);
    return shown_;
  }
  if (!data_) {
    shown_.note = "①「データの読み込み」でデータを読み込むと、ここに表示されます。";
    return shown_;
  }
  const DataSet& data = *data_->data;
  for (std::size_t i = 0; i < shown_.choices.size(); ++i) {
    if (definition_.choices[i].kind != ViewChoice::Kind::Series) continue;
    ShownChoice& choice = shown_.choices[i];
    for (const Series& series : data.series) choice.items.push_back({series.column, text_form(series.name)});
    choice.series = series_shown(definition_.choices[i].id, data);
  }
  draw_figure(*data_, shown_);
  return shown_;
}

std::string TeachingView::list_text(bool /*csv*/) const { return {}; }

bool TeachingView::switched_on(std::string_view choice) const {
  const auto i = definition_.choice_index(choice);
  return i && settings_[*i].on;
}

const std::string& TeachingView::typed(std::string_view choice) const {
  static const std::string kNothing;
  const auto i = definition_.choice_index(choice);
  return i ? settings_[*i].typed : kNothing;
}

int TeachingView::series_shown(const DataSet& data) const {
  for (const ViewChoice& choice : definition_.choices) {
    if (choice.kind == ViewChoice::Kind::Series) return series_shown(choice.id, data);
  }
  return data.series.empty() ? -1 : data.series.front().column;
}

int TeachingView::series_shown(std::string_view choice, const DataSet& data) const {
  std::size_t place = 0;  // among the series choices
  for (std::size_t i = 0; i < settings_.size(); ++i) {
    if (definition_.choices[i].kind != ViewChoice::Kind::Series) continue;
    if (definition_.choices[i].id == choice) {
      if (data.column(settings_[i].series) != nullptr) return settings_[i].series;
      if (data.series.empty()) return -1;
      return data.series[std::min(place, data.series.size() - 1)].column;
    }
    ++place;
  }
  return data.series.empty() ? -1 : data.series.front().column;
}

ShownChoice& TeachingView::shown_choice(std::string_view choice) {
  return shown_.choices.at(definition_.choice_index(choice).value());
}

}  // namespace hakohige
