/*
 * Lays out the drawn strokes and two coloured text labels in a row, with the stroke sizes, the gap
 * and the font all derived from one size.
 */
#include "ui/widgets/logo_mark.h"

#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
class Strokes : public bx::Control {
 public:
  explicit Strokes(float size) : _size(size) {
    set_min_size({size * 0.62f, size});
    set_mouse_filter(bx::MouseFilter::IGNORE);
  }
  void draw(bx::Canvas& canvas) override {
    const float h = size().y;
    for (const auto& s : LogoMark::STROKES) {
      const float y = h * s.row;
      // Rows above the middle shift right and rows below shift left. At height 100, the row at 34
      // moves by +3.2 and the row at 70 by -4.
      const float slant = -(y - h / 2) * 0.2f;
      canvas.line({_size * 0.6f * s.start + slant, y}, {_size * 0.62f + slant, y}, Ui::AMBER, _size * 0.075f);
    }
  }

 private:
  float _size;
};
}  // namespace

// The gap is 14 percent in whole numbers: 72 gives 1008 / 100 = 10.
LogoMark::LogoMark(int size) : bx::Box(false, static_cast<float>(size * 14 / 100)), _size(size) {
  set_mouse_filter(bx::MouseFilter::IGNORE);
  const float s = static_cast<float>(size);
  add(std::make_unique<Strokes>(s));
  add(Ui::label("BREL", s, Ui::CREAM, Ui::FONT_LOGO));
  add(Ui::label("VANO", s, Ui::AMBER, Ui::FONT_LOGO));
}

}  // namespace brelvano
