#include "canvas/surface.h"

namespace hakohige {

void Surface::Cls() {
  texts_.clear();
  CurrentX = 0;
  CurrentY = 0;
}

void Surface::Print(std::string_view text) {
  texts_.push_back({CurrentX, CurrentY, FontSize, std::string(text), PrintWidth, PrintRightAligned});
  // Like a print statement, the next text would start on the next line.
  CurrentX = 0;
  CurrentY += FontSize * 20;
}

void Surface::Print(double number) {
  std::string text = number < 0 ? "" : " ";
  text += number_text(number);
  text += ' ';
  Print(std::string_view(text));
}

void Surface::Print(const CellValue& value) {
  if (value.kind == CellValue::Kind::Number) {
    Print(value.number);
  } else {
    Print(std::string_view(text_form(value)));
  }
}

}  // namespace hakohige
