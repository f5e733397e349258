// The aim guide: vertex colours, unshaded. uv.x runs -1 .. 1 across each band and uv.y is 1 on
// the ghost ball's filling. Band edges fade over about `half_width` pixels, so the thin lines
// stay smooth at any resolution instead of stepping.
uniform float half_width; // = 1.0

void surface(inout Surface s) {
  vec4 c = v_color;
  float across = abs(v_uv.x);
  float per_pixel = max(fwidth(v_uv.x), 1e-4);
  float edge = 1.0 - smoothstep(max(1.0 - per_pixel * half_width, 0.0), 1.0, across);
  // The ghost ball's filling has no edge of its own.
  c.a *= mix(edge, 1.0, v_uv.y);
  s.albedo = c.rgb;
  s.alpha = c.a;
  s.emission = vec3(0.0);
}
