/*
 * Passes the control's rectangle, shader and colour to the canvas, which does the drawing.
 */
#include "platform/gui/shader_rect.h"

#include "platform/gui/canvas.h"

namespace bx {

ShaderRect::ShaderRect(const std::string& program)
    : Control("shader_rect"), _shader(std::make_unique<RectShader>(program)) {}

void ShaderRect::draw(Canvas& cv) { cv.shader_rect({{0, 0}, size()}, *_shader, _color); }

}  // namespace bx
