#pragma once

// The teaching views for the page: the desktop's views, one of each kept
// for the run, so that their settings stay as on the desktop.

#include <string>
#include <string_view>

#include "form/form.h"
#include "views/menus.h"

namespace hakohige::web {

// The view of that id, following the form's data, asked for over the
// series column `column` (-1 for none); then the JSON of what it shows.
std::string open_view_json(const Form1& form, std::string_view view, int column);

// One setting of the view changed: a switch ("1" on, "0" off), an entry
// (the text as typed) or a series (its column); then the JSON of what it
// shows.
std::string choose_in_view_json(const Form1& form, std::string_view view, std::string_view choice,
                                const std::string& value);

// The registry of the views as the page builds its dialog from it: [{"id",
// "title", "menuItem", "fillsWidth", "digits", "choices": [{"id", "kind",
// "caption"}], "buttons": the dialog's buttons as menu items}].
void views_json(std::string& out);

// Items of a menu: [{"kind" (action, check, radio, separator, submenu),
// "command" (command_id), "caption", "checked", "argument", "items"}].
void menu_items_json(std::string& out, const std::vector<MenuItem>& items);

}  // namespace hakohige::web
