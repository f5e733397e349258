// Profile backgrounds 5 to 20: four patterns (rays, hexagons, waves, diamonds) in four
// colour families, each a deep base with a brighter accent, moving slowly.
precision highp float;
uniform int kind;      // = 5
uniform float aspect;  // = 1.7778

float cb_hash(vec2 p) {
  p = fract(p * vec2(127.1, 311.7));
  p += dot(p, p + 19.19);
  return fract(p.x * p.y);
}

// Colour family: deep base, mid tone, accent.
void cb_palette(int family, out vec3 base, out vec3 mid, out vec3 accent) {
  if (family == 0) {         // gold
    base = vec3(0.09, 0.05, 0.02); mid = vec3(0.35, 0.22, 0.06); accent = vec3(1.0, 0.78, 0.32);
  } else if (family == 1) {  // emerald
    base = vec3(0.01, 0.07, 0.05); mid = vec3(0.05, 0.3, 0.2); accent = vec3(0.3, 0.95, 0.65);
  } else if (family == 2) {  // crimson
    base = vec3(0.08, 0.01, 0.03); mid = vec3(0.38, 0.06, 0.12); accent = vec3(1.0, 0.38, 0.45);
  } else {                   // violet
    base = vec3(0.04, 0.02, 0.1); mid = vec3(0.2, 0.1, 0.42); accent = vec3(0.7, 0.5, 1.0);
  }
}

float cb_rays(vec2 p) {
  float a = atan(p.y, p.x) + TIME * 0.05;
  float r = length(p);
  float rays = 0.5 + 0.5 * cos(a * 14.0);
  return pow(rays, 3.0) * (1.0 - smoothstep(0.1, 1.2, r)) + 0.6 * exp(-r * r * 9.0);
}

float cb_hexagons(vec2 p) {
  p *= 7.0;
  p.y += TIME * 0.06;
  vec2 s = vec2(1.0, 1.7320508);
  vec2 a = mod(p, s) - s * 0.5;
  vec2 b = mod(p - s * 0.5, s) - s * 0.5;
  vec2 g = dot(a, a) < dot(b, b) ? a : b;
  vec2 q = abs(g);
  float edge = 0.5 - max(dot(q, s * 0.5), q.x);
  vec2 cell = p - g;
  float glow = cb_hash(floor(cell * 10.0) * 0.1);
  float pulse = 0.5 + 0.5 * sin(TIME * 0.6 + glow * 6.283);
  return (1.0 - smoothstep(0.0, 0.06, edge)) * 0.8 + glow * pulse * 0.25;
}

float cb_waves(vec2 p) {
  float v = 0.0;
  for (int i = 0; i < 4; ++i) {
    float fi = float(i);
    float y = 0.25 * sin(p.x * (2.0 + fi) + TIME * (0.15 + 0.05 * fi) + fi * 1.7) - 0.3 + fi * 0.2;
    float w = (p.y - y) * 28.0;
    v += exp(-w * w) * (0.9 - fi * 0.15);
    v += 0.15 * (1.0 - smoothstep(0.0, 0.4, p.y - y)) * step(y, p.y);
  }
  return v;
}

float cb_diamonds(vec2 p) {
  vec2 q = p * 6.0;
  q = vec2(q.x + q.y, q.y - q.x) * 0.7071;
  q.x += TIME * 0.05;
  vec2 f = abs(fract(q) - 0.5);
  float edge = (1.0 - smoothstep(0.0, 0.05, 0.5 - max(f.x, f.y)));
  float check = mod(floor(q.x) + floor(q.y), 2.0);
  return edge * 0.9 + check * 0.18;
}

vec4 shade() {
  vec2 uv = UV;
  int k = clamp(kind, 5, 20) - 5;
  int pattern = k - (k / 4) * 4;
  int family = k / 4;
  vec3 base, mid, accent;
  cb_palette(family, base, mid, accent);
  vec2 p = vec2((uv.x - 0.5) * max(aspect, 0.01), uv.y - 0.5);
  float v;
  if (pattern == 0) v = cb_rays(p);
  else if (pattern == 1) v = cb_hexagons(p);
  else if (pattern == 2) v = cb_waves(p);
  else v = cb_diamonds(p);
  vec3 c = mix(base, mid, (1.0 - smoothstep(0.0, 0.9, length(p))) * 0.8);
  c += accent * clamp(v, 0.0, 1.5) * 0.22;
  c *= 1.0 - 0.4 * smoothstep(0.3, 0.9, length(p / vec2(max(aspect, 0.01) * 0.5, 0.5)) * 0.7);
  return vec4(c, 1.0);
}

