#pragma once
#include <memory>

#include "platform/base/math.h"
#include "platform/base/node.h"
#include "platform/gui/canvas.h"

namespace bx {
class CanvasRenderer;
}

namespace brelvano {

class TableView;

// The room's logo words redrawn as flat text over the 3D view, so they stay sharp while the
// depth of field blurs the wall behind them. A 2D layer between the 3D view and the interface:
// whoever draws the frame calls `render` in that pass. Hidden at first; the view shows it
// exactly while its depth of field is in use.
class SharpSign : public bx::Node {
 public:
  explicit SharpSign(TableView& view);
  ~SharpSign() override;

  bool visible() const { return _visible; }
  void set_visible(bool on) { _visible = on; }

  // Records this frame's words into `canvas` for a picture of `size` pixels (nothing when hidden).
  void record(bx::Canvas& canvas, bx::ivec2 size) const;
  // Records and draws over the bound framebuffer.
  void render(bx::ivec2 size, double time = 0);

 private:
  TableView& _view;
  bool _visible = false;
  bx::Canvas _canvas;
  std::unique_ptr<bx::CanvasRenderer> _renderer;
};

}  // namespace brelvano
