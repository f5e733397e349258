/*
 * Scatters coloured pieces from the centre of its area, optionally over a slowly turning fan of
 * rays. The constructor draws the random launch data once; after that process only advances the
 * clock and draw computes each position from that elapsed time, so no piece is changed between
 * frames. Past LIFE it stops processing and hides, but stays a child of its parent.
 */
#include "ui/widgets/burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/base/loop.h"
#include "platform/gui/canvas.h"
#include "platform/gui/center_box.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
bx::vec2 unit(float a) { return {std::cos(a), std::sin(a)}; }
}  // namespace

Burst::Burst(bx::Color tone, bool rays, int amount) : _tone(tone), _rays(rays) {
  set_preset(bx::Preset::FULL_RECT);
  set_mouse_filter(bx::MouseFilter::IGNORE);
  std::mt19937 rng{std::random_device{}()};
  auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const bx::Color colors[4] = {tone, tone.lightened(0.5f), Ui::AMBER, Ui::CREAM};
  // A negative amount would become a huge size_t here; clamped to 0 it reserves nothing, and the
  // loop below makes no pieces.
  _pieces.reserve(static_cast<size_t>(std::max(amount, 0)));
  for (int i = 0; i < amount; ++i) {
    Piece p;
    p.color = colors[i % 4];
    // A random direction at 260 to 760 units per second, plus an upward push of 260, since y grows
    // downwards.
    p.launch = unit(uniform(0, TAU)) * uniform(260, 760) + bx::vec2(0, -260);
    p.half = uniform(4, 9);
    p.angle = uniform(0, TAU);
    p.spin = uniform(-9, 9);
    _pieces.push_back(p);
  }
}

void Burst::entered_tree() {
  bx::Control::entered_tree();
  // Entering the tree again resumes from the time already spent, and a burst that has run out
  // stays still.
  set_process(_t <= LIFE);
  if (_placed) return;
  _placed = true;
  bx::Weak<Burst> self(this);
  if (bx::Loop* l = loop())
    l->post([self] {
      if (self) self->slip_under_card();
    });
}

void Burst::slip_under_card() {
  bx::Node* parent = this->parent();
  if (!parent) return;
  for (int i = 0; i < parent->child_count(); ++i) {
    bx::Node* sibling = parent->child(i);
    if (sibling == this) continue;
    if (dynamic_cast<bx::CenterBox*>(sibling)) {
      const int at = sibling->index();
      // Taking the burst out from before the card shifts the card down by one. From 0 with the
      // card at 2, the target is 1 and the card stays at 2; from 3 with the card at 1, the target
      // is 1 and the card moves to 2.
      parent->move_child(this, index() < at ? at - 1 : at);
      return;
    }
  }
}

void Burst::process(double dt) {
  _t += dt;
  queue_redraw();
  if (_t > LIFE) {
    set_process(false);
    hide();
  }
}

void Burst::draw(bx::Canvas& canvas) {
  const float t = static_cast<float>(_t);
  // Full strength until 1.8 s (LIFE minus FADE), then linear down to 0: at 2.2 s it is 0.4 / 0.8 =
  // 0.5.
  const float fade = std::clamp((static_cast<float>(LIFE) - t) / static_cast<float>(FADE), 0.0f, 1.0f);
  if (fade <= 0) return;
  const bx::vec2 c = size() * 0.5f;
  const float w = size().x;

  if (_rays) {
    std::vector<bx::vec2> pts;
    std::vector<bx::Color> cols;
    pts.reserve(RAYS * 3);
    cols.reserve(RAYS * 3);
    const bx::Color inner = _tone.with_alpha(0.16f * fade), outer = _tone.with_alpha(0);
    for (int i = 0; i < RAYS; ++i) {
      const bx::vec2 d = unit(TAU * static_cast<float>(i) / RAYS + 0.25f * t);
      const bx::vec2 side = bx::vec2(-d.y, d.x) * (w * 0.045f);
      const bx::vec2 far = c + d * (w * 0.6f);
      // One triangle per ray, from the centre to a far edge. The colours must be added in the same
      // order as the points, so that the centre is tinted and the two far corners are transparent.
      pts.insert(pts.end(), {c, far - side, far + side});
      cols.insert(cols.end(), {inner, outer, outer});
    }
    canvas.triangles(pts, cols);
  }

  // The integral of exp(-2.2t), which slows the launch speed smoothly. It approaches 1 / 2.2,
  // about 0.45, so a launch of 760 carries a piece at most some 345 units before the fall is
  // added.
  const float drag = (1.0f - std::exp(-2.2f * t)) / 2.2f;
  std::vector<bx::vec2> quad(4);
  for (const Piece& p : _pieces) {
    const float turn = p.angle + p.spin * t;
    const float tumble = std::cos(1.7f * turn);
    // A piece seen nearly edge-on would be a sliver with almost no area, so it is left out for
    // that frame.
    if (std::fabs(tumble) <= 0.08f) continue;
    const bx::vec2 at = c + p.launch * drag + bx::vec2(0, 210.0f * t * t);
    const bx::vec2 x = unit(turn) * p.half;
    // Scaling the short side by the tumble makes the flat piece seem to flip over: a half of 8
    // gives 16 units of length and at most 8.8 of height.
    const bx::vec2 y = bx::vec2(-x.y, x.x) * (0.55f * tumble);
    quad[0] = at - x - y;
    quad[1] = at + x - y;
    quad[2] = at + x + y;
    quad[3] = at - x + y;
    canvas.polygon(quad, p.color.with_alpha(p.color.a * fade), false);
  }
}

}  // namespace brelvano
