// Separable Gaussian blur, nine taps along u_direction (in texels, scaled by u_radius).
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_direction;
void main() {
  const float w0 = 0.2270270270, w1 = 0.1945945946, w2 = 0.1216216216, w3 = 0.0540540541, w4 = 0.0162162162;
  vec4 c = texture(u_source, v_uv) * w0;
  c += (texture(u_source, v_uv + u_direction * 1.0) + texture(u_source, v_uv - u_direction * 1.0)) * w1;
  c += (texture(u_source, v_uv + u_direction * 2.0) + texture(u_source, v_uv - u_direction * 2.0)) * w2;
  c += (texture(u_source, v_uv + u_direction * 3.0) + texture(u_source, v_uv - u_direction * 3.0)) * w3;
  c += (texture(u_source, v_uv + u_direction * 4.0) + texture(u_source, v_uv - u_direction * 4.0)) * w4;
  o_color = c;
}
