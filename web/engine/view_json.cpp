#include "view_json.h"

#include <utility>

#include "core/cell_value.h"
#include "core/output_text.h"
#include "form/caption_colours.h"
#include "form/option_captions.h"
#include "stats/shown_digits.h"
#include "stats/statistics_text.h"
#include "svg/svg_document.h"
#include "canvas/text_fit.h"
#include "page_text.h"
#include "svg/svg_picture.h"
#include "teaching_views.h"

namespace hakohige::web {

namespace {

const char* state_name(WindowState state) {
  switch (state) {
    case WindowState::Fresh: return "Fresh";
    case WindowState::Loaded: return "Loaded";
    case WindowState::Summarised: return "Summarised";
    case WindowState::Plotted: return "Plotted";
  }
  return "";
}

const char* kind_name(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton: return "button";
    case ControlKind::Label: return "label";
    case ControlKind::OptionButton: return "option";
    case ControlKind::Surface: return "surface";
  }
  return "";
}

// Each picture written into an answer, kept as drawn once the answer is
// whole: an answer that fails on the way leaves the page as it was.
using Written = std::vector<std::pair<std::string, DrawnPictures::Drawn>>;

void picture(JsonObject& parent, const char* name, const PictureView& view, const DrawnPictures* drawn,
             Written& written) {
  JsonObject out(parent.key(name));
  out.boolean("visible", view.surface->Visible);
  if (drawn) {
    DrawnPictures::Drawn now = DrawnPictures::of(view);
    if (drawn->has(name, now)) return;
    written.emplace_back(name, std::move(now));
  }
  out.string("svg", framed_picture_svg(view, PageTextMeasure(), name, svg::Fills::Paths));
}

// The series of the data on show with their counts and the five numbers of
// the last ② (null before it, and for a series without values).
void summary(std::string& out, const Form1& form) {
  JsonArray list(out);
  if (!form.data) return;
  for (const Series& series : form.data->series) {
    JsonObject one(list.next());
    one.number("k", series.column);
    one.string("name", text_form(series.name));
    one.number("count", series.count());
    five_numbers_json(one, form.summaries ? summary_of(*form.summaries, series.column) : nullptr);
  }
}

void place_json(JsonObject& parent, const char* name, const FormPlace& place) {
  JsonObject out(parent.key(name));
  out.number("left", place.Left);
  out.number("top", place.Top);
  out.number("width", place.Width);
  out.number("height", place.Height);
}

}  // namespace

std::string layout_json() {
  std::string out;
  {
    JsonObject form(out);
    form.string("caption", kFormCaption);
    form.number("width", kFormClientWidth);
    form.number("height", kFormClientHeight);
    form.string("green", svg::colour(kFormGreen));
    form.string("bannerBack", svg::colour(kBannerBack));
    form.string("bannerText", svg::colour(kBannerText));
    form.string("disabledCaption", svg::colour(kDisabledCaption));
    form.string("disabledFace", svg::colour(kDisabledFace));
    form.string("fonts", kSvgFontFamilies);
    form.number("seriesSlots", kSeriesSlots);
    form.string("skipMissing", kSkipMissingCaption);
    form.string("rereadSkippingMissing", kRereadSkippingMissingCaption);
    // The page's placing of the form: 15 twips to its pixel, as the desktop
    // lays a form out at an ordinary screen's DPI, and the frames' width.
    form.number("twipsPerPixel", kTwipsPerInch / kStandardDpi);
    form.number("framePixels", kFramePixels);
    form.number("defaultFontSize", kDefaultFontSize);
    place_json(form, "combo1", kSheetListPlace);
    place_json(form, "chooser", kChooserPlace);
    place_json(form, "workbookName", kWorkbookNamePlace);
    place_json(form, "skipMissingPlace", kSkipMissingPlace);
    place_json(form, "pastePlace", kPastePlace);
    {
      JsonObject menu(form.key("figureMenu"));
      menu.number("left", kFigureMenuLeft);
      menu.number("size", kFigureMenuSize);
    }
    {
      // What the sheet choices' captions are fitted with, so that the page
      // fits them before the engine has started (hk_option_captions).
      const OptionRoom room = option_room();
      JsonObject fit(form.key("optionFit"));
      fit.number("left", room.Left);
      fit.number("right", room.Right);
      fit.number("gap", room.Gap);
      fit.number("legiblePixels", kLegibleCaptionPixels);
      JsonArray parts(fit.key("short"));
      for (std::size_t i = 0; i < kSheetNames.size(); ++i) parts.string(distinguishing_part(i));
    }
    {
      JsonArray controls(form.key("controls"));
      for (const ControlLayout& layout : kFormControls) {
        JsonObject control(controls.next());
        control.string("name", layout.Name);
        control.string("kind", kind_name(layout.Kind));
        control.string("caption", layout.Caption);
        control.number("left", layout.Place.Left);
        control.number("top", layout.Place.Top);
        control.number("width", layout.Place.Width);
        control.number("height", layout.Place.Height);
        control.number("fontSize", layout.FontSize);
      }
    }
    // The choices of 「表示する桁」, in the menu's order.
    form.string("digitsMenu", kShownDigitsMenu);
    {
      JsonArray digits(form.key("digits"));
      for (const ShownDigitsChoice& choice : kShownDigitsChoices) {
        JsonObject item(digits.next());
        item.number("decimals", choice.digits.decimals);
        item.string("caption", choice.caption);
      }
    }
    views_json(form.key("views"));
  }
  return out;
}

std::string menu_json(const std::vector<MenuItem>& items) {
  std::string out;
  {
    JsonObject answer(out);
    menu_items_json(answer.key("items"), items);
  }
  return out;
}

namespace {

// The view, leaving out the pictures drawn unchanged when given drawn.
std::string view_json_drawing(const Form1& form, DrawnPictures* drawn, const std::string& error,
                              const std::string& notice) {
  std::string out;
  Written written;
  {
    JsonObject view(out);
    view.string("state", state_name(form.window_state()));
    view.string("sheet", form.SheetName);
    view.number("option", form.Option1Value);
    // The data title fitted to the room up to 終了 as the desktop fits it,
    // in the page's fonts; shown whole in a tooltip when cut.
    const ControlLayout& label = form_control("Label1");
    const FittedText title = fit_text(PageTextMeasure(), form.Label1.Caption, label.FontSize, label1_room());
    {
      JsonObject label1(view.key("label1"));
      label1.string("caption", form.Label1.Caption);
      label1.string("shown", title.Text);
      label1.number("fontSize", title.FontSize);
      label1.boolean("cut", title.Cut);
      label1.string("back", svg::colour(form.Label1.BackColor));
    }
    view.boolean("command3", form.Command3Enabled);
    view.boolean("command4", form.Command4Enabled);
    {
      JsonObject extras(view.key("extras"));
      extras.boolean("outliers", form.extras.outliers);
      extras.boolean("mean", form.extras.mean);
    }
    view.number("digits", form.digits.decimals);
    picture(view, "Picture2", form.Picture2.view(), drawn, written);
    picture(view, "Picture3", form.Picture3.view(), drawn, written);
    summary(view.key("summary"), form);
    view.boolean("skipMissing", form.import_options.skip_missing);
    view.string("error", error);
    view.string("notice", notice);
    view.boolean("offerSkipMissing", !notice.empty() && !form.import_options.skip_missing &&
                                         skipping_missing_changes(form.load_report.notes));
  }
  for (auto& [name, now] : written) drawn->keep(name, std::move(now));
  return out;
}

}  // namespace

std::string view_json(const Form1& form, const std::string& error, const std::string& notice) {
  return view_json_drawing(form, nullptr, error, notice);
}

std::string view_json(const Form1& form, DrawnPictures& drawn, const std::string& error, const std::string& notice) {
  return view_json_drawing(form, &drawn, error, notice);
}

DrawnPictures::Drawn DrawnPictures::of(const PictureView& view) {
  Drawn now{*view.surface, {}};
  for (const Layer& layer : view.layers) std::visit([&](const auto* array) { now.layers.emplace_back(*array); }, layer);
  return now;
}

bool DrawnPictures::has(const std::string& name, const Drawn& now) const {
  const auto at = drawn_.find(name);
  return at != drawn_.end() && at->second == now;
}

std::string sheets_json(const std::vector<std::string>& sheets, const std::string& error) {
  std::string out;
  {
    JsonObject answer(out);
    {
      JsonArray list(answer.key("sheets"));
      for (const std::string& sheet : sheets) list.string(sheet);
    }
    answer.string("error", error);
  }
  return out;
}

}  // namespace hakohige::web
