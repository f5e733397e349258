// The browser page's view of the interface, for driving the client from the page's scripts
// (the browser tests): what a player could read or press now, and where it is on the canvas.
#include <emscripten.h>

#include <string>

#include "platform/gui/button.h"
#include "platform/gui/control.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/survey.h"
#include "platform/gui/text_field.h"
#include "platform/io/json.h"
#include "ui/shell/app.h"

extern "C" {

// A JSON list, drawing order, of {text, name, tip, field, hint, x, y, w, h, disabled}: `field`
// for a text field, `hint` its placeholder; rectangles in canvas pixels. The text stays valid
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* brelvano_shown_controls() {
  static std::string text;
  bx::Json list = bx::Json::array();
  if (brelvano::App* app = brelvano::App::current_or_null()) {
    const float scale = app->gui().ui_scale();
    for (bx::Control* c : bx::shown_controls(app->gui())) {
      const bx::Rect2 r = c->global_rect();
      auto* button = dynamic_cast<bx::Button*>(c);
      auto* field = dynamic_cast<bx::TextField*>(c);
      list.push_back({{"text", bx::shown_text(*c)},
                      {"name", c->accessible_name()},
                      {"tip", c->tooltip()},
                      {"field", field != nullptr},
                      {"hint", field ? field->placeholder() : std::string()},
                      {"x", r.pos.x * scale},
                      {"y", r.pos.y * scale},
                      {"w", r.size.x * scale},
                      {"h", r.size.y * scale},
                      {"disabled", button && button->disabled()}});
    }
  }
  text = bx::to_json_text(list);
  return text.c_str();
}

}  // extern "C"
