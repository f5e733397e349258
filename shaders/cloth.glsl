// The cloth family: felt in `color`, a pattern chosen by PATTERN (or the input `pattern`
// under SHARED) and the table markings. The six pocket circles are always left open,
// since the bed is one sheet laid across the holes.
#include "include/finish_common.glsl"

uniform vec3 color;  // color = #0a5238
uniform vec3 pattern_color;  // color = #ffffff
uniform float pattern_strength;  // = 0.0
uniform float markings;  // = 1.0
uniform int pattern;  // = 0

#ifdef SHARED
#define CLOTH_PATTERN pattern
#elif defined(PATTERN)
#define CLOTH_PATTERN PATTERN
#else
#define CLOTH_PATTERN 0
#endif

// Coverage 0..1 of pattern n at world point p (x, z), in world units.
float hexes(vec2 p) {
  vec2 r = vec2(1.0, 1.7320508);
  vec2 h = r * 0.5;
  vec2 a = mod(p, r) - h;
  vec2 b = mod(p - h, r) - h;
  vec2 g = dot(a, a) < dot(b, b) ? a : b;
  vec2 q = abs(g);
  float edge = max(q.x * 0.8660254 + q.y * 0.5, q.y);
  return 1.0 - smoothstep(0.0, 0.04, abs(edge - 0.45));
}

float circuit(vec2 p) {
  vec2 cell = floor(p / 1.2);
  vec2 f = fract(p / 1.2);
  float h = hash21(cell);
  float line = h < 0.5 ? abs(f.y - 0.5) : abs(f.x - 0.5);
  float dot_mark = 1.0 - smoothstep(0.06, 0.1, length(f - 0.5));
  return max(1.0 - smoothstep(0.015, 0.04, line), dot_mark * step(0.7, h));
}

float damask(vec2 p) {
  vec2 d = abs(fract(p / 1.6) - 0.5);
  float lozenge = abs(d.x + d.y - 0.3);
  float centre = 1.0 - smoothstep(0.05, 0.08, length(d));
  return max(1.0 - smoothstep(0.01, 0.035, lozenge), centre);
}

float rings(vec2 p) {
  vec2 f = fract(p / 2.0) - 0.5;
  float r = length(f);
  return (1.0 - smoothstep(0.01, 0.03, abs(r - 0.3))) + (1.0 - smoothstep(0.01, 0.03, abs(r - 0.18))) * 0.6;
}

float tatami(vec2 p) {
  float band = fract(p.x / 9.0);
  float border = step(band, 0.05) + step(0.95, band);
  float weave = 0.5 + 0.5 * sin(p.y * 40.0);
  return clamp(border + weave * 0.25, 0.0, 1.0);
}

float fans(vec2 p) {
  vec2 cell = vec2(p.x / 2.0, p.y / 1.2);
  vec2 f = fract(cell + vec2(0.5 * mod(floor(cell.y), 2.0), 0.0)) - vec2(0.5, 0.0);
  float r = length(f * vec2(1.0, 1.6));
  float arc = 1.0 - smoothstep(0.01, 0.03, abs(fract(r * 4.0) - 0.5) * 0.25);
  return arc * step(r, 0.5);
}

float stars(vec2 p) {
  vec2 cell = floor(p / 0.9);
  vec2 f = fract(p / 0.9) - 0.5;
  float h = hash21(cell);
  vec2 o = vec2(hash21(cell + 7.1), hash21(cell + 3.3)) - 0.5;
  float d = length(f - o * 0.6);
  return step(0.72, h) * (1.0 - smoothstep(0.0, 0.05 + 0.04 * h, d));
}

float lava(vec2 p) {
  float n = fbm2(p * 0.04);
  return 1.0 - smoothstep(0.0, 0.05, abs(n - 0.5));
}

float court(vec2 p) {
  float lines = 1.0 - smoothstep(0.03, 0.06, abs(fract(p.x / 5.6 + 0.5) - 0.5) * 5.6);
  float circle = 1.0 - smoothstep(0.03, 0.06, abs(length(p) - 2.2));
  return max(lines, circle);
}

float cloth_pattern(int n, vec2 p) {
  if (n == 1) return hexes(p);
  if (n == 2) return circuit(p);
  if (n == 3) return damask(p);
  if (n == 4) return rings(p);
  if (n == 5) return tatami(p);
  if (n == 6) return fans(p);
  if (n == 7) return stars(p);
  if (n == 8) return lava(p);
  if (n == 9) return court(p);
  return 0.0;
}

// Head string and the three spots, in world units on the bed.
float table_markings(vec2 p) {
  float head = 1.0 - smoothstep(0.012, 0.025, abs(p.x + 5.6));
  head *= step(abs(p.y), 5.6);
  float spots = 0.0;
  for (int i = 0; i < 3; ++i) {
    vec2 c = vec2(float(i - 1) * 5.6, 0.0);
    spots = max(spots, 1.0 - smoothstep(0.05, 0.08, length(p - c)));
  }
  return max(head * 0.5, spots);
}

void surface(inout Surface s) {
  if (in_pocket(v_world_pos)) discard;
  vec2 p = v_world_pos.xz;
  vec3 felt = color;
#ifndef LOW
  // Felt fibres: a fine speckle and a slow nap.
  float fibre = noise1(p * 0.35);
  float nap = noise1(p * 0.021 + 0.5);
  felt *= 0.92 + 0.1 * fibre + 0.06 * (nap - 0.5);
#endif
  float cover = cloth_pattern(CLOTH_PATTERN, p) * clamp(pattern_strength, 0.0, 1.0);
  felt = mix(felt, pattern_color, cover);
  if (markings > 0.0 && v_world_pos.y < 0.01) felt = mix(felt, vec3(0.85), table_markings(p) * 0.5 * markings);
  s.albedo = felt * s.albedo;
  s.roughness = 0.92;
  s.metallic = 0.0;
}
