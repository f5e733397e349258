// The nine-tap Gaussian of post_blur at steps of one texel, read in five filtered taps: each
// outer pair of texels is fetched once between them, weighted by their sum, which the
// texture's linear filter splits back exactly.
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_direction;  // one texel along the blur
void main() {
  const float w0 = 0.2270270270, w1 = 0.3162162162, w2 = 0.0702702703;
  const float d1 = 1.3846153846, d2 = 3.2307692308;
  vec4 c = texture(u_source, v_uv) * w0;
  c += (texture(u_source, v_uv + u_direction * d1) + texture(u_source, v_uv - u_direction * d1)) * w1;
  c += (texture(u_source, v_uv + u_direction * d2) + texture(u_source, v_uv - u_direction * d2)) * w2;
  o_color = c;
}
