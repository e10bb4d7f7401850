#pragma once

// The window's model as the page reads it: one JSON object per answer.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "canvas/picture_view.h"
#include "form/form.h"
#include "views/menus.h"

namespace hakohige::web {

// The form's controls in tab order, with their places in twips, captions,
// fonts and colours, the caption and size of the window, the places of
// what the page adds and how it places them, the choices of 「表示する桁」
// and the teaching views.
std::string layout_json();

// What the page shows now: the state, Label1, which buttons and surfaces are
// usable, the extras, the digits shown, each surface as SVG, and the series
// on show with their counts and the five numbers of the last ②, in the
// shape of the command line's JSON. error, when not empty, is a message to show over the
// unchanged window; notice one to show over the window as it now is (what a
// load read otherwise than it looks), with offerSkipMissing when it offers
// to read the data again leaving absences out.
std::string view_json(const Form1& form, const std::string& error = {}, const std::string& notice = {});

// The pictures as the page last drew them from an answer. Given to
// view_json, it leaves out the SVG of a picture unchanged since, which the
// page keeps: ② then writes only the table and ③ only the plot.
class DrawnPictures {
 public:
  // A picture's surface and element arrays as copies: equal ones make the
  // same SVG.
  struct Drawn {
    Surface surface;
    std::vector<std::variant<ElementArray<LineElement>, ElementArray<RectElement>, ElementArray<MarkElement>>> layers;
    bool operator==(const Drawn&) const = default;
  };
  static Drawn of(const PictureView& view);

  bool has(const std::string& name, const Drawn& now) const;
  void keep(const std::string& name, Drawn now) { drawn_.insert_or_assign(name, std::move(now)); }

 private:
  std::map<std::string, Drawn> drawn_;
};

std::string view_json(const Form1& form, DrawnPictures& drawn, const std::string& error = {},
                      const std::string& notice = {});

// {"items": a menu as the page shows it (see menu_items_json)}.
std::string menu_json(const std::vector<MenuItem>& items);

// The worksheets of a workbook as the sheet list shows them, or why they
// cannot be listed.
std::string sheets_json(const std::vector<std::string>& sheets, const std::string& error = {});

}  // namespace hakohige::web
