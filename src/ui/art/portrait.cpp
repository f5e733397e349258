/*
 * Paints a round avatar inside a frame, either as a control or straight onto a canvas the caller
 * supplies. show_person stores the id and frame key and turns per-frame processing on or off to
 * suit them; draw resolves the id to a cached picture and calls paint. There the well, picture and
 * overlay are stacked first, then FrameArt, the static table and a plain ring are tried in that
 * order. The static frames take their sizes from the disc radius r, apart from a few fixed or
 * minimum line widths.
 */
#include "ui/art/portrait.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/base/loop.h"
#include "platform/base/resources.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_cache.h"
#include "ui/art/frame_art.h"
#include "ui/ui.h"

namespace brelvano {

using bx::Color;
using bx::vec2;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int FACE_SIDES = 48;
constexpr int TEXTURE_PX = 192;  // one picture per avatar, sharp up to the largest portraits

// Refuses the whole key at the first byte outside the listed ranges, so a dot or slash never gets
// as far as picture_file. The ranges are spelled out to stay independent of the locale, and bytes
// above 127 match none of them.
bool safe_key(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// y grows downward on the canvas, so angles run clockwise: -PI/2 is the top and PI/2 the bottom.
vec2 polar(vec2 c, float radius, float a) { return c + radius * vec2(std::cos(a), std::sin(a)); }
vec2 perp(vec2 v) { return {v.y, -v.x}; }
// Keeps fine lines visible on small portraits: 0.03 * r at r = 20 would be 0.6 and becomes 1.
float at_least_px(float w) { return std::max(1.0f, w); }

// A ring at radius R, W wide.
void ring(bx::Canvas& on, vec2 c, float radius, float width, Color colour) {
  on.circle(c, radius, colour, width, 64);
}

void steel(bx::Canvas& on, vec2 c, float r) {
  Portrait::_metal(on, c, 1.09f * r, 0.17f * r, Color::rgb8(0xdfe8f6), Color::rgb8(0x56637d));
  for (int k = 0; k < 4; ++k) {
    const vec2 p = polar(c, 1.09f * r, PI / 4 + k * PI / 2);
    on.disc(p, 0.085f * r, Color::rgb8(0x2a3348));
    on.disc(p + vec2(-0.015f, -0.015f) * r, 0.055f * r, Color::rgb8(0xe9f0fb));
  }
}

// Two tubes face each other, half a turn apart. Each spans 2.2 rad, which leaves a gap of about
// 0.94 rad between them where the dark ring shows.
void neon(bx::Canvas& on, vec2 c, float r) {
  ring(on, c, 1.07f * r, 0.13f * r, Color::rgb8(0x0c1a38));
  const struct {
    float start;
    Color colour;
  } tubes[] = {{-0.6f, Ui::CYAN}, {PI - 0.6f, Color::rgb8(0xff5ad1)}};
  // Widest and faintest first, so the thin opaque core lands on top of its own glow.
  const struct {
    float width, alpha;
  } passes[] = {{0.3f, 0.14f}, {0.17f, 0.3f}, {0.06f, 1.0f}};
  for (const auto& t : tubes)
    for (const auto& p : passes)
      on.arc(c, 1.09f * r, t.start, t.start + 2.2f, 40, t.colour.with_alpha(p.alpha), p.width * r);
}

void laurel(bx::Canvas& on, vec2 c, float r) {
  ring(on, c, 1.04f * r, 0.07f * r, Portrait::GOLD.darkened(0.35f));
  for (int side : {-1, 1}) {
    for (int i = 0; i < 7; ++i) {
      // From the bottom point (π/2) climbing up each side: the right side toward smaller
      // angles, the left toward larger ones.
      const float a = PI / 2 - side * (0.28f + 0.36f * i);
      const vec2 base = polar(c, 1.12f * r, a);
      // Up along the branch is the tangent toward the climb, turned 0.5 rad outward.
      const float along = a - side * PI / 2 - side * 0.5f;
      // Leaves shrink toward the top of the branch, from 0.36r for the first to 0.252r for the
      // seventh.
      const float len = (0.36f - 0.018f * i) * r;
      const Color colour = Portrait::GOLD.lerp(Color::rgb8(0xfff0b8), i / 9.0f);
      Portrait::_leaf(on, base, len * vec2(std::cos(along), std::sin(along)), colour);
    }
  }
  on.disc(c + vec2(0, 1.12f * r), 0.09f * r, Color::rgb8(0xe5384b));
}

void royal(bx::Canvas& on, vec2 c, float r) {
  Portrait::_metal(on, c, 1.1f * r, 0.2f * r, Color::rgb8(0xfff0b0), Color::rgb8(0xa9701a));
  ring(on, c, 1.01f * r, at_least_px(0.03f * r), Color::rgb8(0x5a3508));
  // Six jewels spaced 0.42 rad apart and centred on the bottom point, reaching 1.05 rad to either
  // side; the top stays free for the crown.
  for (int i = 0; i < 6; ++i)
    on.disc(polar(c, 1.1f * r, PI / 2 + (i - 2.5f) * 0.42f), 0.065f * r,
            i % 2 == 0 ? Color::rgb8(0xe5213f) : Ui::BLUE);
  const vec2 anchor = c + vec2(0, -1.08f * r);
  // The crown is laid out in units of half the disc radius. Its middle point stands 1.08r + 0.95u
  // = 1.555r above the centre, so a caller needs that much room above the disc.
  const float u = 0.5f * r;
  const std::array<vec2, 7> crown = {anchor + u * vec2(-1, 0.3f),  anchor + u * vec2(-1.15f, -0.62f),
                                     anchor + u * vec2(-0.5f, -0.1f), anchor + u * vec2(0, -0.95f),
                                     anchor + u * vec2(0.5f, -0.1f),  anchor + u * vec2(1.15f, -0.62f),
                                     anchor + u * vec2(1, 0.3f)};
  // The crown is not convex: a band and three spikes, each convex.
  const std::array<vec2, 4> band = {crown[0], anchor + u * vec2(-0.9f, -0.2f), anchor + u * vec2(0.9f, -0.2f),
                                    crown[6]};
  const std::array<vec2, 3> left = {crown[0], crown[1], crown[2]};
  const std::array<vec2, 3> mid = {crown[2], crown[3], crown[4]};
  const std::array<vec2, 3> right = {crown[4], crown[5], crown[6]};
  const std::array<vec2, 4> body = {crown[0], crown[2], crown[4], crown[6]};
  for (const auto* part : {&left, &mid, &right}) on.polygon(*part, Portrait::GOLD);
  on.polygon(body, Portrait::GOLD);
  on.polygon(band, Portrait::GOLD);
  // Stroked after the fills and along the seven original points. The pieces share one opaque
  // colour, so their inner joins don't show and only this contour is outlined.
  on.polyline(crown, Color::rgb8(0x7d4b0c), at_least_px(0.035f * r), true);
  on.disc(anchor + u * vec2(0, -0.95f), 0.07f * r, Color::rgb8(0xfff0b8));
  on.disc(anchor + u * vec2(0, 0.02f), 0.075f * r, Color::rgb8(0xe5213f));
}

void circuit(bx::Canvas& on, vec2 c, float r) {
  ring(on, c, 1.07f * r, 0.15f * r, Color::rgb8(0x0a1c33));
  ring(on, c, 1.145f * r, at_least_px(0.02f * r), Ui::BLUE.darkened(0.35f));
  for (int i = 0; i < 8; ++i) {
    const float a0 = 2 * PI * i / 8 + 0.2f;
    // Traces last 0.42, 0.58 or 0.74 rad in turn. Starts are 0.785 rad apart, so even the longest
    // ends before the next begins.
    const float a1 = a0 + 0.42f + 0.16f * (i % 3);
    const float radius = (i % 2 == 0 ? 1.04f : 1.1f) * r;
    on.arc(c, radius, a0, a1, 14, Ui::CYAN.with_alpha(0.22f), 0.09f * r);
    on.arc(c, radius, a0, a1, 14, Ui::CYAN, 0.035f * r);
    const vec2 pad = polar(c, radius, a1);
    on.disc(pad, 0.05f * r, Color::rgb8(0x0a1c33));
    on.disc(pad, 0.035f * r, Color::rgb8(0xd8fbff));
  }
}

void champion(bx::Canvas& on, vec2 c, float r) {
  Portrait::_metal(on, c, 1.11f * r, 0.2f * r, Color::rgb8(0xfff0b0), Color::rgb8(0xa9701a));
  // Narrower than the metal band beneath it (0.085r against 0.2r), so a metal edge remains on both
  // sides.
  ring(on, c, 1.11f * r, 0.085f * r, Color::rgb8(0x1a4fb4));
  const Color star_gold = Portrait::GOLD.lerp(Color::rgb8(0xfff0b8), 0.4f);
  for (int i = 0; i < 5; ++i) {
    // Five stars over the top, 0.5 rad apart. Passing a + PI/2 as the turn makes each one point
    // outward; the middle star has a = -PI/2, so its turn is 0.
    const float a = -PI / 2 + (i - 2) * 0.5f;
    Portrait::star(on, polar(c, 1.13f * r, a), (i == 2 ? 0.2f : 0.15f) * r, star_gold, a + PI / 2);
  }
  const vec2 p = c + vec2(0, 1.1f * r);
  const std::array<vec2, 4> plaque = {p + r * vec2(-0.5f, -0.12f), p + r * vec2(0.5f, -0.12f),
                                      p + r * vec2(0.4f, 0.14f), p + r * vec2(-0.4f, 0.14f)};
  on.polygon(plaque, Portrait::GOLD);
  on.disc(p, 0.08f * r, Color::rgb8(0x1a4fb4));
}

// Ties a frame key to its painter. paint and static_frame both look keys up in the table below, so
// a new row is enough to make a frame known to both.
struct StaticFrame {
  std::string_view key;
  void (*paint)(bx::Canvas&, vec2, float);
};
constexpr std::array<StaticFrame, 6> STATIC_FRAMES = {{{"steel", steel},
                                                       {"neon", neon},
                                                       {"laurel", laurel},
                                                       {"royal", royal},
                                                       {"circuit", circuit},
                                                       {"champion", champion}}};

// Exact, case-sensitive match. The result points into the constant table and stays valid for the
// whole run; nullptr means the key is not a static frame.
const StaticFrame* find_static(std::string_view key) {
  for (const auto& f : STATIC_FRAMES)
    if (f.key == key) return &f;
  return nullptr;
}

}  // namespace

std::string Portrait::picture_file(const std::string& key) { return "assets/avatars/" + key + ".svg"; }

std::string Portrait::picture_key(const nlohmann::json& id) {
  const std::string key = Ui::text_of(id);
  if (!safe_key(key)) return FALLBACK;
  // Whether a key's picture exists is asked once per key for the run.
  static std::map<std::string, bool> exists;
  // A miss is remembered too, so a picture file added later in the run is not noticed. The map has
  // no lock, here or in texture, so callers must stay on one thread.
  auto it = exists.find(key);
  if (it == exists.end()) {
    std::error_code ec;
    const std::string path = bx::resource_path(picture_file(key));
    // An empty resource path counts as missing, and the error_code overload reports a failed file
    // query as false instead of throwing.
    it = exists.emplace(key, !path.empty() && std::filesystem::is_regular_file(path, ec)).first;
  }
  return it->second ? key : FALLBACK;
}

std::shared_ptr<bx::Picture> Portrait::texture(const nlohmann::json& id) {
  // Keyed by the id as sent: an unknown id costs one look-up, then shares the fallback.
  static std::map<nlohmann::json, std::shared_ptr<bx::Picture>> faces;
  auto it = faces.find(id);
  if (it != faces.end()) return it->second;
  const std::string key = picture_key(id);
  auto pic = bx::PictureCache::load(picture_file(key), {TEXTURE_PX, TEXTURE_PX});
  // Covers a file that exists but fails to load. When the key is already FALLBACK, a second try
  // would only ask for the same file again.
  if (!pic && key != FALLBACK) pic = bx::PictureCache::load(picture_file(FALLBACK), {TEXTURE_PX, TEXTURE_PX});
  // A null result is stored as well, so a missing fallback is not looked for on every draw.
  faces.emplace(id, pic);
  return pic;
}

bool Portrait::static_frame(std::string_view frame) { return find_static(frame) != nullptr; }

Portrait::Portrait(const nlohmann::json& id, std::string frame, float size) : bx::Control("portrait") {
  set_min_size({size, size});
  set_v_flags(bx::SIZE_SHRINK_CENTER);
  set_mouse_filter(bx::MouseFilter::IGNORE);
  show_person(id, std::move(frame));
}

void Portrait::show_person(const nlohmann::json& id, std::string frame) {
  _avatar = id;
  _frame = std::move(frame);
  // Must follow the two assignments, since it judges the new avatar and frame. Without the redraw
  // below, a still portrait would go on showing the previous player.
  set_process(FrameArt::moves(_avatar, _frame));
  queue_redraw();
}

void Portrait::process(double) {
  // All animated portraits redraw on the same frames, and only while they can be seen.
  auto* loop = bx::Loop::current_or_null();
  if (!loop || loop->frame() % FrameArt::EVERY != 0) return;
  if (visible_in_tree()) queue_redraw();
}

void Portrait::draw(bx::Canvas& canvas) {
  // DISC leaves a margin for the frame: at a size of 96, r is 36.48 while half the side is 48.
  const float r = DISC * std::min(size().x, size().y);
  if (r <= 0.5f) return;
  auto pic = texture(_avatar);
  paint(canvas, size() * 0.5f, r, pic.get(), _frame, 1.0f, _avatar);
}

void Portrait::paint(bx::Canvas& on, vec2 c, float r, const bx::Picture* picture, std::string_view frame, float dim,
                     const nlohmann::json& id) {
  dim = std::clamp(dim, 0.0f, 1.0f);
  // One unit wider than the picture, so a thin rim shows around it; without a picture the well is
  // all there is inside the frame.
  on.disc(c, r + 1, Ui::WELL.with_alpha(dim));
  if (picture) {
    std::array<vec2, FACE_SIDES> pts, uvs;
    std::array<Color, FACE_SIDES> colors;
    for (int i = 0; i < FACE_SIDES; ++i) {
      const float a = 2 * PI * i / FACE_SIDES;
      const vec2 u{std::cos(a), std::sin(a)};
      pts[i] = c + r * u;
      // Maps the unit circle into the 0..1 texture square: u = (1, 0) reads (1, 0.5). The
      // picture's corners therefore never appear.
      uvs[i] = vec2(0.5f) + 0.5f * u;
      colors[i] = Color(1, 1, 1, dim);
    }
    on.polygon(pts, colors, uvs, picture, true);
  }
  // The exact comparison works because the clamp yields exactly 1 for anything at or above it; any
  // fading drops the overlay.
  if (dim == 1.0f) FrameArt::face(on, c, r, Ui::text_of(id));
  // A true result means the frame has been drawn. Otherwise the static table is tried, and a key
  // found in neither place, such as "", ends at the plain ring.
  if (FrameArt::paint(on, c, r, frame)) return;
  if (const auto* f = find_static(frame)) {
    f->paint(on, c, r);
    return;
  }
  on.circle(c, r + 1.5f, Ui::LINE.lightened(0.25f).with_alpha(dim), 2.5f, 64);
}

void Portrait::star(bx::Canvas& on, vec2 at, float r, Color colour, float turn) {
  std::array<vec2, 10> pts;
  for (int k = 0; k < 10; ++k) pts[k] = polar(at, k % 2 == 0 ? r : 0.45f * r, turn - PI / 2 + 2 * PI * k / 10);
  // Five point triangles around a convex pentagon.
  const std::array<vec2, 5> core = {pts[1], pts[3], pts[5], pts[7], pts[9]};
  on.polygon(core, colour);
  for (int k = 0; k < 10; k += 2) {
    // Each outer point joins its two inner neighbours; adding 9 modulo 10 steps back by one, so
    // point 0 pairs with 9 and 1.
    const std::array<vec2, 3> tip = {pts[(k + 9) % 10], pts[k], pts[k + 1]};
    on.polygon(tip, colour);
  }
  on.polyline(pts, colour.darkened(0.5f), at_least_px(0.1f * r), true);
}

void Portrait::_metal(bx::Canvas& on, vec2 c, float r, float w, Color lit, Color dark) {
  constexpr int PIECES = 48;
  for (int k = 0; k < PIECES; ++k) {
    const float a = 2 * PI * k / PIECES;
    // Over a full turn 1.5a advances by 3 PI, and the squared sine repeats every PI. That gives
    // three bright places and makes the last piece meet the first without a jump in tone.
    const float s = std::sin(1.5f * a + 0.9f);
    // Every piece runs 0.03 rad into the next to close hairline gaps between them.
    on.arc(c, r, a, a + 2 * PI / PIECES + 0.03f, 3, dark.lerp(lit, s * s), w, false);
  }
  on.circle(c, r + w / 2, dark.darkened(0.4f), 1.5f, 64);
  on.circle(c, r - w / 2, dark.darkened(0.5f), 1.5f, 64);
}

void Portrait::_leaf(bx::Canvas& on, vec2 at, vec2 way, Color colour) {
  // Half the leaf's width, taken from its length, so scaling way scales the whole leaf. It is
  // widest 35% of the way along.
  const vec2 side = 0.3f * perp(way);
  const std::array<vec2, 4> kite = {at, at + 0.35f * way + side, at + way, at + 0.35f * way - side};
  on.polygon(kite, colour);
  on.polyline(kite, colour.darkened(0.45f), 1.2f, true);
  on.line(at, at + 0.85f * way, colour.darkened(0.35f), 1.0f);
}

}  // namespace brelvano
