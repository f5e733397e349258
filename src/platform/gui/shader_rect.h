#pragma once
#include <memory>

#include "platform/gui/control.h"
#include "platform/gui/rect_shader.h"

namespace bx {

// A colour rectangle drawn by a fragment program from shaders/ (see RectShader).
class ShaderRect : public Control {
 public:
  explicit ShaderRect(const std::string& program);
  std::string kind() const override { return kind_or("shader_rect"); }
  RectShader& shader() { return *_shader; }
  void set_param(const std::string& name, RectShader::Value v) { _shader->set(name, v); queue_redraw(); }
  void set_color(Color c) { _color = c; queue_redraw(); }
  void draw(Canvas& canvas) override;

 private:
  std::unique_ptr<RectShader> _shader;
  Color _color{1, 1, 1, 1};
};

}  // namespace bx
