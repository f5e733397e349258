/*
 * Draws one player's card from three inputs: the player record, the turn clock and a note. Each
 * setter compares its input with what is held and asks for a redraw only when the difference
 * matters, while process() adds timed redraws for the glow or a moving portrait. draw() paints
 * back to front from the stored state and keeps none of its own. Name, chip and lower line share
 * one set of widths, so a change to the chip's size also moves and shortens the name. Nothing is
 * drawn until set_player() has run once.
 */
#include "ui/match/player_card.h"

#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "game/finish.h"
#include "platform/gui/canvas.h"
#include "platform/text/font_face.h"
#include "ui/art/frame_art.h"
#include "ui/art/level_badge.h"
#include "ui/art/portrait.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
constexpr bx::vec2 FACE{46, 42};
constexpr float FACE_R = 27;
constexpr float RING_R = 37;

// Moves each channel the share k of its way to white: 0.5 with k 0.3 becomes 0.65. darken() does
// the same towards black, and both keep alpha.
bx::Color lighten(bx::Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
bx::Color darken(bx::Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
bx::Color with_alpha(bx::Color c, float a) { return {c.r, c.g, c.b, a}; }

// Balls above 8 are cream with a band in the colour of the ball eight lower, so 9 wears the colour
// of 1; the others are filled whole.
void pip(bx::Canvas& canvas, bx::vec2 c, int n) {
  const float r = 14;
  if (n > 8) {
    canvas.disc(c, r, Ui::CREAM);
    canvas.push_clip({c - bx::vec2(r, r), {2 * r, 2 * r}});
    canvas.rect({c - bx::vec2(13, 7.5f), {26, 15}}, Ui::ball_color(n - 8));
    canvas.pop_clip();
  } else {
    canvas.disc(c, r, Ui::ball_color(n));
  }
  canvas.disc(c + bx::vec2(-4.5f, -6.5f), 3, bx::Color(1, 1, 1, 0.55f));
  canvas.disc(c, 7.5f, Ui::CREAM);
  const auto face = Ui::face(Ui::FONT_BOLD);
  const std::string text = std::to_string(n);
  const float w = face->advance_of(text, 12);
  canvas.text(*face, 12, c + bx::vec2(-w / 2, 4.2f), text, Ui::INK);
}

bool contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }
}  // namespace

PlayerCard::PlayerCard(bool right_side) : bx::Control("player_card"), mirrored(right_side) {
  set_min_size({W, H});
  set_size({W, H});
  set_mouse_filter(bx::MouseFilter::IGNORE);
  set_process(true);
}

bx::Color PlayerCard::arc_color(double fraction) {
  // Both limits fall to amber: exactly 0.25 and exactly 0.5 are neither coral nor green.
  if (fraction < 0.25) return Ui::CORAL;
  if (fraction > 0.5) return Ui::GREEN;
  return Ui::AMBER;
}

void PlayerCard::set_player(const MatchPlayer& player) {
  // _shown is tested as well, so a first player equal to the default record still gets through.
  if (_shown && player == _data) return;
  const bool same_face = _shown && player.avatar == _data.avatar && player.look == _data.look;
  _data = player;
  _shown = true;
  // The picture is fetched again when the avatar or look changes, and also while none is held, so
  // a fetch that gave nothing is retried at the next differing record.
  if (!same_face || !_face) {
    const std::string frame = player.look ? player.look->frame : std::string();
    _face = Portrait::texture(player.avatar);
    _moves = FrameArt::moves(player.avatar, frame);
  }
  redraw();
}

void PlayerCard::set_clock(bool on, double fraction) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  // Measured against the last drawn fraction, so tiny steps add up until they reach CLOCK_STEP.
  // The last test lets the end through: going from 0.002 to 0 is under the step, yet must redraw
  // to remove the remaining sliver of arc.
  if (on == _active && std::fabs(fraction - _drawn) < CLOCK_STEP && (fraction > 0 || _drawn <= 0)) return;
  _active = on;
  _time_left = fraction;
  _drawn = fraction;
  redraw();
}

void PlayerCard::set_note(const std::string& text) {
  if (text == _note) return;
  _note = text;
  redraw();
}

void PlayerCard::redraw() {
  ++_redraws;
  queue_redraw();
}

void PlayerCard::process(double dt) {
  // With Finish::level at 0 the glow stands still, and redraws come from the setters alone.
  if ((!_active && !_moves) || !_shown || Finish::level == 0) return;
  _pulse += dt;
  _since += dt;
  if (_since >= STEP) {
    // The excess over STEP is dropped, not carried over, so two timed redraws are never closer
    // than STEP.
    _since = 0;
    redraw();
  }
}

std::string PlayerCard::fitted_name(float room) const {
  const auto head = Ui::face(Ui::FONT_HEAD);
  std::string name = _data.name;
  // Measured at 26, the size draw() uses for the name; the two must change together.
  if (head->advance_of(name, 26) <= room) return name;
  // Cut whole characters until the name and its ellipsis fit.
  const std::string more = "…";
  while (!name.empty() && head->advance_of(name + more, 26) > room) {
    name.pop_back();
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name + more;
}

// Id 0 counts as nobody; without that test an unset record would match a session whose id is 0.
bool PlayerCard::mine() const { return _data.user_id != 0 && _data.user_id == Session::current().id(); }

std::string PlayerCard::chip() const { return mine() ? "TU TURNO" : "SU TURNO"; }

// The 18 is a margin of 9 on each side of the text; draw() starts the text 9 in from the chip's
// edge.
float PlayerCard::chip_width() const { return Ui::face(Ui::FONT_BOLD)->advance_of(chip(), 15) + 18; }

// Has to repeat the room draw() gives the name: 290, or with a chip 82 wide 290 - 92 = 198.
std::string PlayerCard::shown_name() const { return fitted_name(W - 110 - (_active ? chip_width() + 10 : 0)); }

void PlayerCard::draw(bx::Canvas& canvas) {
  if (!_shown) return;
  const bx::Color tone = mine() ? Ui::AMBER : Ui::CYAN;
  const bx::Rect2 whole{{0, 0}, {W, H}};

  // Plate with cut corners.
  const float cut = 16;
  const std::array<bx::vec2, 8> corners{{{cut, 0}, {W - cut, 0}, {W, cut}, {W, H - cut}, {W - cut, H}, {cut, H},
                                         {0, H - cut}, {0, cut}}};
  if (_active) {
    // Swings between 0.14 and 0.42. The outlines run from 14 wide down to under 5, each at a third
    // of that strength, so they overlap and look brightest near the edge.
    const float glow = 0.28f + 0.14f * static_cast<float>(std::sin(3.5 * _pulse));
    for (int i = 3; i >= 1; --i) {
      const float g = 14.0f * static_cast<float>(i) / 3.0f;
      canvas.polyline(corners, with_alpha(tone, glow / 3.0f), g, true);
    }
    canvas.polygon(corners, with_alpha(Ui::PANEL_HI, 0.96f));
    canvas.polyline(corners, tone, 2.5f, true);
    canvas.line({cut, H - 1.5f}, {W - cut, H - 1.5f}, tone, 3);
  } else {
    canvas.polygon(corners, with_alpha(Ui::PANEL, 0.84f));
    canvas.polyline(corners, Ui::LINE, 1.5f, true);
  }
  (void)whole;

  // Portrait, the clock ring around it, and the level badge.
  const bx::vec2 c = mirrored ? bx::vec2(W - FACE.x, FACE.y) : FACE;
  Portrait::paint(canvas, c, FACE_R, _face.get(), _data.look ? _data.look->frame : std::string(), portrait_dim(),
                  _data.avatar);
  canvas.circle(c, RING_R, with_alpha(Ui::WELL, 0.9f), 5);
  if (_active && _time_left > 0) {
    // Angle 0 points right, so the arc starts a quarter turn earlier, at the top; a fraction of
    // 0.25 then covers 90 degrees.
    const float top = -bx::PI / 2;
    canvas.arc(c, RING_R, top, top + bx::TAU * static_cast<float>(_time_left), 64, arc_color(_time_left), 5);
  }
  LevelBadge::paint(canvas, c + bx::vec2(mirrored ? -27.0f : 27.0f, 27.0f), 13, _data.level);
  const auto bold = Ui::face(Ui::FONT_BOLD);

  // Text area, less the chip's share.
  float area_x = mirrored ? 14 : 96;
  float area_w = W - 110;
  if (_active) {
    const float cw = chip_width();
    const float cx = mirrored ? 14 : W - 14 - cw;
    const bx::Rect2 r{{cx, 12}, {cw, 24}};
    const std::array<bx::vec2, 4> box{{r.pos, {r.right(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}}};
    const std::array<bx::Color, 4> shade{lighten(tone, 0.3f), lighten(tone, 0.3f), darken(tone, 0.1f),
                                         darken(tone, 0.1f)};
    canvas.polygon(box, shade);
    canvas.text(*bold, 15, {cx + 9, 12 + 17.5f}, chip(), Ui::INK);
    area_w -= cw + 10;
    // The mirrored chip sits at the left end, so the area must also start further right; on the
    // other card, narrowing it is enough.
    if (mirrored) area_x += cw + 10;
  }
  const auto head = Ui::face(Ui::FONT_HEAD);
  const std::string name = fitted_name(area_w);
  const float nw = head->advance_of(name, 26);
  canvas.text(*head, 26, {mirrored ? area_x + area_w - nw : area_x, 33}, name, Ui::CREAM);

  // The line under the name.
  const auto regular = Ui::face(Ui::FONT);
  auto line = [&](const std::string& text, const std::shared_ptr<bx::FontFace>& face, bx::Color color, float y) {
    const float w = face->advance_of(text, 19);
    canvas.text(*face, 19, {mirrored ? (W - 96) - w : 96.0f, y}, text, color);
  };
  // A note takes precedence over the rest of this line, and the balls appear only once a group is
  // set.
  if (!_note.empty()) {
    line(_note, bold, Ui::CORAL, 63);
  } else if (_data.group.empty()) {
    line(_data.about.empty() ? "Mesa abierta" : _data.about, regular, Ui::MUTED, 62);
  } else {
    const std::size_t n = std::min<std::size_t>(7, _data.assigned_balls.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Seven balls run from 110 to 320, or from 290 down to 80 when mirrored; the 8 takes the
      // next place of the same 35 spacing, 355 or 45.
      const float x = mirrored ? 290.0f - 35.0f * static_cast<float>(i) : 110.0f + 35.0f * static_cast<float>(i);
      const int ball = _data.assigned_balls[i];
      if (contains(_data.pocketed_balls, ball))
        canvas.circle({x, 60}, 11, with_alpha(Ui::MUTED, 0.4f), 1.5f);
      else
        pip(canvas, {x, 60}, ball);
    }
    if (_data.pocketed_balls.size() == 7) pip(canvas, {mirrored ? 45.0f : 355.0f, 60}, 8);
  }
}

}  // namespace brelvano
