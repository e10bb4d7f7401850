// The teaching views there are, in the order the menus list them: a new
// view is a line here.
#include <array>
#include <memory>

#include "views/coin_view.h"
#include "views/correlation_views.h"
#include "views/frequency_view.h"
#include "views/horizontal_view.h"
#include "views/methods_view.h"
#include "views/quartile_view.h"
#include "views/scatter_view.h"
#include "views/statistics_view.h"

namespace hakohige {

namespace {

struct RegisteredView {
  const ViewDefinition* definition;
  std::unique_ptr<TeachingView> (*make)();
};

template <typename View>
std::unique_ptr<TeachingView> make() {
  return std::make_unique<View>();
}

const std::array<RegisteredView, 9> kViews = {{
    {&StatisticsView::kDefinition, make<StatisticsView>},
    {&HorizontalView::kDefinition, make<HorizontalView>},
    {&QuartileView::kDefinition, make<QuartileView>},
    {&FrequencyView::kDefinition, make<FrequencyView>},
    {&MethodsView::kDefinition, make<MethodsView>},
    {&ScatterView::kDefinition, make<ScatterView>},
    {&CorrelationStepsView::kDefinition, make<CorrelationStepsView>},
    {&CorrelationListView::kDefinition, make<CorrelationListView>},
    {&CoinView::kDefinition, make<CoinView>},
}};

}  // namespace

std::span<const ViewDefinition* const> teaching_views() {
  static const std::array<const ViewDefinition*, kViews.size()> definitions = [] {
    std::array<const ViewDefinition*, kViews.size()> list{};
    for (std::size_t i = 0; i < kViews.size(); ++i) list[i] = kViews[i].definition;
    return list;
  }();
  return definitions;
}

const ViewDefinition* find_view(std::string_view id) {
  for (const RegisteredView& view : kViews) {
    if (view.definition->id == id) return view.definition;
  }
  return nullptr;
}

std::unique_ptr<TeachingView> make_view(const ViewDefinition& definition) {
  for (const RegisteredView& view : kViews) {
    if (view.definition == &definition) return view.make();
  }
  return nullptr;
}

}  // namespace hakohige
