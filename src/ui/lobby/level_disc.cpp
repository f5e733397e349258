/*
 * Draws a level number centred on a ringed disc, with all its measures taken from the control's
 * current size at draw time. The number is held as text, so changing it swaps the string and asks
 * for a redraw.
 */
#include "ui/lobby/level_disc.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/text/font_face.h"
#include "ui/ui.h"

namespace brelvano {

LevelDisc::LevelDisc(std::int64_t level, float size) : _level(std::to_string(level)) {
  set_min_size({size, size});
  set_mouse_filter(bx::MouseFilter::IGNORE);
}

void LevelDisc::show_level(std::int64_t level) {
  _level = std::to_string(level);
  queue_redraw();
}

void LevelDisc::draw(bx::Canvas& canvas) {
  const bx::vec2 c = size() * 0.5f;
  // The shorter side sets the radius, so a 60 by 40 control gets a circle of radius 20.
  const float r = std::min(size().x, size().y) * 0.5f;
  canvas.disc(c, r, Ui::AMBER.darkened(0.35f));
  canvas.disc(c, r * 0.86f, Ui::PANEL_HI);
  canvas.circle(c, r * 0.86f, Ui::AMBER, std::max(1.5f, r * 0.06f));
  auto face = Ui::face(Ui::FONT_LOGO);
  const float fs = r * 0.95f;
  const float w = face->advance_of(_level, fs);
  canvas.text(*face, fs, {c.x - w * 0.5f, c.y + fs * 0.34f}, _level, Ui::CREAM);
}

}  // namespace brelvano
