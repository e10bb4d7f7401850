#include "presentation_json.h"

#include "core/output_text.h"
#include "form/option_captions.h"
#include "form/presentation.h"
#include "page_text.h"
#include "svg/svg_picture.h"

namespace hakohige::web {

namespace {

void rect_json(JsonObject& parent, const char* name, const PixelRect& r) {
  JsonObject out(parent.key(name));
  out.number("left", r.Left);
  out.number("top", r.Top);
  out.number("width", r.Width);
  out.number("height", r.Height);
}

void picture_json(JsonObject& parent, const char* name, const PixelRect& place, const PictureView& view) {
  JsonObject out(parent.key(name));
  rect_json(out, "place", place);
  out.boolean("visible", view.surface->Visible);
  out.string("svg", framed_picture_svg(view, PageTextMeasure(), std::string("presentation-") + name));
}

}  // namespace

std::string presentation_json(const Form1& form, double width, double height) {
  // Kept between calls, as the window keeps its pictures: the elements
  // created for more series or outliers stay, hidden.
  static PresentationPictures pictures;
  const PresentationLayout layout = lay_out_presentation(form, width, height, PageTextMeasure());
  draw_presentation(form, layout, pictures);
  const FittedText title = fit_presentation_title(PageTextMeasure(), layout, form.Label1.Caption);

  std::string out;
  {
    JsonObject view(out);
    {
      JsonObject label(view.key("title"));
      rect_json(label, "place", layout.title);
      label.string("caption", form.Label1.Caption);
      label.string("shown", title.Text);
      label.number("fontPixels", title.FontSize / 0.75);
      label.boolean("cut", title.Cut);
    }
    {
      JsonArray stages(view.key("stages"));
      for (const PixelRect& r : layout.stages) {
        JsonObject stage(stages.next());
        stage.number("left", r.Left);
        stage.number("top", r.Top);
        stage.number("width", r.Width);
        stage.number("height", r.Height);
      }
    }
    rect_json(view, "leave", layout.leave);
    view.string("leaveCaption", kPresentationLeaveCaption);
    view.number("barFontPixels", layout.bar_font_pixels);
    view.number("fontPixels", layout.font_pixels);
    view.boolean("command3", form.Command3Enabled);
    view.boolean("command4", form.Command4Enabled);
    picture_json(view, "table", layout.table, pictures.table.view());
    picture_json(view, "plot", layout.plot, pictures.plot.view());
    {
      // Where the columns stand, in twips inside either figure's frame.
      JsonObject grid(view.key("grid"));
      grid.number("firstLeft", layout.table_frame.columns.first_left);
      grid.number("width", layout.table_frame.columns.width);
      JsonArray columns(grid.key("columns"));
      for (const int k : layout.columns) columns.number(k);
    }
  }
  return out;
}

std::string option_captions_json(double zoom, double indicator_pixels) {
  std::string out;
  {
    JsonArray options(out);
    for (const OptionCaption& caption : fit_option_captions(PageTextMeasure(), zoom, indicator_pixels)) {
      JsonObject option(options.next());
      option.string("text", caption.Text);
      option.number("fontPixels", caption.FontPixels);
      option.number("left", caption.Place.Left);
      option.number("top", caption.Place.Top);
      option.number("width", caption.Place.Width);
      option.number("height", caption.Place.Height);
    }
  }
  return out;
}

}  // namespace hakohige::web
