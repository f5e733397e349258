// Text of a 3D label: the label's picture (text over its outline, made when the label
// changes), tinted by the vertex colour.
uniform sampler2D glyphs;

void surface(inout Surface s) {
  vec4 c = texture(glyphs, v_uv) * v_color;
  s.albedo = c.rgb;
  s.alpha = c.a;
  s.roughness = 0.6;
  if (s.alpha < 0.02) discard;
}
