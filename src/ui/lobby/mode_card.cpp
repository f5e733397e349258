/*
 * Builds a large button with a picture above and a block of text pinned to its bottom edge. The
 * text lines are child labels, while the halo and picture are painted in draw() over the space the
 * block leaves free. Resizing refits the title and description, and a change of picture only asks
 * for a redraw. A press plays a click and then runs the action given at construction.
 */
#include "ui/lobby/mode_card.h"

#include <algorithm>

#include "core/sfx.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/panel_box.h"
#include "platform/text/font_face.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
// Asks for a width of only 10 but fills its column, so a long text ends in an ellipsis and does
// not set the card's width.
std::unique_ptr<bx::Label> line(std::string text, float size, bx::Color color, std::string_view font = {}) {
  auto l = Ui::label(std::move(text), size, color, font);
  l->set_ellipsis(true);
  l->set_min_size({10, 0});
  l->set_h_flags(bx::SIZE_EXPAND_FILL);
  l->set_mouse_filter(bx::MouseFilter::IGNORE);
  return l;
}
}  // namespace

ModeCard::ModeCard(std::string title, std::string about, std::string call_to, StandPicture::Kind picture,
                   bx::Color tone, std::function<void()> action)
    : bx::Button(""), _picture(picture), _tone(tone), _action(std::move(action)) {
  set_min_size({200, 330});
  // The title is copied here and on the next line before it is moved into its label further down;
  // moving it earlier would leave these two without their text.
  set_tooltip(title);
  set_accessible_name(title);
  set_focus_mode(bx::FocusMode::ALL);
  auto rest = Ui::plate(Ui::PANEL.with_alpha(0.94f), 12, Ui::LINE, 22);
  rest->with({{"width", 1.8f}, {"glow", Ui::BLUE.with_alpha(0.22f)}, {"glow_size", 9.0f}});
  auto lit = Ui::plate(Ui::PANEL_HI, 12, Ui::AMBER, 22);
  lit->with({{"width", 2.5f}, {"glow", Ui::AMBER.with_alpha(0.3f)}, {"glow_size", 16.0f}});
  auto focus = Plate::make(Ui::CLEAR, Ui::CLEAR, Ui::CREAM, 12, 22);
  focus->with({{"width", 2.0f}});
  set_style_override("normal", rest);
  set_style_override("disabled", rest);
  set_style_override("hover", lit);
  set_style_override("pressed", lit);
  set_style_override("hover_pressed", lit);
  set_style_override("focus", focus);
  Ui::lively(this, 1.02f);

  auto* texts = make<bx::MarginBox>(bx::vec4(18, 0, 18, 16));
  texts->set_anchors(0, 1, 1, 1);
  // The block's height is the same TEXTS that draw() takes off, so the picture and the text do not
  // overlap.
  texts->set_offsets(0, -TEXTS, 0, 0);
  texts->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* column = texts->add(Ui::column(2));
  column->set_mouse_filter(bx::MouseFilter::IGNORE);
  _title = column->add(line(std::move(title), TITLE_SIZE, Ui::CREAM, Ui::FONT_LOGO));
  _about = column->add(line(std::move(about), ABOUT_SIZE, Ui::MUTED));
  _live = column->add(line("", 18, Ui::AMBER, Ui::FONT_BOLD));
  column->add(Ui::spacer());
  auto chip = std::make_unique<bx::PanelBox>();
  chip->set_style_override("panel", Ui::skin("primary", "normal"));
  chip->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* cta = chip->add(Ui::label(std::move(call_to), 24, Ui::INK, Ui::FONT_HEAD));
  cta->set_align(bx::HAlign::CENTER);
  cta->set_mouse_filter(bx::MouseFilter::IGNORE);
  column->add(std::move(chip));
  resized.connect(this, [this] { fit_texts(); });
}

void ModeCard::fit_texts() {
  // A narrow card (a small window) takes the title and its line a little smaller, not cut.
  const float room = size().x - 36;
  auto fit = [room](bx::Label* l, std::string_view font, float size, float least) {
    const float w = Ui::face(font)->advance_of(l->text(), size);
    // On a card 236 wide the room is 200: a title 250 wide at size 33 drops to 26.4, while one 400
    // wide would need 16.5 and stops at the floor of 23.1. Before layout the room is negative, so
    // an empty text passes the first test, and the second keeps it from dividing by zero.
    l->set_font_size(w > room && w > 0 ? std::max(least, size * room / w) : size);
  };
  fit(_title, Ui::FONT_LOGO, TITLE_SIZE, TITLE_SIZE * 0.7f);
  fit(_about, Ui::FONT, ABOUT_SIZE, ABOUT_SIZE * 0.8f);
}

void ModeCard::show_picture(StandPicture::Kind picture) {
  _picture = picture;
  queue_redraw();
}

void ModeCard::show_live(const std::string& text, bx::Color color) {
  _live->set_text(text);
  _live->set_color(color);
}

void ModeCard::activate() {
  Sfx::current().play("click", 0.6);
  // An empty action is allowed; the press then only plays the click.
  if (_action) _action();
}

void ModeCard::draw(bx::Canvas& canvas) {
  bx::Button::draw(canvas);
  // A card 330 high leaves 162 for the picture. One shorter than the text block gets 0, not a
  // negative height.
  const float w = size().x, area = std::max(0.0f, size().y - TEXTS);
  const bx::vec2 centre{w * 0.5f, area * 0.52f};
  StandPicture::halo(canvas, centre, {w * 1.05f * 0.5f, area * 1.25f * 0.5f}, _tone.with_alpha(0.3f));
  const bx::vec2 fit{std::max(0.0f, w - 20), std::max(0.0f, area - 16)};
  StandPicture::paint(canvas, {centre - fit * 0.5f, fit}, _picture, _tone);
}

}  // namespace brelvano
