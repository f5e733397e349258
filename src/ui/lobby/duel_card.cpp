/*
 * Builds a table's card as a button whose texts are child labels and whose plate, picture and
 * occupancy bar are painted in draw(). The constructor creates the children once and ends in
 * show_data, which can be called again to put another table on the same card. show_data stores the
 * record, accent and blocked flag that draw() later reads, so a change to any of them needs a
 * redraw. Being chosen is kept apart and survives new data.
 */
#include "ui/lobby/duel_card.h"

#include <algorithm>

#include "core/sfx.h"
#include "game/table_designs.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/picture_rect.h"
#include "ui/lobby/stand_picture.h"
#include "ui/lobby/tables_screen.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"

namespace brelvano {

namespace {
// The labels ignore the mouse so that hovering and clicking reach the card beneath them; the
// containers in the constructor do the same.
std::unique_ptr<bx::Label> clipped(std::string text, float size, bx::Color color, std::string_view font = {}) {
  auto l = Ui::label(std::move(text), size, color, font);
  l->set_ellipsis(true);
  l->set_h_flags(bx::SIZE_EXPAND_FILL);
  l->set_min_size({10, 0});
  l->set_mouse_filter(bx::MouseFilter::IGNORE);
  return l;
}

std::string grouped(double amount, bool pesos) { return (pesos ? "$" : "") + Ui::number(amount); }
}  // namespace

std::pair<std::string, bx::Color> DuelCard::status(const TableStake& t) {
  // The order sets the priority: a full table reads "Llena" even when someone is waiting at it.
  if (t.locked_reason == "FULL") return {"Llena", Ui::CORAL};
  if (t.locked_reason == "NOT_OPEN") return {"Próxima", Ui::AMBER};
  if (t.waiting) return {"Espera rival", Ui::GREEN};
  return {"Disponible", Ui::CYAN};
}

std::string DuelCard::players(const TableStake& t) {
  if (t.max_players) return std::to_string(t.players) + " de " + std::to_string(*t.max_players) + " jugadores";
  return t.players == 1 ? "1 jugador" : std::to_string(t.players) + " jugadores";
}

std::string DuelCard::entry_text(const TableStake& t) {
  return t.amount == 0 ? "Gratis" : grouped(static_cast<double>(t.amount), t.pesos());
}

// The entry decides and not the prize: a table with amount 0 reads "Sin premio" whatever its prize
// field holds.
std::string DuelCard::prize_text(const TableStake& t) { return t.amount == 0 ? "Sin premio" : grouped(t.prize, t.pesos()); }

DuelCard::DuelCard(const TableStake& t) : bx::Button("") {
  set_min_size({0, H});
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_clip_children(true);
  set_focus_mode(bx::FocusMode::ALL);
  // Empty styles for each state keep the button's own background and focus frame from showing with
  // the plate that draw() paints.
  for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"})
    set_style_override(state, std::make_shared<bx::StyleBox>());

  auto tag = std::make_unique<ModalityTag>(false);
  tag->set_position({10, 10});
  tag->set_mouse_filter(bx::MouseFilter::IGNORE);
  _tag = add(std::move(tag));
  _lock = add(Ui::icon(LOCK, 20, Ui::CREAM));
  _lock->set_size({20, 20});
  // The lock is placed by hand, so it must follow the card's width. At 300 wide it sits at x 264,
  // and its 20-pixel size puts its centre at (274, 26), the centre of the disc in draw().
  resized.connect(this, [this] { _lock->set_position({size().x - 36, 16}); });

  // The top margin equals the picture band, which keeps the texts below it.
  auto* texts = make<bx::MarginBox>(bx::vec4(14, PHOTO, 14, 14));
  texts->set_preset(bx::Preset::FULL_RECT);
  texts->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* column = texts->add(Ui::column(6));
  column->set_mouse_filter(bx::MouseFilter::IGNORE);
  _name = column->add(clipped("", 25, Ui::CREAM, Ui::FONT_LOGO));
  auto* cells = column->add(Ui::row(10));
  cells->set_mouse_filter(bx::MouseFilter::IGNORE);
  // Adds a caption over an empty value and returns the value's label, the only part that show_data
  // has to change.
  auto cell = [&](const char* caption, bx::Color color) {
    auto* c = Ui::grow(cells->add(Ui::column(0)));
    c->set_mouse_filter(bx::MouseFilter::IGNORE);
    c->add(clipped(caption, 15, Ui::MUTED));
    return c->add(clipped("", 22, color, Ui::FONT_BOLD));
  };
  _entry = cell("Entrada", Ui::CREAM);
  _prize = cell("Premio", Ui::AMBER);
  auto* foot = column->add(Ui::row(8));
  foot->set_mouse_filter(bx::MouseFilter::IGNORE);
  _players = foot->add(clipped("", 16, Ui::MUTED));
  _state = foot->add(Ui::label("", 16, Ui::CYAN, Ui::FONT_BOLD));
  _state->set_mouse_filter(bx::MouseFilter::IGNORE);
  // Has to come last, since it writes to the labels, tag and lock created above.
  show_data(t);
}

void DuelCard::show_data(const TableStake& t) {
  _data = t;
  const bx::Color accent = TableDesigns::of(t.design).accent;
  // A design whose accent is fully transparent counts as having none and gets cyan.
  _accent = accent.a > 0 ? accent : Ui::CYAN;
  _blocked = !TablesScreen::blocked_reason(t).empty();
  _lock->set_visible(_blocked);
  set_tooltip(t.name + ", " + TablesScreen::category_name(t));
  set_accessible_name(t.name);
  _tag->show_kind(ModalityTag::kind(t.stake()));
  _name->set_text(t.name);
  _entry->set_text(entry_text(t));
  _prize->set_text(prize_text(t));
  _players->set_text(players(t));
  const auto [text, color] = status(t);
  _state->set_text(text);
  _state->set_color(color);
  queue_redraw();
}

void DuelCard::set_chosen(bool on) {
  if (_chosen == on) return;
  _chosen = on;
  queue_redraw();
}

void DuelCard::draw(bx::Canvas& canvas) {
  const bx::vec2 s = size();
  const bool lit = _chosen || hovered() || has_focus();
  // Chosen wins over hover and focus: a chosen card keeps its amber edge under the pointer, though
  // the picture still grows.
  const bx::Color edge = _chosen ? Ui::AMBER : lit ? Ui::CYAN : Ui::LINE;
  auto plate = Plate::make(_chosen ? Ui::PANEL_HI.lightened(0.07f) : Ui::PANEL.lightened(0.07f),
                           (_chosen ? Ui::PANEL_HI : Ui::PANEL).darkened(0.28f), edge, 12, 16);
  if (_chosen) plate->with({{"width", 2.5f}, {"glow", Ui::AMBER.with_alpha(0.25f)}, {"glow_size", 10.0f}});
  plate->draw(canvas, {{0, 0}, s});

  const bx::vec2 centre{s.x * 0.5f, PHOTO * 0.5f + 2};
  StandPicture::halo(canvas, centre, {s.x * 0.96f * 0.5f, PHOTO * 1.1f * 0.5f}, _accent.with_alpha(lit ? 0.42f : 0.28f));
  // The width is limited by the card or by the band's height at a 0.5625 ratio. A card 200 wide
  // gives 172; one 300 wide would give 258 but stops at about 206, where the picture is 116 high.
  // The 6% for a lit card comes after this limit, so it may spill slightly over the band.
  float w = std::min(s.x * 0.86f, PHOTO / 0.5625f);
  if (lit) w *= 1.06f;
  const bx::vec2 pic{w, w * 0.5625f};
  StandPicture::paint(canvas, {centre - pic * 0.5f, pic}, StandPicture::Kind::TABLE, _accent, _blocked ? 0.45f : 1.0f,
                      _data.design);

  if (_blocked) canvas.disc({s.x - 26, 26}, 17, Ui::WELL.with_alpha(0.9f));  // the lock icon sits on it
  if (_data.max_players) {
    // The bar is 3 high and ends 7 above the lower edge, inside the texts' bottom margin of 14.
    const float y = s.y - 7 - 3, x0 = 14, x1 = s.x - 14;
    canvas.rect({{x0, y}, {x1 - x0, 3}}, Ui::LINE.with_alpha(0.6f));
    const double cap = static_cast<double>(*_data.max_players);
    // A capacity of 0 gives an empty bar instead of a division by zero, and more players than
    // places still stops at full. With 2 of 40 the ratio is 0.05, so a track of 272 is filled for
    // 13.6.
    const double ratio = cap > 0 ? std::clamp(static_cast<double>(_data.players) / cap, 0.0, 1.0) : 0.0;
    if (ratio > 0)
      canvas.rect({{x0, y}, {static_cast<float>((x1 - x0) * ratio), 3}}, ratio >= 1.0 ? Ui::CORAL : Ui::GREEN);
  }
}

}  // namespace brelvano
