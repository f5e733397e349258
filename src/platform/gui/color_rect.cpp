/*
 * Fills the control from its local origin to its current size.
 */
#include "platform/gui/color_rect.h"

#include "platform/gui/canvas.h"

namespace bx {

void ColorRect::draw(Canvas& cv) { cv.rect({{0, 0}, size()}, _color); }

}  // namespace bx
