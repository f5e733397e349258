#pragma once
#include <memory>
#include <string>

#include "platform/gui/control.h"

namespace bx {

class Picture;

// A picture in a rectangle: stretched, fitted (aspect kept, centred) or at its own size
// centred, tinted. Given a file path it loads it at the pixel size it is drawn at, so
// SVG icons stay sharp at any window size; a missing file draws nothing.
class PictureRect : public Control {
 public:
  enum class Fit { STRETCH, ASPECT_CENTERED, CENTERED };
  PictureRect();
  explicit PictureRect(std::shared_ptr<Picture> pic);
  explicit PictureRect(std::string path);
  std::string kind() const override { return kind_or("picture"); }

  void set_picture(std::shared_ptr<Picture> p);
  void set_path(std::string path);
  const std::string& path() const { return _path; }
  // The picture drawn for a pixel size (loaded from the path when one is set).
  std::shared_ptr<Picture> picture_for(ivec2 pixels) const;
  const std::shared_ptr<Picture>& picture() const { return _pic; }
  void set_fit(Fit f) { _fit = f; queue_redraw(); }
  void set_tint(Color c) { _tint = c; queue_redraw(); }
  Color tint() const { return _tint; }
  // The rectangle the picture covers for a picture of that size.
  Rect2 picture_rect(vec2 pic_size) const;
  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<Picture> _pic;
  std::string _path;
  Fit _fit = Fit::ASPECT_CENTERED;
  Color _tint{1, 1, 1, 1};
};

}  // namespace bx
