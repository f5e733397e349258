// Draws the ball pictures: the sixteen standard faces (PNG), the vintage, tour and trophy
// face series and the thirteen detail motifs (WebP). Every picture wraps the ball's sphere
// as longitude (x, from +x toward +z) by latitude (y, north pole at the top row), the way the
// ball mesh lays out its UVs. Deterministic: the same bytes on every run.
//
// Faces: the colour of the body, white number discs facing +z and -z with the number drawn
// in strokes, the stripe of 9-15, the dot of the cue ball. The alpha channel tells the ball
// program the body (255) from the discs and dots (128), so no motif covers a number.
// Motifs: r where the ink goes, g the mix between the two tints, b the motif's shading
// (0 dark, 1 light), a where it glows.
//
// Usage: gen_ball_pictures OUT_DIR
#include <webp/encode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int W = 1024;
constexpr int H = 512;
constexpr float PI = 3.14159265358979f;
// One pixel's angle on the sphere, for edge smoothing.
constexpr float PX = 2.0f * PI / W;

vec3 rgb(std::uint32_t c) {
  return vec3(static_cast<float>((c >> 16) & 255), static_cast<float>((c >> 8) & 255), static_cast<float>(c & 255)) /
         255.0f;
}

float smooth(float e0, float e1, float v) {
  const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// ---- noise on the sphere (no seams, no pinching at the poles) ----

float hash3(glm::ivec3 p) {
  std::uint32_t h = static_cast<std::uint32_t>(p.x) * 73856093u ^ static_cast<std::uint32_t>(p.y) * 19349663u ^
                    static_cast<std::uint32_t>(p.z) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}

float value_noise(vec3 p) {
  const vec3 f = glm::floor(p);
  const glm::ivec3 i(f);
  vec3 t = p - f;
  t = t * t * (3.0f - 2.0f * t);
  float n[2][2][2];
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b)
      for (int c = 0; c < 2; ++c) n[a][b][c] = hash3(i + glm::ivec3(a, b, c));
  auto lerp = [](float x, float y, float k) { return x + (y - x) * k; };
  const float x00 = lerp(n[0][0][0], n[1][0][0], t.x), x10 = lerp(n[0][1][0], n[1][1][0], t.x);
  const float x01 = lerp(n[0][0][1], n[1][0][1], t.x), x11 = lerp(n[0][1][1], n[1][1][1], t.x);
  return lerp(lerp(x00, x10, t.y), lerp(x01, x11, t.y), t.z);
}

float fbm(vec3 p, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * value_noise(p);
    norm += amp;
    p = p * 2.03f + vec3(1.7f, 9.2f, 3.1f);
    amp *= 0.5f;
  }
  return sum / norm;
}

// Evenly spread points on the sphere.
std::vector<vec3> fibonacci(int n) {
  std::vector<vec3> pts;
  const float golden = PI * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < n; ++i) {
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float r = std::sqrt(1.0f - y * y);
    const float th = golden * static_cast<float>(i);
    pts.emplace_back(r * std::cos(th), y, r * std::sin(th));
  }
  return pts;
}

// The nearest two of `pts` to n (angles), and the index of the nearest.
struct Near {
  float d1 = 10, d2 = 10;
  int index = 0;
};
Near nearest(const std::vector<vec3>& pts, vec3 n) {
  // Nearest by the largest dot product; angles only for the two kept.
  float c1 = -2, c2 = -2;
  Near r;
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    const float c = glm::dot(n, pts[static_cast<std::size_t>(i)]);
    if (c > c1) {
      c2 = c1;
      c1 = c;
      r.index = i;
    } else if (c > c2) {
      c2 = c;
    }
  }
  r.d1 = std::acos(std::clamp(c1, -1.0f, 1.0f));
  r.d2 = std::acos(std::clamp(c2, -1.0f, 1.0f));
  return r;
}

// ---- the numbers, drawn as strokes in a box 0.6 wide and 1 high (y down) ----

using Stroke = std::vector<vec2>;

Stroke arc(vec2 c, vec2 r, float from_deg, float to_deg, int steps = 24) {
  Stroke s;
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(from_deg + (to_deg - from_deg) * static_cast<float>(i) / static_cast<float>(steps));
    s.emplace_back(c.x + r.x * std::cos(a), c.y - r.y * std::sin(a));
  }
  return s;
}
Stroke line(vec2 a, vec2 b) { return {a, b}; }
Stroke join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::array<std::vector<Stroke>, 10>& digits() {
  static const std::array<std::vector<Stroke>, 10> d = [] {
    std::array<std::vector<Stroke>, 10> g;
    g[0] = {arc({0.3f, 0.5f}, {0.24f, 0.4f}, 0, 360, 48)};
    g[1] = {line({0.34f, 0.1f}, {0.34f, 0.9f}), line({0.14f, 0.28f}, {0.34f, 0.1f})};
    g[2] = {join(arc({0.3f, 0.32f}, {0.23f, 0.22f}, 160, -40), Stroke{{0.06f, 0.9f}, {0.56f, 0.9f}})};
    g[3] = {arc({0.29f, 0.3f}, {0.21f, 0.2f}, 160, -90), arc({0.29f, 0.69f}, {0.24f, 0.21f}, 90, -160)};
    g[4] = {Stroke{{0.42f, 0.9f}, {0.42f, 0.1f}, {0.04f, 0.66f}, {0.58f, 0.66f}}};
    g[5] = {join(Stroke{{0.52f, 0.1f}, {0.14f, 0.1f}, {0.1f, 0.46f}}, arc({0.3f, 0.64f}, {0.24f, 0.26f}, 130, -150))};
    g[6] = {join(arc({0.3f, 0.66f}, {0.23f, 0.24f}, 180, 540), arc({0.55f, 0.66f}, {0.48f, 0.56f}, 180, 115))};
    g[7] = {Stroke{{0.04f, 0.1f}, {0.56f, 0.1f}, {0.22f, 0.9f}}};
    g[8] = {arc({0.3f, 0.29f}, {0.19f, 0.19f}, 0, 360, 40), arc({0.3f, 0.69f}, {0.24f, 0.21f}, 0, 360, 40)};
    g[9] = {join(arc({0.3f, 0.34f}, {0.23f, 0.24f}, 0, 360), arc({0.05f, 0.34f}, {0.48f, 0.56f}, 0, -65))};
    return g;
  }();
  return d;
}

float segment_distance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Distance from p (in digit-box units, origin at the number's centre) to the strokes of `n`.
float number_distance(int n, vec2 p) {
  const std::string text = std::to_string(n);
  const float advance = 0.66f;
  const float width = advance * static_cast<float>(text.size()) - 0.06f;
  float best = 1e9f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const vec2 origin(-width / 2 + advance * static_cast<float>(i), -0.5f);
    const vec2 q = p - origin;
    if (q.x < -0.4f || q.x > 1.0f) continue;
    for (const Stroke& s : digits()[static_cast<std::size_t>(text[i] - '0')])
      for (std::size_t k = 1; k < s.size(); ++k) best = std::min(best, segment_distance(q, s[k - 1], s[k]));
  }
  return best;
}

// ---- a picture ----

struct Picture {
  std::vector<std::uint8_t> px = std::vector<std::uint8_t>(static_cast<std::size_t>(W * H * 4));
  void set(int x, int y, vec4 c) {
    std::uint8_t* p = &px[static_cast<std::size_t>((y * W + x) * 4)];
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
  }
};

// Fills a picture from a function of the direction on the sphere.
Picture paint(const std::function<vec4(vec3)>& f) {
  Picture pic;
  for (int y = 0; y < H; ++y) {
    const float phi = (static_cast<float>(y) + 0.5f) / H * PI;
    for (int x = 0; x < W; ++x) {
      const float th = (static_cast<float>(x) + 0.5f) / W * 2.0f * PI;
      const vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      pic.set(x, y, f(n));
    }
  }
  return pic;
}

bool save_png(const std::filesystem::path& path, const Picture& p) {
  return stbi_write_png(path.string().c_str(), W, H, 4, p.px.data(), W * 4) != 0;
}

bool save_webp(const std::filesystem::path& path, const Picture& p) {
  // `exact`: the motifs keep their colour channels where alpha is 0, which the encoder
  // would otherwise be free to change.
  WebPConfig config;
  if (!WebPConfigInit(&config)) return false;
  config.quality = 92.0f;
  config.method = 4;
  config.exact = 1;
  WebPPicture pic;
  if (!WebPPictureInit(&pic)) return false;
  pic.width = W;
  pic.height = H;
  pic.use_argb = 1;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  pic.writer = WebPMemoryWrite;
  pic.custom_ptr = &writer;
  bool ok = WebPPictureImportRGBA(&pic, p.px.data(), W * 4) && WebPEncode(&config, &pic);
  if (ok) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(writer.mem), static_cast<std::streamsize>(writer.size));
    ok = static_cast<bool>(f);
  }
  WebPPictureFree(&pic);
  WebPMemoryWriterClear(&writer);
  return ok;
}

// ---- faces ----

// The standard colours of balls 1-8 (9-15 repeat 1-7 as stripes).
const std::array<std::uint32_t, 9> COLOURS = {0xf2eee2, 0xf4b400, 0x1746c8, 0xd42a1e, 0x54288a,
                                              0xf06b12, 0x168a3c, 0x86201c, 0x141416};

struct FaceStyle {
  vec3 ivory = rgb(0xf4f0e4);     // the white of discs and stripe balls
  vec3 ink = rgb(0x141414);       // the numbers
  float disc = 0.43f;             // angular radius of a number disc
  float stripe = 0.52f;           // half height of the stripe, radians of latitude
  float ring = 0.0f;              // a ring of the ball's colour round the disc, its width
  std::function<vec3(int, vec3)> body;  // the body colour of ball n at a direction
  std::vector<vec3> dots = {vec3(0, 0, 1), vec3(0, 0, -1)};  // cue-ball dots
  vec3 dot = rgb(0xc8201c);
  float dot_size = 0.085f;
  vec3 cue = rgb(0xf4f0e4);
};

vec4 face(const FaceStyle& s, int n, vec3 dir) {
  const float edge = PX * 1.2f;
  if (n == 0) {
    vec3 c = s.body ? s.body(0, dir) : s.cue;
    float mark = 0;
    for (const vec3& d : s.dots) {
      const float a = std::acos(std::clamp(glm::dot(dir, d), -1.0f, 1.0f));
      mark = std::max(mark, 1.0f - smooth(s.dot_size - edge, s.dot_size + edge, a));
    }
    c = glm::mix(c, s.dot, mark);
    return vec4(c, 1.0f - 0.5f * mark);
  }
  const vec3 colour = rgb(COLOURS[static_cast<std::size_t>(n > 8 ? n - 8 : n)]);
  vec3 body = s.body ? s.body(n, dir) : colour;
  if (n > 8) {
    const float lat = std::asin(std::clamp(dir.y, -1.0f, 1.0f));
    const float band = 1.0f - smooth(s.stripe - edge, s.stripe + edge, std::abs(lat));
    body = glm::mix(s.body ? s.body(0, dir) : s.ivory, body, band);
  }
  // The two number discs, at +z and -z, upright with the ball's +y.
  for (float side : {1.0f, -1.0f}) {
    const vec3 c(0, 0, side);
    const float cosa = glm::dot(dir, c);
    if (cosa <= 0.5f) continue;
    const float a = std::acos(std::clamp(cosa, -1.0f, 1.0f));
    const float outer = s.disc + s.ring;
    if (a > outer + edge) continue;
    const float in_disc = 1.0f - smooth(s.disc - edge, s.disc + edge, a);
    const float in_ring = (1.0f - smooth(outer - edge, outer + edge, a)) * (1.0f - in_disc);
    // Gnomonic projection onto the disc's plane: straight strokes stay straight.
    const vec2 p(dir.x * side / cosa, dir.y / cosa);
    const float scale = std::tan(s.disc) * 1.2f;  // digit box height in plane units
    const float d = number_distance(n, vec2(p.x, -p.y) / scale);
    const float stroke = 0.1f, aa = edge / scale * 1.5f;
    const float ink = (1.0f - smooth(stroke - aa, stroke + aa, d)) * in_disc;
    vec3 c2 = glm::mix(body, colour * 0.55f, in_ring);
    c2 = glm::mix(c2, s.ivory, in_disc);
    c2 = glm::mix(c2, s.ink, ink);
    return vec4(c2, 1.0f - 0.5f * in_disc);
  }
  return vec4(body, 1.0f);
}

FaceStyle standard() { return FaceStyle{}; }

FaceStyle vintage() {
  FaceStyle s;
  s.ivory = rgb(0xe6d6b4);
  s.ink = rgb(0x2a1a10);
  s.cue = rgb(0xe9dcbc);
  s.dot = rgb(0x8a2a1c);
  s.body = [ivory = s.ivory](int n, vec3 dir) {
    const vec3 colour = n == 0 ? ivory : rgb(COLOURS[static_cast<std::size_t>(n > 8 ? n - 8 : n)]);
    // Aged: duller, warmer, mottled, with a faint craze of hairlines.
    const float grey = glm::dot(colour, vec3(0.3f, 0.55f, 0.15f));
    vec3 c = glm::mix(colour, vec3(grey), 0.25f) * vec3(1.0f, 0.95f, 0.82f);
    const float mottle = fbm(dir * 6.0f + vec3(static_cast<float>(n)));
    c *= 0.86f + 0.2f * mottle;
    const float craze = std::abs(fbm(dir * 14.0f, 3) - 0.5f);
    c *= 1.0f - 0.18f * (1.0f - smooth(0.0f, 0.02f, craze));
    return c;
  };
  return s;
}

FaceStyle tour() {
  FaceStyle s;
  s.disc = 0.47f;
  s.ring = 0.05f;
  s.stripe = 0.6f;
  s.ivory = rgb(0xfbfbf6);
  // The television cue ball: six dots, so its spin reads on camera.
  s.dots = {vec3(0, 0, 1), vec3(0, 0, -1), vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0), vec3(0, -1, 0)};
  s.dot = rgb(0xd01818);
  s.dot_size = 0.12f;
  s.body = [](int n, vec3) {
    if (n == 0) return rgb(0xfbfbf6);
    // Brighter, purer colours for the screen.
    const vec3 c = rgb(COLOURS[static_cast<std::size_t>(n > 8 ? n - 8 : n)]);
    return glm::clamp(c * 1.12f + vec3(0.02f), vec3(0), vec3(1));
  };
  return s;
}

FaceStyle trophy() {
  FaceStyle s;
  s.ivory = rgb(0xf7eed8);
  s.ink = rgb(0x2a1c08);
  s.ring = 0.045f;
  s.dot = rgb(0xd6a640);
  s.cue = rgb(0xf3ead6);
  s.body = [](int n, vec3) {
    const vec3 gold = rgb(0xd9aa48);
    if (n == 0) return rgb(0xf3ead6);
    const vec3 c = rgb(COLOURS[static_cast<std::size_t>(n > 8 ? n - 8 : n)]);
    return glm::mix(c, gold, 0.45f);
  };
  return s;
}

// ---- detail motifs ----

// A 2D pattern on the sphere from three planar projections, blended by the normal.
vec4 triplanar(vec3 n, float scale, const std::function<vec4(vec2)>& f) {
  vec3 w = glm::pow(glm::abs(n), vec3(4.0f));
  w /= w.x + w.y + w.z;
  return f(vec2(n.y, n.z) * scale) * w.x + f(vec2(n.x, n.z) * scale) * w.y + f(vec2(n.x, n.y) * scale) * w.z;
}

float fract(float v) { return v - std::floor(v); }

vec4 carbon(vec3 n) {
  return triplanar(n, 9.0f, [](vec2 p) {
    // Twill: tows alternate direction in a staggered checker.
    const float cx = std::floor(p.x), cy = std::floor(p.y);
    const bool along = static_cast<int>(cx + cy) % 2 == 0;
    const float t = along ? fract(p.y) : fract(p.x);
    const float across = along ? fract(p.x) : fract(p.y);
    const float tow = 0.35f + 0.65f * std::sin(PI * t);
    const float fibre = 0.9f + 0.1f * std::sin(across * 40.0f);
    return vec4(0, 0, std::clamp(tow * fibre * 0.8f, 0.0f, 1.0f), 0);
  });
}

vec4 marble(vec3 n) {
  const float warp = fbm(n * 2.5f);
  const float v = std::sin((n.x * 3.0f + n.y * 1.5f + warp * 6.0f) * 2.2f);
  const float vein = 1.0f - smooth(0.0f, 0.12f, std::abs(v));
  const float fine = 1.0f - smooth(0.0f, 0.05f, std::abs(std::sin((n.z * 5.0f + fbm(n * 5.0f) * 5.0f) * 3.0f)));
  return vec4(std::max(vein, fine * 0.5f), 0, 0.55f + 0.45f * fbm(n * 3.0f), 0);
}

vec4 dragon(const std::vector<vec3>& scales, vec3 n) {
  const Near r = nearest(scales, n);
  const float edge = (r.d2 - r.d1);  // 0 on a border
  const float rim = 1.0f - smooth(0.0f, 0.035f, edge);
  const float dome = smooth(0.0f, 0.12f, edge);
  return vec4(rim * 0.9f, 0, 0.25f + 0.75f * dome, 0);
}

vec4 tech(vec3 n) {
  return triplanar(n, 7.0f, [](vec2 p) {
    // Traces on a grid: each cell runs one straight line and sometimes a pad.
    const vec2 cell = glm::floor(p);
    const vec2 f = p - cell;
    const float h = hash3(glm::ivec3(static_cast<int>(cell.x), static_cast<int>(cell.y), 7));
    float d = h < 0.5f ? std::abs(f.y - 0.5f) : std::abs(f.x - 0.5f);
    if (h > 0.8f) d = std::min(d, std::abs(f.x - f.y));
    float trace = 1.0f - smooth(0.04f, 0.07f, d);
    const float pad = 1.0f - smooth(0.1f, 0.14f, glm::length(f - vec2(0.5f)));
    trace = std::max(trace, h > 0.65f ? pad : 0.0f);
    return vec4(trace, 0, 0.6f + 0.4f * trace, trace);
  });
}

vec4 galaxy(vec3 n) {
  const float neb = fbm(n * 2.2f + vec3(fbm(n * 4.0f) * 2.0f));
  const float swirl = fbm(n * 5.0f, 3);
  // Stars: a sparse hash on a fine lattice, sharpened.
  const vec3 q = n * 90.0f;
  const float star = std::pow(value_noise(q), 28.0f) * 3.0f + std::pow(value_noise(q * 0.5f + 3.0f), 40.0f) * 6.0f;
  const float s = std::clamp(star, 0.0f, 1.0f);
  return vec4(s, std::clamp(neb * 1.4f - 0.2f, 0.0f, 1.0f), 0.3f + 0.7f * swirl * neb, s);
}

vec4 wood(vec3 n) {
  // Turned from a block: rings about the ball's vertical axis, warped.
  const float r = std::sqrt(n.x * n.x + n.z * n.z) * 7.0f + fbm(n * 3.0f) * 2.5f + n.y * 0.8f;
  const float ring = fract(r);
  const float line = 1.0f - smooth(0.0f, 0.18f, std::min(ring, 1.0f - ring));
  const float grain = fbm(vec3(n.x * 2.0f, n.y * 30.0f, n.z * 2.0f), 3);
  return vec4(line * 0.8f + grain * 0.2f, 0, 0.55f + 0.3f * ring + 0.15f * grain, 0);
}

vec4 golf(const std::vector<vec3>& dimples, vec3 n) {
  const Near r = nearest(dimples, n);
  const float radius = 0.085f;
  const float inside = 1.0f - smooth(radius - 0.01f, radius, r.d1);
  const float depth = inside * (1.0f - (r.d1 / radius) * (r.d1 / radius));
  const float rim = inside * smooth(radius * 0.6f, radius, r.d1);
  return vec4(rim, 0, 1.0f - 0.75f * depth, 0);
}

vec4 terrazzo(const std::vector<vec3>& chips, vec3 n) {
  const Near r = nearest(chips, n);
  const float h = hash3(glm::ivec3(r.index, 3, 9));
  const float size = 0.03f + 0.05f * h;
  const float wobble = 0.012f * fbm(n * 40.0f);
  const float chip = 1.0f - smooth(size - 0.006f, size, r.d1 + wobble);
  return vec4(chip * (0.6f + 0.4f * h), h, 0.7f + 0.3f * chip, 0);
}

vec4 graffiti(vec3 n) {
  const float spray = fbm(n * 3.0f + vec3(2.0f));
  // Tags: a few bold warped bands; drips run down from them.
  const float band = std::sin((n.x * 4.0f + fbm(n * 2.0f) * 5.0f) * 2.0f) * std::cos(n.z * 3.0f + n.y * 2.0f);
  const float tag = 1.0f - smooth(0.1f, 0.2f, std::abs(band));
  const float column = value_noise(vec3(std::atan2(n.z, n.x) * 30.0f, 0.0f, 1.0f));
  const float drip = column > 0.82f && n.y < 0.2f ? (1.0f - smooth(-0.6f, 0.2f, -n.y)) * 0.8f : 0.0f;
  const float speckle = value_noise(n * 120.0f) > 0.93f ? 1.0f : 0.0f;
  return vec4(std::max({tag, drip, speckle * 0.6f}), spray, 0.8f + 0.2f * spray, 0);
}

vec4 damascus(vec3 n) {
  const float warp = fbm(n * 2.0f) * 4.0f + fbm(n * 6.0f, 3) * 0.8f;
  const float layers = std::sin((n.y * 9.0f + warp) * PI);
  const float light = smooth(-0.2f, 0.6f, layers);
  return vec4(light, 0, 0.45f + 0.55f * light, 0);
}

vec4 plasma(vec3 n) {
  const float a = fbm(n * 2.0f + vec3(fbm(n * 3.0f) * 3.0f));
  const float b = std::sin((a * 8.0f + n.y * 3.0f) * 1.5f);
  const float filament = 1.0f - smooth(0.0f, 0.18f, std::abs(b));
  return vec4(filament, a, 0.5f + 0.5f * a, filament * 0.9f);
}

vec4 opal(vec3 n) {
  const float play = fbm(n * 3.5f + vec3(fbm(n * 7.0f) * 1.5f));
  const float patch = fbm(n * 9.0f, 3);
  const float fleck = smooth(0.62f, 0.75f, patch);
  return vec4(fleck, play, 0.8f + 0.2f * play, fleck * 0.5f);
}

vec4 trophy_detail(vec3 n) {
  // Brushed metal about the vertical axis with a band of engraved laurel at the equator.
  const float brush = 0.75f + 0.25f * value_noise(vec3(std::atan2(n.z, n.x) * 4.0f, n.y * 220.0f, 0.0f));
  const float lat = std::asin(std::clamp(n.y, -1.0f, 1.0f));
  const float lon = std::atan2(n.z, n.x);
  const float leaves = std::abs(std::sin(lon * 24.0f + std::abs(lat) * 30.0f));
  const float band = (1.0f - smooth(0.1f, 0.14f, std::abs(std::abs(lat) - 0.72f)));
  const float engraved = band * (1.0f - smooth(0.2f, 0.5f, leaves));
  return vec4(0, 0, brush * (1.0f - 0.6f * engraved), 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_ball_pictures OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  bool ok = true;

  const FaceStyle plain = standard();
  for (int n = 0; n < 16; ++n)
    ok &= save_png(out / ("ball_" + std::to_string(n) + ".png"), paint([&](vec3 d) { return face(plain, n, d); }));
  const std::pair<const char*, FaceStyle> series[] = {{"vintage", vintage()}, {"tour", tour()}, {"trophy", trophy()}};
  for (const auto& [name, style] : series)
    for (int n = 0; n < 16; ++n)
      ok &= save_webp(out / (std::string(name) + "_" + std::to_string(n) + ".webp"),
                      paint([&, &s = style](vec3 d) { return face(s, n, d); }));

  const std::vector<vec3> scales = fibonacci(420), dimples = fibonacci(330), chips = fibonacci(700);
  const std::pair<const char*, std::function<vec4(vec3)>> motifs[] = {
      {"carbon", carbon},
      {"marble", marble},
      {"dragon", [&](vec3 n) { return dragon(scales, n); }},
      {"tech", tech},
      {"galaxy", galaxy},
      {"wood", wood},
      {"golf", [&](vec3 n) { return golf(dimples, n); }},
      {"terrazzo", [&](vec3 n) { return terrazzo(chips, n); }},
      {"graffiti", graffiti},
      {"damascus", damascus},
      {"plasma", plasma},
      {"opal", opal},
      {"trophy", trophy_detail},
  };
  for (const auto& [name, f] : motifs) ok &= save_webp(out / ("detail_" + std::string(name) + ".webp"), paint(f));
  if (!ok) {
    std::fprintf(stderr, "gen_ball_pictures: could not write every picture to %s\n", out.string().c_str());
    return 1;
  }
  return 0;
}
