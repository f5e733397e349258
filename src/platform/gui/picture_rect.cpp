/*
 * Draws either a picture handed in or one fetched from PictureCache by path; setting one source
 * drops the other. draw() turns the control's size into device pixels, gets the picture through
 * picture_for(), and lets picture_rect() place it by the fit mode.
 */
#include "platform/gui/picture_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_cache.h"

namespace bx {

PictureRect::PictureRect() : Control("picture") {}
PictureRect::PictureRect(std::shared_ptr<Picture> pic) : Control("picture"), _pic(std::move(pic)) {}
PictureRect::PictureRect(std::string path) : Control("picture"), _path(std::move(path)) {}

void PictureRect::set_picture(std::shared_ptr<Picture> p) {
  _pic = std::move(p);
  _path.clear();
  queue_redraw();
}

void PictureRect::set_path(std::string path) {
  _path = std::move(path);
  _pic.reset();
  queue_redraw();
}

std::shared_ptr<Picture> PictureRect::picture_for(ivec2 px) const {
  if (_pic || _path.empty()) return _pic;
  // At least 1 per side, since the cache reads 0 as a side left open.
  return PictureCache::load(_path, glm::max(px, ivec2(1)));
}

Rect2 PictureRect::picture_rect(vec2 ps) const {
  vec2 s = size();
  if (_fit == Fit::STRETCH || ps.x <= 0 || ps.y <= 0) return {{0, 0}, s};
  vec2 d = ps;
  if (_fit == Fit::ASPECT_CENTERED) {
    float k = std::min(s.x / ps.x, s.y / ps.y);
    d = ps * k;
  }
  // A 50x50 picture fitted in 200x100 has k = min(4, 2), so it covers 100x100 at (50, 0).
  return {(s - d) * 0.5f, d};
}

void PictureRect::draw(Canvas& cv) {
  float ds = cv.device_scale();
  std::shared_ptr<Picture> p;
  if (_pic) {
    p = _pic;
  } else if (!_path.empty()) {
    ivec2 want(std::lround(size().x * ds), std::lround(size().y * ds));
    p = picture_for(want);
  }
  if (!p) return;
  vec2 ps = vec2(p->size());
  // A picture loaded for the pixel size covers that many device pixels.
  if (!_path.empty() && _fit == Fit::CENTERED) ps /= ds;
  if (!_path.empty() && _fit == Fit::ASPECT_CENTERED) ps = vec2(p->size());
  cv.picture(*p, picture_rect(ps), _tint);
}

}  // namespace bx
