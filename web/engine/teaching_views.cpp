#include "teaching_views.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/output_text.h"
#include "page_text.h"
#include "svg/svg_picture.h"

namespace hakohige::web {

namespace {

// One of each view, made when first asked for and kept for the run.
TeachingView* view_of(std::string_view id) {
  static std::vector<std::unique_ptr<TeachingView>> views(teaching_views().size());
  const std::span<const ViewDefinition* const> definitions = teaching_views();
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    if (definitions[i]->id != id) continue;
    if (!views[i]) views[i] = make_view(*definitions[i]);
    return views[i].get();
  }
  return nullptr;
}

const char* kind_name(ViewChoice::Kind kind) {
  switch (kind) {
    case ViewChoice::Kind::Switch: return "switch";
    case ViewChoice::Kind::Entry: return "entry";
    case ViewChoice::Kind::Series: return "series";
  }
  return "";
}

const char* item_kind(MenuItem::Kind kind) {
  switch (kind) {
    case MenuItem::Kind::Action: return "action";
    case MenuItem::Kind::Check: return "check";
    case MenuItem::Kind::Radio: return "radio";
    case MenuItem::Kind::Separator: return "separator";
    case MenuItem::Kind::Submenu: return "submenu";
  }
  return "";
}

// {"svg": the figure in its frame, "saved": the figure as a saved SVG with
// the data's title line, "note": what the view tells (Japanese), "tsv" and
// "csv": its table as text to copy and to save (empty for a view without),
// "choices": each setting as its control shows it}. Nothing to show (svg
// empty) before ①.
std::string shown_json(const Form1& form, const TeachingView& view) {
  const ShownView& shown = view.shown();
  const PageTextMeasure measure;
  std::string out;
  {
    JsonObject answer(out);
    answer.string("view", view.definition().id);
    answer.string("svg", framed_picture_svg(shown.picture, measure, "view"));
    answer.string("saved", shown.picture.surface ? pictures_svg({shown.picture}, measure, figure_caption(form, view.definition())) : std::string());
    answer.string("note", shown.note);
    answer.string("tsv", view.list_text(false));
    answer.string("csv", view.list_text(true));
    JsonArray choices(answer.key("choices"));
    for (std::size_t i = 0; i < shown.choices.size(); ++i) {
      const ViewChoice& offered = view.definition().choices[i];
      const ShownChoice& choice = shown.choices[i];
      JsonObject one(choices.next());
      one.string("id", offered.id);
      one.string("kind", kind_name(offered.kind));
      one.boolean("on", choice.on);
      one.string("typed", choice.typed);
      one.string("placeholder", choice.placeholder);
      one.number_or_null("number", choice.number.has_value(), choice.number.value_or(0));
      one.number("series", choice.series);
      JsonArray items(one.key("items"));
      for (const SeriesItem& item : choice.items) {
        JsonObject series(items.next());
        series.number("k", item.column);
        series.string("name", item.name);
      }
    }
  }
  return out;
}

}  // namespace

std::string open_view_json(const Form1& form, std::string_view id, int column) {
  TeachingView* view = view_of(id);
  if (view == nullptr) return "{}";
  view->follow(form.view_data());
  view->choose_series(column);
  view->draw();
  return shown_json(form, *view);
}

std::string choose_in_view_json(const Form1& form, std::string_view id, std::string_view choice,
                                const std::string& value) {
  TeachingView* view = view_of(id);
  if (view == nullptr) return "{}";
  view->follow(form.view_data());
  if (const auto at = view->definition().choice_index(choice)) {
    switch (view->definition().choices[*at].kind) {
      case ViewChoice::Kind::Switch: view->set_switch(choice, value == "1"); break;
      case ViewChoice::Kind::Entry: view->set_entry(choice, value); break;
      case ViewChoice::Kind::Series: view->choose_series(choice, std::atoi(value.c_str())); break;
    }
  }
  view->draw();
  return shown_json(form, *view);
}

void views_json(std::string& out) {
  JsonArray list(out);
  for (const ViewDefinition* view : teaching_views()) {
    JsonObject one(list.next());
    one.string("id", view->id);
    one.string("title", view->title);
    one.string("menuItem", view->menu_item);
    one.boolean("fillsWidth", view->fills_width);
    one.boolean("digits", view->shows_digits);
    {
      JsonArray choices(one.key("choices"));
      for (const ViewChoice& choice : view->choices) {
        JsonObject item(choices.next());
        item.string("id", choice.id);
        item.string("kind", kind_name(choice.kind));
        item.string("caption", choice.caption);
      }
    }
    // The dialog shows 「表示する桁」 among its controls, not as a menu.
    std::vector<MenuItem> buttons;
    for (MenuItem& item : view_menu(Edition::Page, *view, {})) {
      if (item.kind == MenuItem::Kind::Action) buttons.push_back(std::move(item));
    }
    menu_items_json(one.key("buttons"), buttons);
  }
}

void menu_items_json(std::string& out, const std::vector<MenuItem>& items) {
  JsonArray list(out);
  for (const MenuItem& item : items) {
    JsonObject one(list.next());
    one.string("kind", item_kind(item.kind));
    one.string("command", command_id(item.command));
    one.string("caption", item.caption);
    one.boolean("checked", item.checked);
    one.string("argument", item.argument);
    menu_items_json(one.key("items"), item.items);
  }
}

}  // namespace hakohige::web
