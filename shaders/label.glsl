// Text of a 3D label: vertex colours (text or outline) masked by the glyph atlas's coverage.
uniform sampler2D glyphs;

void surface(inout Surface s) {
  float cover = texture(glyphs, v_uv).a;
  s.albedo = v_color.rgb;
  s.alpha = v_color.a * cover;
  s.roughness = 0.6;
  if (s.alpha < 0.02) discard;
}
