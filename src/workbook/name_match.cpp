#include "workbook/name_match.h"

#include <string>

#include "core/utf8.h"

namespace hakohige {

namespace {

char32_t fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;      // À..Þ except ×
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;   // Α..Ϋ
  if (c >= 0x410 && c <= 0x42F) return c + 32;                 // А..Я
  if (c >= 0x400 && c <= 0x40F) return c + 80;                 // Ѐ..Џ
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;               // Ａ..Ｚ
  return c;
}

// Half-width katakana and signs U+FF61..U+FF9D as their full-width forms.
constexpr char16_t kHalfWidthKana[] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン'};

bool takes_voiced_mark(char32_t kana) {
  return (kana >= U'カ' && kana <= U'ト' && (kana <= U'ヂ' ? kana % 2 == 1 : kana % 2 == 0)) ||
         (kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0);
}

// The name with its width folded, then its case.
std::u32string width_folded(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = next_code_point(s, i);
    if (c >= 0xFF01 && c <= 0xFF5E) {
      c -= 0xFEE0;  // full-width ASCII
    } else if (c == 0x3000) {
      c = U' ';
    } else if (c >= 0xFF61 && c <= 0xFF9D) {
      c = kHalfWidthKana[c - 0xFF61];
    } else if ((c == 0xFF9E || c == 0xFF9F) && !out.empty()) {
      char32_t& kana = out.back();
      const bool semi = c == 0xFF9F;
      if (!semi && kana == U'ウ') {
        kana = U'ヴ';
        continue;
      }
      if (takes_voiced_mark(kana) && (!semi || (kana >= U'ハ' && kana <= U'ホ'))) {
        kana += semi ? 2 : 1;
        continue;
      }
      c = semi ? U'゜' : U'゛';
    }
    out.push_back(fold(c));
  }
  return out;
}

}  // namespace

bool equal_ignoring_width(std::string_view a, std::string_view b) { return width_folded(a) == width_folded(b); }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (fold(next_code_point(a, i)) != fold(next_code_point(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace hakohige
