/*
 * Turns one tournament category into a lobby card. The constructor lays out empty labels and hands
 * over to show_data(), which fills them and caches what draw() needs: picture, tone, seat count
 * and lit pips. Static helpers do the wording, so it can be had without a card. set_chosen()
 * changes only the highlight, which draw() blends into colours, border, halo and picture size.
 */
#include "ui/tournaments/table_card.h"

#include <algorithm>

#include "game/table_designs.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/picture_cache.h"
#include "platform/gui/picture.h"
#include "ui/lobby/stand_picture.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"

namespace brelvano {

namespace {
constexpr std::string_view HOUSE = "classic_club";

// A label that gives way: it expands to the width on offer, may shrink to 10 units, and ends in an
// ellipsis when its text does not fit.
std::unique_ptr<bx::Label> quiet(std::string text, float size, bx::Color color, std::string_view font = {}) {
  auto l = Ui::label(std::move(text), size, color, font);
  l->set_ellipsis(true);
  l->set_h_flags(bx::SIZE_EXPAND_FILL);
  l->set_min_size({10, 0});
  l->set_mouse_filter(bx::MouseFilter::IGNORE);
  return l;
}

std::string grouped(std::int64_t amount, bool pesos) { return (pesos ? "$" : "") + Ui::number(static_cast<double>(amount)); }

// A slash, a dot or a capital letter fails the test, and so does an empty id, so a design cannot
// lead the path in photo() to another folder.
bool plain_id(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}
}  // namespace

std::pair<std::string, bx::Color> TableCard::state(const TournamentCategory& c) {
  if (c.status == "OPEN") return {"Abierta", Ui::GREEN};
  if (c.status == "FILLING") return {"Llenándose", Ui::AMBER};
  return {c.status, Ui::MUTED};
}

std::string TableCard::entry_text(const TournamentCategory& c) {
  return c.amount == 0 ? "Gratis" : grouped(c.amount, c.currency == "COP");
}

// Whether a category is free depends on the entry amount alone: with an amount of 0, `prize` is
// not looked at.
std::string TableCard::prize_text(const TournamentCategory& c) {
  return c.amount == 0 ? "Sin premio" : grouped(c.prize, c.currency == "COP");
}

// Once a room is running, the players in those rooms replace the free seats: 3 registered and 2
// rooms of 8 give "3 esperando, 16 en juego".
std::string TableCard::players_text(const TournamentCategory& c) {
  if (c.running_rooms > 0)
    return std::to_string(c.registered) + " esperando, " + std::to_string(c.running_rooms * c.seats) + " en juego";
  return std::to_string(c.registered) + " esperando, " + std::to_string(c.free_seats) + " cupos libres";
}

// With 8 seats, 10 registered light 2 pips and 8 light none, since a full room leaves the next one
// empty. Adding `seats` before the second modulo keeps a negative count in range: -1 gives 7.
std::int64_t TableCard::lit(const TournamentCategory& c) {
  const std::int64_t seats = std::max<std::int64_t>(c.seats, 1);
  return ((c.registered % seats) + seats) % seats;
}

std::shared_ptr<bx::Picture> TableCard::photo(std::string_view design) {
  // The id names a file: only a plain id may, anything else is the house table.
  const std::string own = "assets/renders/table_" + std::string(plain_id(design) ? design : HOUSE) + ".webp";
  if (auto p = bx::PictureCache::load(own)) return p;
  return bx::PictureCache::load("assets/renders/table_" + std::string(HOUSE) + ".webp");
}

TableCard::TableCard(const TournamentCategory& data, std::string entry_title, bx::vec2 size) {
  set_min_size(size);
  set_mouse_filter(bx::MouseFilter::IGNORE);

  auto tag = std::make_unique<ModalityTag>(false);
  tag->set_position({12, 12});
  tag->set_mouse_filter(bx::MouseFilter::IGNORE);
  _tag = add(std::move(tag));

  // The top margin pushes the texts below the picture: on a card 300 high it is 300 - 142 + 4 =
  // 162. The bottom margin of 30 leaves room for the pips.
  auto* texts = make<bx::MarginBox>(bx::vec4(INSET, size.y - TEXTS + 4, INSET, 30));
  texts->set_preset(bx::Preset::FULL_RECT);
  texts->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* column = texts->add(Ui::column(4));
  column->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* head = column->add(Ui::row(8));
  head->set_mouse_filter(bx::MouseFilter::IGNORE);
  _title = head->add(quiet("", 26, Ui::CREAM, Ui::FONT_LOGO));
  _state = head->add(Ui::label("", 16, Ui::GREEN, Ui::FONT_BOLD));
  _state->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* facts = column->add(Ui::row(10));
  facts->set_mouse_filter(bx::MouseFilter::IGNORE);
  // Adds a caption with an empty value label under it and returns the value label, the part
  // show_data() rewrites.
  auto fact = [&](std::string caption, bx::Color color) {
    auto* c = Ui::grow(facts->add(Ui::column(0)));
    c->set_mouse_filter(bx::MouseFilter::IGNORE);
    c->add(quiet(std::move(caption), 15, Ui::MUTED));
    return c->add(quiet("", 22, color, Ui::FONT_BOLD));
  };
  _entry = fact(std::move(entry_title), Ui::CREAM);
  _prize = fact("Premio", Ui::AMBER);
  _players = column->add(quiet("", 16, Ui::MUTED));
  show_data(data);
}

// Can be called again at any time to refresh the card. It writes through the label pointers, so
// the constructor calls it only after creating them all.
void TableCard::show_data(const TournamentCategory& c) {
  _data = c;
  const bx::Color accent = TableDesigns::of(c.design).accent;
  // An accent with zero alpha counts as none, and cyan takes its place.
  _tone = accent.a > 0 ? accent : Ui::CYAN;
  _picture = photo(c.design);
  // The same floor of 1 as in lit(), so that `_lit` stays below `_seats`.
  _seats = std::max<std::int64_t>(c.seats, 1);
  _lit = lit(c);
  set_accessible_name(c.name);
  _tag->show_kind(ModalityTag::kind(c.stake()));
  _title->set_text(c.name);
  const auto [text, color] = state(c);
  _state->set_text(text);
  _state->set_color(color);
  _entry->set_text(entry_text(c));
  _prize->set_text(prize_text(c));
  _players->set_text(players_text(c));
  queue_redraw();
}

void TableCard::set_chosen(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  // An unchanged value costs no redraw, so this may be called on every frame.
  if (value == _chosen) return;
  _chosen = value;
  queue_redraw();
}

void TableCard::draw(bx::Canvas& canvas) {
  const bx::vec2 s = size();
  const float k = _chosen;
  const bx::Color fill = Ui::PANEL.lerp(Ui::PANEL_HI, k);
  const bx::Color edge = Ui::LINE.lerp(Ui::AMBER, k);
  auto plate = Plate::make(fill.lightened(0.07f), fill.darkened(0.28f), edge, 12, 16);
  plate->with({{"width", 1.5f + 1.5f * k},
               {"edge_bottom", Ui::LINE.lerp(Ui::AMBER.darkened(0.3f), k)},
               {"glow", Ui::AMBER.with_alpha(0.28f * k)},
               {"glow_size", 14.0f}});
  plate->draw(canvas, {{0, 0}, s});

  const float area = s.y - TEXTS;
  const bx::vec2 centre{s.x * 0.5f, area * 0.52f};
  StandPicture::halo(canvas, centre, {s.x * 0.5f, area * 1.2f * 0.5f}, _tone.with_alpha(0.2f + 0.25f * k));
  // The picture grows with the highlight and keeps its proportions: on a card 340 wide it goes
  // from 272 x 153 to 306 x 172.
  const float w = s.x * (0.8f + 0.1f * k);
  const bx::vec2 pic{w, w * 0.5625f};
  const bx::Rect2 where{centre - pic * 0.5f, pic};
  if (_picture)
    canvas.picture(*_picture, where);
  else
    StandPicture::paint(canvas, where, StandPicture::Kind::TABLE, _tone);

  // One row of pips, never wrapped: the ones past the card's width are left out.
  const float y = s.y - 14;
  for (std::int64_t i = 0; i < _seats; ++i) {
    const float x = 26 + static_cast<float>(i) * 14;
    // On a card 340 wide the limit is 326: pip 21 at x = 320 is drawn and pip 22 at 334 ends the
    // loop, so a huge seat count costs no extra drawing.
    if (x > s.x - 14) break;
    if (i < _lit)
      canvas.disc({x, y}, 4.5f, Ui::AMBER);
    else
      canvas.disc({x, y}, 4.5f, Ui::LINE.with_alpha(0.9f));
  }
}

}  // namespace brelvano
