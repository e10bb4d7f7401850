// The engine's entry points for the page: a handful of C functions that
// drive the window's model, Form1, and answer in JSON (UTF-8). Each answer
// stays valid until the next call. Nothing leaves an entry as an exception:
// a load that fails answers with the desktop's message, as for a faulty
// workbook; any other entry answers an empty text, and hk_failure says why.
#include <emscripten/emscripten.h>

#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "canvas/picture_sheet.h"
#include "entry_failure.h"
#include "figures/figure_layout.h"
#include "figures/summary_table.h"
#include "form/column_tooltip.h"
#include "form/figure_menu.h"
#include "core/output_text.h"
#include "form/form.h"
#include "form/share_code.h"
#include "stats/shown_digits.h"
#include "svg/svg_picture.h"
#include "page_text.h"
#include "presentation_json.h"
#include "teaching_views.h"
#include "view_json.h"
#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/paste/pasted_block.h"
#include "workbook/workbook_error.h"

namespace {

using namespace hakohige;

Form1& form() {
  static Form1 instance;
  return instance;
}

// The pictures the page has drawn, once it asks for changed ones only.
std::optional<web::DrawnPictures>& drawn() {
  static std::optional<web::DrawnPictures> pictures;
  return pictures;
}

// The window as view_json writes it, for the page's own form.
std::string view_answer(const std::string& error = {}, const std::string& notice = {}) {
  return drawn() ? web::view_json(form(), *drawn(), error, notice) : web::view_json(form(), error, notice);
}

const char* answer(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

// The window after a load, with what the load read otherwise than it looks.
std::string loaded_json() { return view_answer({}, load_notes_message(form().load_report.notes)); }

// The window after the form takes new data: as loaded, or with the
// reader's message over the window as it was. A lack of memory past the
// reader, where the form takes the data, is still a lack of memory, of
// `file` where the data came from one.
template <typename Take>
const char* taken(Take&& take, std::optional<std::filesystem::path> file = std::nullopt) {
  try {
    take();
  } catch (const WorkbookError& error) {
    return answer(view_answer(japanese_message(error)));
  } catch (const std::bad_alloc&) {
    WorkbookError error(WorkbookError::Kind::OutOfMemory);
    if (file) error.file(*file);
    return answer(view_answer(japanese_message(error)));
  }
  return answer(loaded_json());
}

// The surfaces measure what their frame leaves, as in the desktop window.
void fit_inside_frame(Surface& surface, const FormPlace& place) {
  const PixelRect inner = inner_twips(place.Width, place.Height);
  surface.set_inner_size(single(inner.Width), single(inner.Height));
}

// The form as the window opens it.
void open_form(Form1& form) {
  form = Form1{};
  form.Form_Load();
  fit_inside_frame(form.Picture2.surface, kPicture2Place);
  fit_inside_frame(form.Picture3.surface, kPicture3Place);
}

// A load's failure shows over the window as it is, as a workbook's fault
// does.
const char* failed_load() noexcept {
  return web::failure_answer([](const std::string& message) { return answer(view_answer(message)); });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hk_layout() try {
  return answer(web::layout_json());
} catch (...) {
  return web::quiet_failure();
}

// From now on each answer leaves out the SVG of a picture that has not
// changed since the last answer: the page keeps what it drew.
EMSCRIPTEN_KEEPALIVE void hk_answer_changed_pictures() {
  if (!drawn()) drawn().emplace();
}

EMSCRIPTEN_KEEPALIVE const char* hk_form_load() try {
  open_form(form());
  return answer(view_answer());
} catch (...) {
  return web::quiet_failure();
}

EMSCRIPTEN_KEEPALIVE const char* hk_option_click(int index) try {
  if (index >= 0 && index < static_cast<int>(kSheetNames.size())) form().Option1_Click(index);
  return answer(view_answer());
} catch (...) {
  return web::quiet_failure();
}

// ① from the bytes of a workbook; name is how messages call it.
EMSCRIPTEN_KEEPALIVE const char* hk_load(const char* bytes, int size, const char* name) try {
  MemorySource source(std::span<const char>(bytes, static_cast<std::size_t>(size)));
  return taken([&] { form().Command2_Click(source, std::filesystem::path(name)); }, std::filesystem::path(name));
} catch (...) {
  return failed_load();
}

// The worksheets of a workbook's bytes, for the sheet list:
// {"sheets": [...], "error": why they cannot be listed}.
EMSCRIPTEN_KEEPALIVE const char* hk_sheets(const char* bytes, int size, const char* name) try {
  MemorySource source(std::span<const char>(bytes, static_cast<std::size_t>(size)));
  try {
    return answer(web::sheets_json(list_sheets(source, std::filesystem::path(name)).names));
  } catch (const WorkbookError& error) {
    return answer(web::sheets_json({}, japanese_message(error)));
  } catch (const std::bad_alloc&) {
    return answer(web::sheets_json({}, japanese_message(WorkbookError(WorkbookError::Kind::OutOfMemory).file(name))));
  }
} catch (...) {
  return web::failure_answer([](const std::string& message) { return answer(web::sheets_json({}, message)); });
}

// A sheet chosen by name from the list, as an option button chooses one.
EMSCRIPTEN_KEEPALIVE const char* hk_choose_sheet(const char* sheet) try {
  form().choose_sheet(sheet);
  return answer(view_answer());
} catch (...) {
  return web::quiet_failure();
}

// 貼り付け: what the clipboard offered of a copied block of cells, its
// HTML and its text (UTF-8, either may be empty), becomes the data as the
// desktop's paste makes it.
EMSCRIPTEN_KEEPALIVE const char* hk_paste(const char* html, int html_size, const char* plain, int plain_size) try {
  const PastedText pasted{std::string(html, static_cast<std::size_t>(html_size)),
                          std::string(plain, static_cast<std::size_t>(plain_size))};
  return taken([&] { form().paste(pasted); });
} catch (...) {
  return failed_load();
}

// このデータを共有: the link of the data on show for the page at page_url
// (its address without the fragment), and the link's QR code as SVG, as
// shown and as saved (under the data's title, as a saved figure is):
// {"link", "svg", "saved", "version", "note"}; note says why there is no
// code. All empty before any data.
EMSCRIPTEN_KEEPALIVE const char* hk_share(const char* page_url) try {
  const std::string link = form().share_link(page_url);
  std::string out;
  {
    JsonObject json(out);
    json.string("link", link);
    if (!link.empty()) {
      ShareCode code;
      DrawShareCode(link, code);
      const bool drawn = code.note.empty();
      json.string("svg", drawn ? pictures_svg({code.picture.view()}, web::PageTextMeasure()) : std::string());
      json.string("saved", drawn ? pictures_svg({code.picture.view()}, web::PageTextMeasure(), figure_caption(form()))
                                 : std::string());
      json.number("version", code.version);
      json.string("note", code.note);
    }
  }
  return answer(std::move(out));
} catch (...) {
  return web::quiet_failure();
}

// A page opened with #d=… (or its fragment changed to one): the link's
// data, as a paste's becomes the data; a broken link answers its message
// over the window as it was. The link comes as bytes (UTF-8): a long one
// would not fit the stack that a string argument is put on.
EMSCRIPTEN_KEEPALIVE const char* hk_open_link(const char* link, int size) try {
  return taken([&] { form().open_link(std::string_view(link, static_cast<std::size_t>(size))); });
} catch (...) {
  return failed_load();
}

// 欠測を除いて読む, the page's check box or its notice's button
// 「文字と空白を除いて読み直す」: how the next load reads, and the data on
// show read again with it, as new data. bytes are those of the workbook the
// data came from (none for a paste, which is read again from its cells).
EMSCRIPTEN_KEEPALIVE const char* hk_set_skip_missing(int on, const char* bytes, int size, const char* name) try {
  form().import_options.skip_missing = on != 0;
  if (form().window_state() == WindowState::Fresh) return answer(view_answer());
  MemorySource source(std::span<const char>(bytes, static_cast<std::size_t>(size)));
  return taken(
      [&] {
        if (form().shows_paste()) {
          form().reread_paste();
        } else {
          form().reread(source, std::filesystem::path(name));
        }
      },
      std::filesystem::path(name));
} catch (...) {
  return failed_load();
}

// ①②③ on a form of its own, whose result is dropped: the browser compiles
// the module's functions when they are first called and optimises them once
// they have run a while, so the page calls this when it is idle after its
// first frame, and the user's first load runs at full speed. A full sheet
// holds several times the cells of all the bundled ones, so ① runs on them
// a few times more: a call keeps the code it began in, and the user's first
// ① is one long call.
EMSCRIPTEN_KEEPALIVE void hk_warm_up(const char* bytes, int size) try {
  constexpr int kLoadRounds = 3;
  Form1 scratch;
  open_form(scratch);
  for (int round = 1; round <= kLoadRounds; ++round) {
    for (int sheet = 0; sheet < static_cast<int>(kSheetNames.size()); ++sheet) {
      scratch.Option1_Click(sheet);
      MemorySource source(std::span<const char>(bytes, static_cast<std::size_t>(size)));
      try {
        scratch.Command2_Click(source, std::filesystem::path("warm-up"));
      } catch (...) {
        continue;
      }
      if (round < kLoadRounds) continue;
      scratch.Command3_Click();
      (void)web::view_json(scratch);
      if (scratch.data && scratch.summaries) (void)summary_table_text(*scratch.data, *scratch.summaries);
      scratch.Command4_Click();
      (void)web::view_json(scratch);
      (void)pictures_svg({scratch.Picture2.view(), scratch.Picture3.view()}, web::PageTextMeasure(),
                         figure_caption(scratch));
    }
  }
} catch (...) {
  // The first load runs at the speed it would have run at anyway.
}

EMSCRIPTEN_KEEPALIVE const char* hk_summary() try {
  form().Command3_Click();
  return answer(view_answer());
} catch (...) {
  return web::quiet_failure();
}

EMSCRIPTEN_KEEPALIVE const char* hk_plot() try {
  form().Command4_Click();
  return answer(view_answer());
} catch (...) {
  return web::quiet_failure();
}

// The sheet choices at the form's zoom, never cut.
EMSCRIPTEN_KEEPALIVE const char* hk_option_captions(double zoom, double indicator_pixels) try {
  return answer(web::option_captions_json(zoom, indicator_pixels));
} catch (...) {
  return web::quiet_failure();
}

// 発表用の表示 for a viewport of width × height CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* hk_presentation(double width, double height) try {
  return answer(web::presentation_json(form(), width, height));
} catch (...) {
  return web::quiet_failure();
}

// The menu of a figure (2 the table, 3 the plot), as the page shows it.
EMSCRIPTEN_KEEPALIVE const char* hk_menu(int picture) try {
  const Form1& shown = form();
  const MenuState state{shown.import_options.skip_missing, shown.extras, shown.digits, false};
  return answer(web::menu_json(figure_menu(Edition::Page, picture == 3 ? Figure::Plot : Figure::Table, state)));
} catch (...) {
  return web::quiet_failure();
}

// A switch of the box plot by its id ("outliers", "mean"); a plot on show
// is drawn again with the same summary.
EMSCRIPTEN_KEEPALIVE const char* hk_set_plot_switch(const char* id, int on) try {
  set_plot_switch(form().extras, id, on != 0);
  if (form().window_state() == WindowState::Plotted) form().Command4_Click();
  return answer(view_answer());
} catch (...) {
  return web::quiet_failure();
}

// 「表示する桁」: 0 as computed, 1 to 4 decimals rounded half up; kept for
// the run. The views and the tooltips show the numbers so from then on.
EMSCRIPTEN_KEEPALIVE const char* hk_set_digits(int decimals) try {
  for (const ShownDigitsChoice& choice : kShownDigitsChoices) {
    if (choice.digits.decimals == decimals) form().digits = choice.digits;
  }
  return answer(view_answer());
} catch (...) {
  return web::quiet_failure();
}

// The tooltip of the column under x (twips of Picture2's or Picture3's inner
// area); empty where no summarised series stands.
EMSCRIPTEN_KEEPALIVE const char* hk_tooltip(int picture, double x_twips) try {
  const Surface& surface = picture == 2 ? form().Picture2.surface : form().Picture3.surface;
  return answer(tooltip_at_column(form(), column_at(x_twips, surface.ScaleWidth())));
} catch (...) {
  return web::quiet_failure();
}

// The middle of column k (0 to 11) in twips of the surface's inner area, where
// the keyboard's column stands.
EMSCRIPTEN_KEEPALIVE double hk_column_middle(int picture, int k) try {
  const Surface& surface = picture == 2 ? form().Picture2.surface : form().Picture3.surface;
  return column_middle(k, column_width(surface.ScaleWidth()));
} catch (...) {
  return 0;  // arithmetic only: nothing here throws
}

// The summary table as tab-separated text, which a copy of a figure takes
// along as the desktop's does; empty before ②.
EMSCRIPTEN_KEEPALIVE const char* hk_table_text() try {
  const Form1& shown = form();
  const bool table = shown.Picture2.surface.Visible && shown.data && shown.summaries;
  return answer(table ? summary_table_text(*shown.data, *shown.summaries) : std::string());
} catch (...) {
  return web::quiet_failure();
}

// The figures as the desktop's --export .svg writes them, under the title
// line of the data: 0 both, 2 or 3 one.
EMSCRIPTEN_KEEPALIVE const char* hk_export_svg(int which) try {
  std::vector<PictureView> views;
  if (which == 0 || which == 2) views.push_back(form().Picture2.view());
  if (which == 0 || which == 3) views.push_back(form().Picture3.view());
  return answer(pictures_svg(views, web::PageTextMeasure(), figure_caption(form())));
} catch (...) {
  return web::quiet_failure();
}

// A teaching view of the data on show, by its id ("statistics"), asked for
// over the series column `column` (-1 for none).
EMSCRIPTEN_KEEPALIVE const char* hk_view(const char* view, int column) try {
  return answer(web::open_view_json(form(), view, column));
} catch (...) {
  return web::quiet_failure();
}

// One setting of a view changed: a switch ("1" or "0"), an entry (as
// typed) or a series (its column).
EMSCRIPTEN_KEEPALIVE const char* hk_view_choose(const char* view, const char* choice, const char* value) try {
  return answer(web::choose_in_view_json(form(), view, choice, value));
} catch (...) {
  return web::quiet_failure();
}

// Why the last entry that answered an empty text did so: the desktop's
// message for what it met, once; empty when none failed.
EMSCRIPTEN_KEEPALIVE const char* hk_failure() { return web::take_failure(); }

}  // extern "C"
