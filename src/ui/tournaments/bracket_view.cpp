/*
 * Lays out and animates a bracket. show_matches replaces the match boxes on each call and uses
 * _decided to find results it has not seen. A new result before the final starts a run in _runs;
 * process turns its time into _light and, when the run ends, starts a pop in _pops for the next
 * round's box. place and draw take their geometry from the same static functions and the current
 * size, so boxes and connectors stay in line. Animation state is keyed by round and position, so
 * it outlives the replaced boxes.
 */
#include "ui/tournaments/bracket_view.h"

#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "core/sfx.h"
#include "platform/base/ease.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/picture_rect.h"
#include "ui/art/portrait.h"
#include "ui/ui.h"

namespace brelvano {

namespace {

float path_length(const std::array<bx::vec2, 4>& p) {
  float n = 0;
  for (size_t i = 1; i < p.size(); ++i) n += glm::length(p[i] - p[i - 1]);
  return n;
}

// The first `part` of the path, as points.
std::vector<bx::vec2> lit_part(const std::array<bx::vec2, 4>& p, float part) {
  // Works in pixels. With segments of 20, 30 and 20 and a part of 35, the first segment uses 20
  // and the remaining 15 ends halfway along the second, giving three points. The division is
  // reached just when seg exceeds a positive left, so a zero-length segment never divides.
  std::vector<bx::vec2> out{p[0]};
  float left = part;
  for (size_t i = 1; i < p.size() && left > 0; ++i) {
    const float seg = glm::length(p[i] - p[i - 1]);
    if (seg <= left) {
      out.push_back(p[i]);
      left -= seg;
    } else {
      out.push_back(p[i - 1] + (p[i] - p[i - 1]) * (left / seg));
      left = 0;
    }
  }
  return out;
}

// One match: a row per side, skinned by its state.
class MatchBox : public bx::Control {
 public:
  MatchBox(const TournamentMatch& m, bool final_round) : _m(m), _final(final_round) {
    set_mouse_filter(bx::MouseFilter::IGNORE);
    auto* margin = make<bx::MarginBox>(bx::vec4(10, 6, 10, 6));
    margin->set_preset(bx::Preset::FULL_RECT);
    margin->set_mouse_filter(bx::MouseFilter::IGNORE);
    auto* rows = margin->add(Ui::column(2));
    rows->set_mouse_filter(bx::MouseFilter::IGNORE);
    rows->set_v_flags(bx::SIZE_EXPAND_FILL);
    side(rows, m.player1);
    side(rows, m.player2);
  }

  void draw(bx::Canvas& canvas) override {
    const bool playing = _m.status == "PLAYING";
    const bx::Color fill = playing ? Ui::PANEL_HI : Ui::PANEL;
    // Amber marks a match in play and also a final that has its winner.
    const bx::Color edge = playing || (_final && _m.winner_id != 0) ? Ui::AMBER : Ui::LINE;
    auto plate = Plate::make(fill.lightened(0.07f), fill.darkened(0.28f), edge, 0, 10);
    if (playing) plate->with({{"glow", Ui::AMBER.with_alpha(0.25f)}, {"glow_size", 8.0f}});
    plate->draw(canvas, {{0, 0}, size()});
  }

 private:
  void side(bx::Box* rows, const std::optional<TournamentSide>& who) {
    auto* row = Ui::grow(rows->add(Ui::row(8)));
    row->set_v_flags(bx::SIZE_EXPAND_FILL);
    row->set_mouse_filter(bx::MouseFilter::IGNORE);
    if (!who) {
      auto l = Ui::label("Por definir", 17, Ui::MUTED.with_alpha(0.55f));
      l->set_mouse_filter(bx::MouseFilter::IGNORE);
      row->add(std::move(l));
      return;
    }
    // A winner_id of 0 means undecided, so neither side is marked won or lost.
    const bool decided = _m.winner_id != 0;
    const bool won = decided && who->id == _m.winner_id;
    const bool lost = decided && !won;
    const Session* session = Session::current_or_null();
    const bool me = session && who->id != 0 && who->id == session->id();
    auto* face = row->add(Ui::avatar(bx::Json(who->avatar), 30));
    face->set_mouse_filter(bx::MouseFilter::IGNORE);
    if (lost) face->set_alpha(0.4f);
    bx::Color color = me && !lost ? Ui::AMBER : Ui::CREAM;
    if (lost) color = Ui::MUTED.with_alpha(0.6f);
    auto name = Ui::label(who->username, 18, color, won ? Ui::FONT_BOLD : std::string_view{});
    name->set_ellipsis(true);
    name->set_min_size({10, 0});
    name->set_mouse_filter(bx::MouseFilter::IGNORE);
    Ui::grow(row->add(std::move(name)));
    if (won) row->add(Ui::icon("check", 18, Ui::GREEN));
  }

  TournamentMatch _m;
  bool _final;
};

}  // namespace

BracketView::BracketView() {
  set_min_size({600, 400});
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_v_flags(bx::SIZE_EXPAND_FILL);
  set_mouse_filter(bx::MouseFilter::IGNORE);
  resized.connect(this, [this] { place(); });
}

BracketView::~BracketView() = default;

int BracketView::clamp_rounds(std::int64_t rounds) { return static_cast<int>(std::clamp<std::int64_t>(rounds, 1, MOST)); }

std::string BracketView::round_title(int rounds, int round) {
  // With 6 rounds, round 6 is 0 back, "Final", and round 2 is 4 back, "Dieciseisavos"; round 1 is
  // 5 back, past the table, and becomes "Ronda 1".
  const int back = rounds - round;
  if (back >= 0 && back < static_cast<int>(ROUNDS.size())) return std::string(ROUNDS[static_cast<size_t>(back)]);
  return "Ronda " + std::to_string(round);
}

float BracketView::min_height(int rounds) {
  rounds = clamp_rounds(rounds);
  if (rounds <= FITS) return 400;
  // Four rounds need 34 + 8 x 86 = 722 px. Each first-round slot is then 86 px for a 76 px box,
  // which leaves 10 px between boxes.
  return TOP + static_cast<float>(1 << (rounds - 1)) * BOX_H;
}

float BracketView::gap(int rounds) { return rounds <= FITS ? 46.0f : 26.0f; }

float BracketView::box_width(float width, int rounds) {
  return std::min((width - gap(rounds) * static_cast<float>(rounds - 1)) / static_cast<float>(rounds), MAX_BOX_W);
}

float BracketView::box_height(int rounds) { return rounds <= FITS ? BOX_H : BOX_H_TALL; }

// Round and position count from 1. A round splits the height under the titles into 2^(rounds -
// round) slots and centres each box in its slot, which puts it midway between its two feeders: at
// height 400 with 3 rounds, the first two boxes centre at 79.75 and 171.25 and the semifinal box
// at 125.5.
bx::Rect2 BracketView::box_rect(bx::vec2 size, int rounds, int round, int position) {
  const float w = box_width(size.x, rounds);
  const float h = box_height(rounds);
  const float slot = (size.y - TOP) / static_cast<float>(1 << (rounds - round));
  const float top = TOP + slot * (static_cast<float>(position) - 0.5f) - h * 0.5f;
  return {{static_cast<float>(round - 1) * (w + gap(rounds)), top}, {w, h}};
}

// Needs a round before the last, because it looks up a box in the next one. Positions 1 and 2 lead
// to 1, 3 and 4 to 2; an odd one arrives 14 px above the middle of that box and an even one 14 px
// below, so the pair does not meet in one point.
std::array<bx::vec2, 4> BracketView::connector(bx::vec2 size, int rounds, int round, int position) {
  const bx::Rect2 from = box_rect(size, rounds, round, position);
  const bx::Rect2 to = box_rect(size, rounds, round + 1, (position + 1) / 2);
  const float y0 = from.pos.y + from.size.y * 0.5f;
  const float y1 = to.pos.y + to.size.y * 0.5f + (position % 2 == 1 ? -SIDE_ROW : SIDE_ROW);
  const float x0 = from.pos.x + from.size.x;
  const float xm = x0 + gap(rounds) * 0.5f;
  return {{{x0, y0}, {xm, y0}, {xm, y1}, {to.pos.x, y1}}};
}

float BracketView::light(Key match) const {
  auto it = _light.find(match);
  return it == _light.end() ? 0.0f : it->second;
}

bx::Control* BracketView::box(Key match) const {
  auto it = _boxes.find(match);
  return it == _boxes.end() ? nullptr : it->second;
}

void BracketView::make_box(const TournamentMatch& m) {
  const Key k{static_cast<int>(m.round), static_cast<int>(m.position)};
  _boxes[k] = add(std::make_unique<MatchBox>(m, k.first == _rounds));
}

void BracketView::show_matches(const std::vector<TournamentMatch>& matches, std::int64_t rounds) {
  // _rounds is 0 until the first call, so later calls ignore the rounds argument.
  const bool first = _rounds == 0;
  if (first) {
    _rounds = clamp_rounds(rounds);
    for (int r = 1; r <= _rounds; ++r) {
      auto title = Ui::label(round_title(_rounds, r), 18, Ui::MUTED, Ui::FONT_HEAD);
      title->set_mouse_filter(bx::MouseFilter::IGNORE);
      _titles.push_back(add(std::move(title)));
    }
    if (_rounds > FITS) set_min_size({600, min_height(_rounds)});
  }
  for (auto& [k, b] : _boxes) b->queue_free();
  _boxes.clear();
  _matches.clear();
  for (const TournamentMatch& m : matches) {
    // Matches outside the bracket's shape are left out.
    if (m.round < 1 || m.round > _rounds || m.position < 1 || m.position > (1 << (_rounds - m.round))) continue;
    _matches.push_back(m);
    make_box(m);
    const Key k{static_cast<int>(m.round), static_cast<int>(m.position)};
    // _decided lets a result through once, so repeated calls with the same matches replay neither
    // sound nor light.
    if (m.winner_id == 0 || _decided.contains(k)) continue;
    _decided.insert(k);
    if (first) {
      _light[k] = 1.0f;
      continue;
    }
    if (Sfx* sfx = Sfx::current_or_null()) sfx->play("select", 0.9);
    _light[k] = 0.0f;
    if (k.first < _rounds) _runs[k] = 0.0;  // the final has no connector
  }
  // Also keeps processing on for runs and pops left from an earlier call.
  set_process(animating());
  place();
}

void BracketView::process(double dt) {
  std::vector<Key> lit;  // their pops start next frame, from the full size
  for (auto it = _runs.begin(); it != _runs.end();) {
    it->second += dt;
    const double k = std::min(it->second / LIGHT_TIME, 1.0);
    _light[it->first] = static_cast<float>(bx::ease(k, bx::Trans::CUBIC, bx::EaseDir::IN_OUT));
    if (k >= 1.0) {
      // The finished connector ends at the next round's box: (1, 3) leads to (2, 2).
      lit.push_back({it->first.first + 1, (it->first.second + 1) / 2});
      it = _runs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _pops.begin(); it != _pops.end();) {
    it->second += dt;
    const double k = std::min(it->second / POP_TIME, 1.0);
    if (bx::Control* b = box(it->first)) {
      // Scale falls linearly from 1.08 to 1, so halfway through it is 1.04.
      const float s = POP + (1.0f - POP) * static_cast<float>(k);
      b->set_scale({s, s});
    }
    it = k >= 1.0 ? _pops.erase(it) : std::next(it);
  }
  for (const Key& k : lit) {
    // A second connector reaching the same box starts its pop again from zero.
    _pops[k] = 0.0;
    if (bx::Control* b = box(k)) b->set_scale({POP, POP});
  }
  if (!animating()) set_process(false);
  queue_redraw();
}

void BracketView::place() {
  if (_rounds == 0) return;
  const bx::vec2 s = size();
  for (int r = 1; r <= _rounds; ++r) {
    bx::Label* t = _titles[static_cast<size_t>(r - 1)];
    const bx::Rect2 col = box_rect(s, _rounds, r, 1);
    t->set_rect({{col.pos.x, 4}, {col.size.x, 26}});
  }
  for (auto& [k, b] : _boxes) {
    const bx::Rect2 r = box_rect(s, _rounds, k.first, k.second);
    b->set_rect(r);
    // The pivot at the centre makes the pop scale evenly around the box.
    b->set_pivot(r.size * 0.5f);
  }
  queue_redraw();
}

void BracketView::draw(bx::Canvas& canvas) {
  if (_rounds == 0) return;
  const bx::vec2 s = size();
  for (const TournamentMatch& m : _matches) {
    const Key k{static_cast<int>(m.round), static_cast<int>(m.position)};
    if (k.first >= _rounds) continue;
    const auto path = connector(s, _rounds, k.first, k.second);
    canvas.polyline(std::span<const bx::vec2>(path.data(), path.size()), Ui::LINE, 2);
    const float lit = light(k);
    if (lit <= 0) continue;
    // The light is a fraction of the path, so it is scaled to pixels here; the wide faint stroke
    // under the narrow one makes the glow.
    const auto part = lit_part(path, lit * path_length(path));
    canvas.polyline(part, Ui::AMBER.with_alpha(0.25f), 8);
    canvas.polyline(part, Ui::AMBER, 2.5f);
  }
}

}  // namespace brelvano
