#include "view_json.h"

#include "core/cell_value.h"
#include "core/output_text.h"
#include "svg/svg_document.h"
#include "canvas/text_fit.h"
#include "page_text.h"
#include "svg/svg_picture.h"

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

void key(std::string& out, const char* name) {
  if (out.back() != '{') out += ',';
  out += '"';
  out += name;
  out += "\":";
}

void field(std::string& out, const char* name, std::string_view text) {
  key(out, name);
  append_json_string(out, text);
}
void field(std::string& out, const char* name, const char* text) { field(out, name, std::string_view(text)); }
void field(std::string& out, const char* name, double number) {
  key(out, name);
  append_json_number(out, number);
}
void field(std::string& out, const char* name, bool value) {
  key(out, name);
  out += value ? "true" : "false";
}

void picture(std::string& out, const char* name, const PictureView& view) {
  key(out, name);
  out += '{';
  field(out, "visible", view.surface->Visible);
  field(out, "svg", framed_picture_svg(view, PageTextMeasure(), name));
  out += '}';
}

void summary(std::string& out, const AnalysisState& state) {
  key(out, "summary");
  out += '[';
  for (int k = 0; k < kSeriesSlots; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (!is_present(state, k)) continue;
    if (out.back() != '[') out += ',';
    out += '{';
    field(out, "k", static_cast<double>(k));
    field(out, "name", text_form(state.SeriesName[at]));
    field(out, "count", static_cast<double>(state.SeriesCount[at]));
    key(out, "five");
    if (!state.HasSummary[at]) {
      out += "null}";
      continue;
    }
    out += '[';
    const double five[] = {state.MinValue[at], state.LowerQuartile[at], state.MedianValue[at], state.UpperQuartile[at],
                           state.MaxValue[at]};
    for (double v : five) {
      if (out.back() != '[') out += ',';
      append_json_string(out, number_text(v));
    }
    out += "]}";
  }
  out += ']';
}

}  // namespace

std::string layout_json() {
  std::string out = "{";
  field(out, "caption", kFormCaption);
  field(out, "width", kFormClientWidth);
  field(out, "height", kFormClientHeight);
  field(out, "green", svg::colour(kFormGreen));
  field(out, "bannerBack", svg::colour(kBannerBack));
  field(out, "bannerText", svg::colour(kBannerText));
  field(out, "fonts", kSvgFontFamilies);
  field(out, "seriesSlots", static_cast<double>(kSeriesSlots));
  key(out, "combo1");
  out += '{';
  field(out, "left", kCombo1Place.Left);
  field(out, "top", kCombo1Place.Top);
  field(out, "width", kCombo1Place.Width);
  field(out, "height", kCombo1Place.Height);
  out += '}';
  key(out, "controls");
  out += '[';
  for (const ControlLayout& control : kFormControls) {
    if (out.back() != '[') out += ',';
    out += '{';
    field(out, "name", control.Name);
    field(out, "kind", kind_name(control.Kind));
    field(out, "caption", control.Caption);
    field(out, "left", control.Place.Left);
    field(out, "top", control.Place.Top);
    field(out, "width", control.Place.Width);
    field(out, "height", control.Place.Height);
    field(out, "fontSize", control.FontSize);
    out += '}';
  }
  out += "]}";
  return out;
}

std::string view_json(const Form1& form, const std::string& error, const std::string& notice) {
  std::string out = "{";
  field(out, "state", state_name(form.window_state()));
  field(out, "sheet", form.state.SheetName);
  field(out, "option", static_cast<double>(form.Option1Value));
  // The data title fitted to the room up to 終了 as the desktop fits it,
  // in the page's fonts; shown whole in a tooltip when cut.
  const ControlLayout& label = form_control("Label1");
  const FittedText title = fit_text(PageTextMeasure(), form.Label1.Caption, label.FontSize, label1_room());
  key(out, "label1");
  out += '{';
  field(out, "caption", form.Label1.Caption);
  field(out, "shown", title.Text);
  field(out, "fontSize", title.FontSize);
  field(out, "cut", title.Cut);
  field(out, "back", svg::colour(form.Label1.BackColor));
  out += '}';
  field(out, "command3", form.Command3Enabled);
  field(out, "command4", form.Command4Enabled);
  key(out, "extras");
  out += '{';
  field(out, "outliers", form.extras.outliers);
  field(out, "mean", form.extras.mean);
  out += '}';
  picture(out, "Picture2", form.Picture2.view());
  picture(out, "Picture3", form.Picture3.view());
  summary(out, form.state);
  field(out, "error", error);
  field(out, "notice", notice);
  out += '}';
  return out;
}

std::string sheets_json(const std::vector<std::string>& sheets, const std::string& error) {
  std::string out = "{";
  key(out, "sheets");
  out += '[';
  for (const std::string& sheet : sheets) {
    if (out.back() != '[') out += ',';
    append_json_string(out, sheet);
  }
  out += ']';
  field(out, "error", error);
  out += '}';
  return out;
}

}  // namespace hakohige::web
