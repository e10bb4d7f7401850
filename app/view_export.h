#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "canvas/picture_view.h"
#include "views/teaching_view.h"

namespace hakohige {

// The view asked for, drawn, or why it cannot be.
struct DrawnView {
  std::unique_ptr<TeachingView> view;  // holds the picture
  PictureView picture;
  std::string problem = {};  // Japanese; empty when the picture is drawn
  int exit_code = kExitOk;   // what the program ends with when there is a problem
};

// Draws the teaching view options.view from the data, as its window
// shows it, set as the options say.
DrawnView draw_view(const Options& options, const ViewData& data);

}  // namespace hakohige
