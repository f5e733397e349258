// Full-size page backgrounds. Kind 0 is the dark page behind every screen without the
// table; kinds 1 to 4 are profile backgrounds. Everything moves slowly and stays dark
// enough for cream text on top.
precision highp float;
uniform int kind;      // = 0
uniform float aspect;  // = 1.7778

float bk_hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

float bk_noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(bk_hash(i), bk_hash(i + vec2(1.0, 0.0)), u.x),
             mix(bk_hash(i + vec2(0.0, 1.0)), bk_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float bk_fbm(vec2 p) {
  float v = 0.0;
  float a = 0.5;
  for (int i = 0; i < 4; ++i) {
    v += a * bk_noise(p);
    p = p * 2.03 + vec2(1.7, 9.2);
    a *= 0.5;
  }
  return v;
}

// Page coordinates: x across in units of the height, y down, centred.
vec2 bk_page(vec2 uv) { return vec2((uv.x - 0.5) * max(aspect, 0.01), uv.y - 0.5); }

vec3 bk_page_dark(vec2 uv, vec2 p) {
  vec3 top = vec3(0.043, 0.071, 0.149);
  vec3 bottom = vec3(0.016, 0.027, 0.063);
  vec3 c = mix(top, bottom, smoothstep(0.0, 1.0, uv.y));
  // Two broad, slow glows: blue upper left, a hint of cyan lower right.
  float t = TIME * 0.05;
  vec2 g1 = vec2(-0.55 * aspect * 0.5 + 0.08 * sin(t), -0.32);
  vec2 g2 = vec2(0.5 * aspect * 0.5, 0.38 + 0.05 * cos(t * 1.3));
  c += vec3(0.09, 0.2, 0.5) * 0.55 * exp(-dot(p - g1, p - g1) * 3.2);
  c += vec3(0.05, 0.35, 0.45) * 0.28 * exp(-dot(p - g2, p - g2) * 4.5);
  // Soft drifting haze keeps large flat areas from banding.
  c += (bk_fbm(p * 2.2 + vec2(t, -t * 0.7)) - 0.5) * 0.025;
  return c;
}

vec3 bk_aurora(vec2 uv, vec2 p) {
  vec3 c = mix(vec3(0.02, 0.05, 0.1), vec3(0.01, 0.02, 0.05), uv.y);
  float t = TIME * 0.12;
  for (int i = 0; i < 3; ++i) {
    float fi = float(i);
    float y = -0.15 + 0.12 * fi + 0.08 * sin(p.x * (1.6 + fi * 0.7) + t * (1.0 + fi * 0.3));
    float w = (p.y - y) * (9.0 - fi * 2.0);
    float band = exp(-w * w);
    vec3 col = mix(vec3(0.15, 0.85, 0.6), vec3(0.35, 0.35, 0.95), fi * 0.5);
    c += col * band * (0.35 - fi * 0.07) * (0.6 + 0.4 * bk_fbm(vec2(p.x * 3.0 + t, fi)));
  }
  return c;
}

vec3 bk_felt(vec2 uv, vec2 p) {
  vec3 c = mix(vec3(0.03, 0.16, 0.1), vec3(0.01, 0.06, 0.04), length(p) * 1.2);
  c *= 0.85 + 0.3 * bk_noise(p * 220.0);
  // A lamp pool of light drifting gently over the cloth.
  vec2 lamp = vec2(0.12 * sin(TIME * 0.1), -0.1);
  c += vec3(0.1, 0.2, 0.12) * exp(-dot(p - lamp, p - lamp) * 5.0);
  return c;
}

vec3 bk_stripes(vec2 uv, vec2 p) {
  vec3 c = mix(vec3(0.1, 0.03, 0.07), vec3(0.03, 0.01, 0.04), uv.y);
  float s = fract((p.x + p.y) * 6.0 - TIME * 0.08);
  float line = smoothstep(0.0, 0.03, s) * (1.0 - smoothstep(0.47, 0.5, s));
  c += vec3(0.35, 0.08, 0.18) * line * 0.28 * (1.0 - uv.y * 0.6);
  return c;
}

vec3 bk_bokeh(vec2 uv, vec2 p) {
  vec3 c = mix(vec3(0.06, 0.04, 0.12), vec3(0.02, 0.01, 0.05), uv.y);
  for (int i = 0; i < 14; ++i) {
    float fi = float(i);
    vec2 centre = vec2((bk_hash(vec2(fi, 1.3)) - 0.5) * aspect, bk_hash(vec2(fi, 7.1)) - 0.5);
    centre.y += 0.03 * sin(TIME * 0.2 + fi);
    float r = 0.03 + 0.07 * bk_hash(vec2(fi, 3.7));
    float d = length(p - centre);
    vec3 col = mix(vec3(0.95, 0.75, 0.3), vec3(0.4, 0.5, 1.0), bk_hash(vec2(fi, 9.9)));
    c += col * 0.12 * (1.0 - smoothstep(r * 0.8, r, d));
  }
  return c;
}

vec4 shade() {
  vec2 uv = UV;
  vec2 p = bk_page(uv);
  vec3 c;
  if (kind == 1) c = bk_aurora(uv, p);
  else if (kind == 2) c = bk_felt(uv, p);
  else if (kind == 3) c = bk_stripes(uv, p);
  else if (kind == 4) c = bk_bokeh(uv, p);
  else c = bk_page_dark(uv, p);
  // Vignette toward the corners.
  c *= 1.0 - 0.35 * smoothstep(0.35, 1.0, length(p / vec2(max(aspect, 0.01) * 0.5, 0.5)) * 0.75);
  return vec4(c, 1.0);
}

