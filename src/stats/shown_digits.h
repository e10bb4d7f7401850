#pragma once

#include <array>
#include <string>

#include "core/cell_value.h"
#include "stats/written_decimal.h"

namespace hakohige {

// 「表示する桁」: how the statistics list and the teaching views show the
// numbers they compute, chosen for the run. As computed (each place's own
// form, the list's 15 significant digits), or rounded half up (四捨五入) to
// 1 to 4 decimals and written with all of them, as a textbook asks for
// two places and writes 0.50.
struct ShownDigits {
  int decimals = 0;  // 0: as computed
  bool as_computed() const { return decimals == 0; }
  bool operator==(const ShownDigits&) const = default;
};
inline constexpr int kMaxShownDecimals = 4;

// The menu of the setting, in order, with the captions every front end shows.
inline constexpr const char* kShownDigitsMenu = "表示する桁";
struct ShownDigitsChoice {
  ShownDigits digits;
  const char* caption;
};
inline constexpr std::array<ShownDigitsChoice, kMaxShownDecimals + 1> kShownDigitsChoices = {{
    {{0}, "計算したまま"},
    {{1}, "小数第１位まで（四捨五入）"},
    {{2}, "小数第２位まで（四捨五入）"},
    {{3}, "小数第３位まで（四捨五入）"},
    {{4}, "小数第４位まで（四捨五入）"},
}};
inline const char* caption_of(ShownDigits digits) {
  for (const ShownDigitsChoice& choice : kShownDigitsChoices) {
    if (choice.digits == digits) return choice.caption;
  }
  return kShownDigitsChoices.front().caption;
}

// A number rounded for showing, and whether the rounding dropped nothing.
struct RoundedNumber {
  std::string text;
  bool exact = true;
};

// The number rounded half up to `decimals` places (0 to 4) on its exact
// value, the fraction it has or else the decimal its double reads as: 2.675
// shows 2.68 though its double lies below it. A negative number rounds by
// its magnitude, as 四捨五入 is taught (-2.45 shows -2.5), and one that
// rounds to zero shows no sign. Infinite shows "∞"; from 10^15 on, where a
// double has no decimals left, number_text() form.
RoundedNumber round_half_up(const Computed& number, int decimals);

// The text of round_half_up(), or `as_computed` when the setting says so.
template <typename AsComputed>
std::string shown_number(const Computed& number, ShownDigits digits, AsComputed as_computed) {
  return digits.as_computed() ? as_computed(number.value) : round_half_up(number, digits.decimals).text;
}

// The same, as computed in number_text() form, as the teaching views show a number.
inline std::string shown_number(const Computed& number, ShownDigits digits) {
  return shown_number(number, digits, [](double v) { return number_text(v); });
}

}  // namespace hakohige
