#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "boxplot/box_plot.h"
#include "canvas/pictures.h"
#include "shell/analysis_state.h"

namespace hakohige {

// The worksheets that the option buttons Option1(0) to (5) choose.
inline constexpr std::array<const char*, 6> kSheetNames = {"サンプル", "データ１", "データ２", "データ３", "データ４", "データ５"};

inline constexpr Colour kFormGreen = Colour::rgb(0, 128, 0);
inline constexpr Colour kLabelWhite = Colour::rgb(255, 255, 255);

// The four states of the window; they differ only in Label1, Command3,
// Command4 and whether the two surfaces are shown.
enum class WindowState { Fresh, Loaded, Summarised, Plotted };

struct LabelModel {
  std::string Caption;
  Colour BackColor = kLabelWhite;
};

// What the main window holds and does, without the toolkit: the analysis
// state, the two pictures, the parts of the window that the stages change,
// and one handler per event. The Qt window mirrors this model.
struct Form1 {
  AnalysisState state{};
  TablePicture Picture2;
  PlotPicture Picture3;
  LabelModel Label1;
  bool Command3Enabled = true;
  bool Command4Enabled = true;
  int Option1Value = 0;  // the chosen option button
  PlotExtras extras;      // outliers and mean, off unless the user asks

  // Start-up: first state, SheetName, StepTable and the figure elements.
  void Form_Load();
  // A sheet was chosen: back to Fresh; data and results stay.
  void Option1_Click(int index);
  // ① the load. Throws WorkbookError and then changes nothing at all.
  void Command2_Click(const std::filesystem::path& workbook);
  // ② the summary table.
  void Command3_Click();
  // ③ the box plot.
  void Command4_Click();

  WindowState window_state() const;
};

}  // namespace hakohige
