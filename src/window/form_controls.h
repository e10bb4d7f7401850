#pragma once

#include "form/form_layout.h"

class QPushButton;
class QWidget;

namespace hakohige {

struct Form1;
class FormScale;

// The widget of one control of the form's layout table, named as the form
// names it, with its caption and font at the zoom; a surface draws the
// form's model of it and places itself.
QWidget* build_form_control(const ControlLayout& layout, Form1& form, const FormScale& scale, QWidget* parent);

// A button's captions in the form's colours: a disabled one grey at 3:1 or
// more against its flat face (caption_colours.h).
void give_caption_colours(QPushButton* button);

// The control at its place and font size at a new zoom; an option button's
// caption fitted by the form's rule (option_captions.h).
void zoom_form_control(QWidget* control, const ControlLayout& layout, const FormScale& scale);

}  // namespace hakohige
