// Pocket cups: leather walls with a corded band at the mouth, darker further down.
#include "include/finish_common.glsl"

uniform vec3 leather;  // color = #34373e
uniform vec3 cord;  // color = #9aa3b2

void surface(inout Surface s) {
  // u runs around the cup (0..1), v is the depth below the cloth in table units.
  float around = v_uv.x * 48.0;
  float depth = v_uv.y;
  float grain = noise1(vec2(v_uv.x * 3.0, depth * 6.0));
  vec3 wall = leather * (0.8 + 0.35 * grain);
  float band = smoothstep(0.004, 0.007, depth) * (1.0 - smoothstep(0.016, 0.019, depth));
  float twist = 0.6 + 0.4 * sin((around * 4.0 + depth * 900.0));
  s.albedo = mix(wall, cord * twist, band) * s.albedo;
  s.roughness = mix(0.72, 0.5, band);
  s.metallic = 0.0;
  // Light hardly reaches the bottom of the cup.
  s.ao = mix(1.0, 0.18, smoothstep(0.02, 0.19, depth));
}
