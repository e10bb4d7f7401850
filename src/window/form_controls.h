#pragma once

#include "form/form_layout.h"

class QWidget;

namespace hakohige {

struct Form1;
class FormScale;

// The widget of one control of the form's layout table, named as the form
// names it, with its caption and font at the zoom; a surface draws the
// form's model of it and places itself.
QWidget* build_form_control(const ControlLayout& layout, Form1& form, const FormScale& scale, QWidget* parent);

// The control at its place and font size at a new zoom; an option button's
// caption fitted to the room its indicator leaves.
void zoom_form_control(QWidget* control, const ControlLayout& layout, const FormScale& scale);

}  // namespace hakohige
