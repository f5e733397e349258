// The finish family: seventeen surface kinds chosen by KIND (or the input `kind` under
// SHARED), with optional pocket cut, washes, fade, clear coat and relief.
#include "include/finish_common.glsl"

uniform vec3 color_a;  // color = #808080
uniform vec3 color_b;  // color = #000000
uniform float roughness;  // = 0.4
uniform float metallic;  // = 0.0
uniform float coat;  // = 0.0
uniform float bump;  // = 1.0
uniform float scale;  // = 1.0
uniform vec3 glow_color;  // color = #000000
uniform float glow_energy;  // = 0.0
uniform int wash_count;  // = 0
uniform vec4 wash[6];
uniform vec3 wash_color[6];  // color = #000000
uniform float fade_start;  // = 0.0
uniform int kind;  // = 0
uniform int cut_pockets;  // = 0

#ifdef SHARED
#define FINISH_KIND kind
#elif defined(KIND)
#define FINISH_KIND KIND
#else
#define FINISH_KIND 0
#endif

// What one kind gives: colour, roughness factor, a relief height (world units before
// `bump`) and where the glow shows.
struct Look {
  vec3 albedo;
  float rough;
  float metal;
  float height;
  float glow;
  float raised;
};

Look look_default() { return Look(color_a, roughness, metallic, 0.0, 1.0, 0.0); }

// Pattern coordinates: the UVs are world lengths along the surface.
vec2 pattern_uv(float size) { return v_uv / (size * max(scale, 0.01)); }

Look kind_lacquer() {
  Look l = look_default();
  // Faint orange peel keeps big lacquered panels from looking like plastic.
  l.albedo = color_a * (0.97 + 0.06 * noise1(pattern_uv(6.0)));
  return l;
}

Look kind_wood() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0);
  float warp = noise_s(p * vec2(0.02, 0.12)) * 3.0;
  float rings = fract(p.y * 1.6 + warp);
  float grain = smoothstep(0.0, 0.55, rings) * smoothstep(1.0, 0.6, rings);
  float fibre = noise1(p * vec2(0.08, 2.4));
  float t = clamp(0.25 + 0.55 * grain + 0.35 * (fibre - 0.5), 0.0, 1.0);
  l.albedo = mix(color_a, color_b, t);
  l.rough = roughness * (0.9 + 0.2 * fibre);
  return l;
}

Look kind_carbon() {
  Look l = look_default();
  vec2 p = pattern_uv(0.22) * 6.0;
  vec2 cell = floor(p);
  vec2 f = fract(p);
  bool across = mod(cell.x + cell.y, 2.0) < 1.0;
  float strand = across ? f.y : f.x;
  float tow = sin(strand * 3.14159);
  float sheen = across ? f.x : f.y;
  l.albedo = mix(color_a, color_b, 0.35 * tow * (0.6 + 0.4 * sin(sheen * 3.14159)));
  l.height = 0.004 * tow;
  l.raised = 1.0;
  return l;
}

Look kind_marble() {
  Look l = look_default();
  vec2 p = pattern_uv(2.0);
  float turb = fbm2(p * 0.05) * 7.0;
  float vein = abs(sin(p.x * 2.2 + p.y * 0.9 + turb));
  float fine = abs(sin(p.x * 5.0 - p.y * 3.0 + turb * 1.7));
  float t = pow(1.0 - vein, 10.0) + 0.4 * pow(1.0 - fine, 24.0);
  l.albedo = mix(color_a, color_b, clamp(0.15 * noise1(p * 0.2) + t, 0.0, 1.0));
  return l;
}

Look kind_leather() {
  Look l = look_default();
  vec2 p = pattern_uv(0.5);
  float pebble = noise1(p * 0.9);
  float crease = 1.0 - smoothstep(0.0, 0.08, abs(noise_s(p * 0.35)));
  l.albedo = mix(color_a, color_b, clamp(0.3 + 0.5 * pebble - 0.3 * crease, 0.0, 1.0));
  l.rough = clamp(roughness + 0.15 * crease, 0.0, 1.0);
  l.height = 0.003 * pebble - 0.002 * crease;
  l.raised = 1.0;
  return l;
}

Look kind_metal() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0);
  float brushed = noise1(p * vec2(0.03, 3.0));
  float blotch = noise1(p * 0.06);
  l.albedo = mix(color_a, color_b, clamp(0.35 + 0.45 * brushed + 0.3 * (blotch - 0.5), 0.0, 1.0));
  l.rough = roughness * (0.85 + 0.3 * brushed);
  return l;
}

Look kind_brick() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0) * vec2(1.0 / 2.2, 1.0 / 0.8);
  float row = floor(p.y);
  vec2 b = vec2(p.x + 0.5 * mod(row, 2.0), p.y);
  vec2 f = fract(b);
  vec2 id = floor(b);
  float mortar = 1.0 - smoothstep(0.0, 0.06, min(min(f.x, 1.0 - f.x) * 2.2, min(f.y, 1.0 - f.y) * 0.8));
  float tone = hash21(id);
  vec3 brick = color_a * (0.8 + 0.4 * tone) * (0.85 + 0.3 * noise1(p * 0.4));
  l.albedo = mix(brick, color_b, mortar);
  l.rough = clamp(roughness + 0.2 * mortar, 0.0, 1.0);
  l.height = -0.02 * mortar + 0.004 * noise1(p * 0.7);
  l.raised = 1.0;
  return l;
}

Look kind_concrete() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0);
  float blotch = fbm2(p * 0.05);
  float pits = smoothstep(0.78, 0.9, noise1(p * 1.3 + 0.5));
  l.albedo = mix(color_a, color_b, clamp(blotch * 1.2 - 0.1, 0.0, 1.0)) * (1.0 - 0.35 * pits);
  l.rough = clamp(roughness + 0.2 * (blotch - 0.5), 0.02, 1.0);
  l.height = 0.006 * blotch - 0.006 * pits;
  l.raised = 1.0;
  return l;
}

Look kind_panel() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0) / vec2(3.0, 1.5);
  vec2 f = fract(p);
  float seam = 1.0 - smoothstep(0.0, 0.025, min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y) * 2.0));
  float strip = smoothstep(0.46, 0.5, f.y) * smoothstep(0.54, 0.5, f.y) * step(0.2, f.x) * step(f.x, 0.8);
  l.albedo = mix(color_a, color_b, 0.3 + 0.4 * hash21(floor(p))) * (1.0 - 0.6 * seam);
  l.height = -0.01 * seam;
  l.glow = clamp(strip + 0.35 * seam, 0.0, 1.0);
  l.raised = 1.0;
  return l;
}

Look kind_planks() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0);
  float width = 1.8;
  float board = floor(p.y / width);
  float len = 12.0;
  float along = p.x / len + hash21(vec2(board, 3.0));
  vec2 f = vec2(fract(along), fract(p.y / width));
  float seam = 1.0 - smoothstep(0.0, 0.02, min(f.y, 1.0 - f.y)) * smoothstep(0.0, 0.004, min(f.x, 1.0 - f.x));
  float grain = noise1(vec2(p.x * 0.02, p.y * 0.6) + hash21(vec2(board, floor(along))));
  float t = clamp(0.2 + 0.6 * grain + 0.25 * hash21(vec2(floor(along), board)), 0.0, 1.0);
  l.albedo = mix(color_a, color_b, t) * (1.0 - 0.55 * seam);
  l.height = -0.01 * seam + 0.001 * grain;
  l.raised = 1.0;
  return l;
}

Look kind_tiles() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0) / 2.5;
  vec2 cell = floor(p);
  vec2 f = fract(p);
  float grout = 1.0 - smoothstep(0.0, 0.03, min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)));
  bool odd = mod(cell.x + cell.y, 2.0) >= 1.0;
  vec3 tile = (odd ? color_b : color_a) * (0.92 + 0.16 * noise1(p * 0.3));
  l.albedo = mix(tile, mix(color_a, color_b, 0.5) * 0.5, grout);
  l.rough = clamp(roughness + 0.3 * grout, 0.0, 1.0);
  l.height = -0.012 * grout;
  l.raised = 1.0;
  return l;
}

Look kind_grid() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0) / 2.0;
  vec2 f = abs(fract(p) - 0.5);
  float line = smoothstep(0.46, 0.495, max(f.x, f.y));
  l.albedo = mix(color_b, color_a, line);
  l.glow = line;
  return l;
}

Look kind_rug() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0);
  vec2 d = abs(fract(p / 3.0) - 0.5);
  float diamond = step(d.x + d.y, 0.32) - step(d.x + d.y, 0.22);
  float weave = noise1(p * vec2(2.0, 0.5)) * 0.5 + noise1(p * vec2(0.5, 2.0)) * 0.5;
  l.albedo = mix(color_a, color_b, clamp(diamond * 0.85 + 0.2 * (weave - 0.5), 0.0, 1.0));
  l.rough = clamp(roughness, 0.6, 1.0);
  return l;
}

Look kind_scales() {
  Look l = look_default();
  vec2 p = pattern_uv(0.12) * vec2(1.0, 1.4);
  float row = floor(p.y);
  vec2 q = vec2(p.x + 0.5 * mod(row, 2.0), p.y);
  vec2 f = fract(q) - vec2(0.5, 0.0);
  float r = length(f * vec2(1.0, 1.3));
  float scale_edge = smoothstep(0.35, 0.55, r);
  float dome = 1.0 - clamp(r / 0.55, 0.0, 1.0);
  float tone = hash21(floor(q));
  l.albedo = mix(color_a * (0.85 + 0.3 * tone), color_b, scale_edge * 0.8);
  l.height = 0.003 * dome;
  l.raised = 1.0;
  return l;
}

Look kind_ice() {
  Look l = look_default();
  vec3 view = normalize(u_camera_pos - v_world_pos);
  float facing = clamp(dot(view, normalize(v_normal)), 0.0, 1.0);
  float inner = noise1(v_world_pos.xz * 0.05 + v_world_pos.y * 0.03);
  float rim = pow(1.0 - facing, 3.0);
  l.albedo = mix(color_a, color_b, clamp(rim + 0.3 * inner, 0.0, 1.0));
  l.glow = 0.5 + 0.5 * inner;
  return l;
}

Look kind_ember() {
  Look l = look_default();
  vec2 p = pattern_uv(3.0);
  float n = fbm2(p * 0.08 + vec2(0.0, u_time * 0.004));
  float crack = 1.0 - smoothstep(0.0, 0.06, abs(n - 0.5));
  float pulse = 0.8 + 0.2 * sin(u_time * 1.3 + n * 12.0);
  l.albedo = mix(color_a, color_b, noise1(p * 0.3)) * (1.0 - crack);
  l.rough = clamp(roughness + 0.2 * crack, 0.0, 1.0);
  l.height = 0.008 * (1.0 - crack) * noise1(p * 0.5) - 0.006 * crack;
  l.glow = crack * pulse;
  l.raised = 1.0;
  return l;
}

Look kind_thread() {
  Look l = look_default();
  vec2 p = pattern_uv(1.0);
  float wind = fract(p.x * 0.6 + p.y * 0.08);
  float cord = sin(wind * 3.14159);
  float twist = noise1(p * vec2(0.4, 4.0));
  l.albedo = mix(color_b, color_a, clamp(0.25 + 0.75 * cord + 0.15 * (twist - 0.5), 0.0, 1.0));
  l.height = 0.002 * cord;
  l.raised = 1.0;
  return l;
}

Look finish_look(int k) {
  if (k == 1) return kind_wood();
  if (k == 2) return kind_carbon();
  if (k == 3) return kind_marble();
  if (k == 4) return kind_leather();
  if (k == 5) return kind_metal();
  if (k == 6) return kind_brick();
  if (k == 7) return kind_concrete();
  if (k == 8) return kind_panel();
  if (k == 9) return kind_planks();
  if (k == 10) return kind_tiles();
  if (k == 11) return kind_grid();
  if (k == 12) return kind_rug();
  if (k == 13) return kind_scales();
  if (k == 14) return kind_ice();
  if (k == 15) return kind_ember();
  if (k == 16) return kind_thread();
  return kind_lacquer();
}

void surface(inout Surface s) {
#ifdef CUT
  if (in_pocket(v_world_pos)) discard;
#elif defined(SHARED)
  // The compatibility renderer passes the cut as an input.
  if (cut_pockets != 0 && in_pocket(v_world_pos)) discard;
#endif
  Look l = finish_look(FINISH_KIND);
  s.albedo = l.albedo * s.albedo;
  s.roughness = clamp(l.rough, 0.02, 1.0);
  s.metallic = clamp(l.metal, 0.0, 1.0);
  s.emission = glow_color * glow_energy * l.glow;
#ifdef RELIEF
  if (bump > 0.0 && l.raised > 0.5) s.normal = bump_normal(s.normal, l.height * bump);
#endif
#ifdef COAT
  if (coat > 0.0) {
    s.clearcoat = clamp(coat, 0.0, 1.0);
    s.clearcoat_roughness = 0.05;
  }
#endif
#ifdef WASH
  for (int i = 0; i < 6; ++i) {
    if (i >= wash_count) break;
    float r = max(wash[i].w, 0.001);
    float d = length(v_world_pos - wash[i].xyz) / r;
    float pool = exp(-2.5 * d * d);
    s.emission += wash_color[i] * pool * 0.6;
    s.albedo *= 1.0 + 0.35 * pool;
  }
#endif
#ifdef FADE
  if (fade_start > 0.0) {
    float dist = length(v_world_pos.xz);
    s.alpha *= 1.0 - smoothstep(fade_start, fade_start * 2.4, dist);
  }
#endif
}
