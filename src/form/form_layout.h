#pragma once

// The form as it is laid out: every control with its caption, its place in
// twips of the window's client area and its font, in the order of the
// keyboard's tab sequence. The window builds its widgets from this table,
// and the layout test walks it.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "canvas/surface.h"

namespace hakohige {

// A place in the form, in twips of the window's client area; for a drawing
// surface, its outer size, frame included.
struct FormPlace {
  double Left, Top, Width, Height;
  bool operator==(const FormPlace&) const = default;
};

// The client area when the window is not maximised.
inline constexpr double kFormClientWidth = 20265;
inline constexpr double kFormClientHeight = 10410;

inline constexpr Colour kFormGreen = Colour::rgb(0, 128, 0);
inline constexpr Colour kLabelWhite = Colour::rgb(255, 255, 255);
inline constexpr Colour kBannerBack = Colour::rgb(255, 255, 192);
inline constexpr Colour kBannerText = Colour::rgb(128, 128, 0);

inline constexpr std::string_view kFormCaption = "１７．データの分析　　　by Quorlin";

// The worksheets that the option buttons Option1(0) to (5) choose; the
// digits are full-width.
inline constexpr std::array<const char*, 6> kSheetNames = {"サンプル", "データ１", "データ２", "データ３", "データ４", "データ５"};

enum class ControlKind { PushButton, Label, OptionButton, Surface };

struct ControlLayout {
  const char* Name;     // the form's name: "Command2", "Option1(3)"
  ControlKind Kind;
  const char* Caption;  // UTF-8; empty for none
  FormPlace Place;
  double FontSize;      // points; 0 where the form leaves the font to the toolkit
};

inline constexpr std::array<ControlLayout, 15> kFormControls = {{
    {"Command2", ControlKind::PushButton, "① データの読み込み", {360, 1200, 3255, 615}, 14.25},
    {"Label1", ControlKind::Label, "", {12300, 300, 135, 400}, 20.25},
    {"Command1", ControlKind::PushButton, "終了", {19080, 240, 975, 495}, 0},
    {"Command3", ControlKind::PushButton, "② 四分位数等を表示", {360, 3600, 3255, 615}, 14.25},
    {"Picture2", ControlKind::Surface, "", {4200, 1080, 15615, 3390}, 14.25},
    {"Command4", ControlKind::PushButton, "③ 箱ひげ図を表示", {360, 5280, 3255, 615}, 14.25},
    {"Label2", ControlKind::Label, "四分位数と箱ひげ図C2", {120, 120, 5535, 615}, 27.75},
    {"Picture3", ControlKind::Surface, "", {4200, 4800, 15615, 5415}, 14.25},
    {"Command6", ControlKind::PushButton, "データ作成のヒント", {1560, 2640, 1935, 375}, 0},
    {"Option1(0)", ControlKind::OptionButton, kSheetNames[0], {720, 1920, 975, 255}, 0},
    {"Option1(1)", ControlKind::OptionButton, kSheetNames[1], {1800, 1920, 975, 255}, 0},
    {"Option1(2)", ControlKind::OptionButton, kSheetNames[2], {2880, 1920, 975, 255}, 0},
    {"Option1(3)", ControlKind::OptionButton, kSheetNames[3], {720, 2280, 975, 255}, 0},
    {"Option1(4)", ControlKind::OptionButton, kSheetNames[4], {1800, 2280, 975, 255}, 0},
    {"Option1(5)", ControlKind::OptionButton, kSheetNames[5], {2880, 2280, 975, 255}, 0},
}};

// The sheet list, every worksheet of the chosen workbook, an
// addition beside the option buttons: below Command6 (bottom 3015) and
// above Command3 (top 3600), from the left of Option1(0) to the right of
// Option1(2); no control of the form moves.
inline constexpr FormPlace kSheetListPlace = {720, 3090, 3135, 375};

// 欠測を除いて読む, the item that switches ImportOptions::skip_missing, and
// the button of a load's notice that reads the data again with it on.
inline constexpr std::string_view kSkipMissingCaption = "欠測を除いて読む";
// What shares the data on show: its link and the link's QR code.
inline constexpr std::string_view kShareCaption = "このデータを共有";
inline constexpr std::string_view kRereadSkippingMissingCaption = "文字と空白を除いて読み直す";

// The font size a control has at zoom 1: the form's, or a Japanese-capable
// default where the form leaves it to the toolkit.
inline constexpr double kDefaultFontSize = 9;
constexpr double control_font_points(const ControlLayout& control) {
  return control.FontSize > 0 ? control.FontSize : kDefaultFontSize;
}

// What the page adds where the form leaves green space below ③: the
// button that chooses a workbook, the name of the workbook ① reads,
// 欠測を除いて読む (the window has them in its menus) and 貼り付け, for a
// tablet without a keyboard to paste with; and beside each
// figure, level with its top, the button that opens the figure's menu,
// as a touch screen has no right click.
inline constexpr FormPlace kChooserPlace = {360, 6360, 3255, 375};
inline constexpr FormPlace kWorkbookNamePlace = {360, 6780, 3255, 300};
inline constexpr FormPlace kSkipMissingPlace = {360, 7140, 3255, 300};
inline constexpr FormPlace kPastePlace = {360, 7560, 3255, 375};
inline constexpr double kFigureMenuLeft = 19860;
inline constexpr double kFigureMenuSize = 360;

// The control of that name; the table holds every name the form has.
constexpr const ControlLayout& form_control(std::string_view name) {
  for (const ControlLayout& control : kFormControls) {
    if (name == control.Name) return control;
  }
  throw std::logic_error("no control of that name");  // in a constant: a compile-time error
}

inline constexpr FormPlace kPicture2Place = form_control("Picture2").Place;
inline constexpr FormPlace kPicture3Place = form_control("Picture3").Place;

// The room Label1 has for the data title, in twips: from its left edge to
// 120 twips short of 終了. A longer title is drawn smaller, then cut.
constexpr double label1_room() {
  return form_control("Command1").Place.Left - 120 - form_control("Label1").Place.Left;
}

}  // namespace hakohige
