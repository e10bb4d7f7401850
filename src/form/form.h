#pragma once

// The window's model, Form1, with the names its controls have in the form:
//
//   Command1  終了                    Label1    the data title (A1)
//   Command2  ① データの読み込み       Label2    the banner 四分位数と箱ひげ図C2
//   Command3  ② 四分位数等を表示       Option1   the six sheet choices
//   Command4  ③ 箱ひげ図を表示         Picture2  the summary table
//   Command6  データ作成のヒント       Picture3  the box plot

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/picture_sheet.h"
#include "core/data_set.h"
#include "figures/box_plot.h"
#include "figures/pictures.h"
#include "form/form_layout.h"
#include "stats/linear_transform.h"
#include "stats/shown_digits.h"
#include "stats/summary.h"
#include "views/teaching_view.h"
#include "workbook/import.h"
#include "workbook/paste/pasted_block.h"

namespace hakohige {

// The four states of the window; they differ only in Label1, Command3,
// Command4 and whether the two surfaces are shown.
enum class WindowState { Fresh, Loaded, Summarised, Plotted };

struct LabelModel {
  std::string Caption;
  Colour BackColor = kLabelWhite;
};

// What the main window holds and does, without the toolkit: what it shows
// of the data (the data set after ①, its summaries after ②, the axis after
// ③), the two pictures, the parts of the window that the stages change,
// and one handler per event. The Qt window mirrors this model.
struct Form1 {
  std::string SheetName;                       // the sheet ① reads
  std::shared_ptr<const DataSet> data;         // what ① read last; null before the first
  std::shared_ptr<const Summaries> summaries;  // what ② computed last, of the data it had then
  AxisChoice axis;                             // what ③ chose last
  // Until the window puts a frame round them, the surfaces measure their
  // places in the form.
  TablePicture Picture2{single(kPicture2Place.Width), single(kPicture2Place.Height)};
  PlotPicture Picture3{single(kPicture3Place.Width), single(kPicture3Place.Height)};
  LabelModel Label1;
  bool Command3Enabled = true;
  bool Command4Enabled = true;
  int Option1Value = 0;  // the chosen option button; -1 for a sheet chosen from the list
  PlotExtras extras;      // outliers and mean, off unless the user asks
  ImportOptions import_options;  // 欠測を除いて読む, off unless the user asks
  std::vector<SeriesTransform> transforms;  // 変量の変換 of the data read, before anything else sees it
  ShownDigits digits;     // 「表示する桁」 of the statistics list, the views and the tooltips
  ImportReport load_report;  // what the last load that succeeded told
  // What the two pictures were last drawn from, so that another layout of
  // them (the presentation) draws the same: the data and summaries of ②,
  // and of ③ the data with the summaries it plotted.
  struct Drawn {
    std::shared_ptr<const DataSet> data;
    std::shared_ptr<const Summaries> summaries;
  };
  Drawn table_drawn, plot_drawn;

  // Start-up: first state, SheetName and the figure elements.
  void Form_Load();
  // A sheet was chosen: back to Fresh; data and results stay.
  void Option1_Click(int index);
  // The same for a sheet chosen by name from the workbook's list;
  // the option button of that name counts as chosen, if there is one.
  void choose_sheet(const std::string& sheet);
  // ① the load. Throws WorkbookError and then changes nothing at all.
  void Command2_Click(const std::filesystem::path& workbook);
  // The same from bytes at hand (the browser's file); shown_as names them.
  void Command2_Click(ByteSource& bytes, const std::filesystem::path& shown_as);
  // The end of a load that read the sheet elsewhere (the window reads off
  // its own thread).
  void Command2_Loaded(Imported&& loaded);
  // 貼り付け: a block of cells from the clipboard becomes the data, as a
  // load makes it, and the window shows it as after a sheet choice and ①:
  // the table and the plot of other data go. A shared link copied alone
  // (one line with #d=…) opens as open_link does. Throws WorkbookError and
  // then changes nothing at all.
  void paste(const PastedText& pasted);
  // A shared link (share/share_link.h) opened: its data as a paste makes
  // it, read as the link says (欠測を除いて読む on or off), which the form
  // then keeps. Throws WorkbookError and then changes nothing at all.
  void open_link(std::string_view link);
  // The link of the data on show for the page at page_url; empty in the
  // first state, before any data.
  std::string share_link(std::string_view page_url) const;
  // Whether the data came from a paste (or a link) rather than ①.
  bool shows_paste() const { return pasted_ != nullptr; }
  // 文字と空白を除いて読み直す, or 欠測を除いて読む switched: the data read
  // again with import_options as they are now, shown as new data (as after
  // a paste). A paste is read again from its cells, kept for this; a
  // workbook from its bytes, or read elsewhere and handed over as by
  // Command2_Loaded. Throws WorkbookError and then changes nothing at all.
  void reread_paste();
  void reread(ByteSource& bytes, const std::filesystem::path& shown_as);
  void reread_loaded(Imported&& loaded);
  // ② the summary table: the data's summaries, and the table of them.
  void Command3_Click();
  // ③ the box plot: the axis chosen from the summaries of the last ②, and
  // the plot of them. After ① without ② since, they are of the data read
  // before, of the series that the data read now has too.
  void Command4_Click();

  WindowState window_state() const;

  // What the teaching views draw: the data on show from ① on, whether or
  // not ② has run, summarised as ② does (by ② itself where it has); none
  // while the window is in its first state.
  std::optional<ViewData> view_data() const;

 private:
  void take(Imported&& loaded);

  std::shared_ptr<SheetCells> pasted_;          // the cells of the paste on show, or null
  bool data_skips_missing_ = false;             // how the data on show was read: its link says so
  std::shared_ptr<const DataSet> summarised_;  // the data the last ② summarised
};

// What a saved, copied or printed picture tells of the data on show: its
// title (A1) and the sheet it was read from.
FigureCaption figure_caption(const Form1& form);
// The same for a teaching view's figure: none for a view drawn without
// the data, whose title would tell of data the figure does not show.
FigureCaption figure_caption(const Form1& form, const ViewDefinition& view);

}  // namespace hakohige
