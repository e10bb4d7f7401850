// The teaching views there are, in the order the menus list them: a new
// view is a line here.
#include <array>
#include <memory>

#include "views/horizontal_view.h"
#include "views/quartile_view.h"
#include "views/statistics_view.h"

namespace hakohige {

namespace {

struct RegisteredView {
  const ViewSpec* spec;
  std::unique_ptr<TeachingView> (*make)();
};

template <typename View>
std::unique_ptr<TeachingView> make() {
  return std::make_unique<View>();
}

const std::array<RegisteredView, 3> kViews = {{
    {&StatisticsView::kSpec, make<StatisticsView>},
    {&HorizontalView::kSpec, make<HorizontalView>},
    {&QuartileView::kSpec, make<QuartileView>},
}};

}  // namespace

std::span<const ViewSpec* const> teaching_views() {
  static const std::array<const ViewSpec*, kViews.size()> specs = [] {
    std::array<const ViewSpec*, kViews.size()> list{};
    for (std::size_t i = 0; i < kViews.size(); ++i) list[i] = kViews[i].spec;
    return list;
  }();
  return specs;
}

const ViewSpec* find_view(std::string_view id) {
  for (const RegisteredView& view : kViews) {
    if (view.spec->id == id) return view.spec;
  }
  return nullptr;
}

std::unique_ptr<TeachingView> make_view(const ViewSpec& spec) {
  for (const RegisteredView& view : kViews) {
    if (view.spec == &spec) return view.make();
  }
  return nullptr;
}

}  // namespace hakohige
