/*
 * Projects the room's visible logo labels to the screen and records their text at matching size
 * and place; `render` does so on each visible call, then draws the canvas.
 */
#include "game/view/sharp_sign.h"

#include <cmath>

#include "game/view/table_view.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/text_label.h"
#include "platform/text/font_face.h"

namespace brelvano {

SharpSign::SharpSign(TableView& view) : bx::Node("sharp_sign"), _view(view) {}

SharpSign::~SharpSign() = default;

void SharpSign::record(bx::Canvas& canvas, bx::ivec2 size) const {
  canvas.begin(bx::vec2(size));
  if (!_visible || !_view.camera) return;
  const bx::Camera& camera = *_view.camera;
  const bx::vec3 up = camera.global_transform()[1];
  for (bx::TextLabel* label : _view.sign_parts()) {
    const auto& face = label->font();
    if (!face || !label->visible_in_tree()) continue;
    const bx::vec3 at = label->global_position();
    if (camera.is_behind(at)) continue;
    const bx::vec2 a(camera.project(at, size));
    const bx::vec2 e(camera.project(at + glm::normalize(up), size));
    // Projecting a second point one world unit along the camera's up gives pixels per world unit,
    // so `k` is pixels per font unit: 50 pixels at a pixel_size of 0.01 give 0.5.
    const float k = glm::distance(a, e) * label->pixel_size();
    if (!(k > 0) || !std::isfinite(k)) continue;
    const float font = static_cast<float>(label->font_size());
    const float width = face->advance_of(label->text(), font);
    const float middle = (face->ascent(font) - face->descent(font)) * 0.5f;
    // The baseline sits `middle` below the centre: ascent 30 and descent 10 put it 10 font units
    // down.
    const bx::vec2 origin = a + bx::vec2(-width * 0.5f, middle) * k;
    canvas.text(*face, font * k, origin, label->text(), label->color());
  }
}

void SharpSign::render(bx::ivec2 size, double time) {
  if (!_visible) return;
  record(_canvas, size);
  if (!_renderer) _renderer = std::make_unique<bx::CanvasRenderer>();
  _renderer->draw(_canvas, time);
}

}  // namespace brelvano
