#pragma once
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/shader_program.h"

namespace test {

// A program that paints the whole target in its uniform `paint`.
inline const char* const PAINT_VERTEX = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
inline const char* const PAINT_FRAGMENT = R"(
uniform vec4 paint;
out vec4 frag;
void main() { frag = paint; }
)";

// The centre pixel of the window's 16×16 corner after `p` paints it with `paint`, as RGBA bytes.
inline std::vector<unsigned char> painted(const bx::ShaderProgram& p, bx::vec4 paint) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, 16, 16);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  p.use();
  p.set("paint", paint);
  glBindVertexArray(bx::empty_vao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  std::vector<unsigned char> px(4);
  glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

}  // namespace test
