/*
 * Draws an item from its kind and rarity, partly with child controls and partly on the canvas. The
 * constructor adds a backdrop or portrait for the kinds that have one, arrange() places the
 * portrait, and draw() paints the plate, the light and the figure of the remaining kinds. All
 * three branch on the same kind strings, so a new kind has to be considered in each. A sketch
 * leaves out the children, the plate and its halo.
 */
#include "ui/store/item_picture.h"

#include <array>
#include <cmath>

#include "core/session.h"
#include "platform/gui/canvas.h"
#include "platform/gui/shader_rect.h"
#include "ui/art/portrait.h"
#include "ui/art/profile_card.h"
#include "ui/lobby/stand_picture.h"
#include "ui/ui.h"

namespace brelvano {

namespace {

constexpr float PI = 3.14159265f;

// A many-pointed burst with a bright core, the sign of a shot effect.
void burst(bx::Canvas& canvas, bx::vec2 c, float r, bx::Color tone) {
  // Twenty vertices, 18 degrees apart, start at the top and alternate between tip and notch. With
  // r = 50 the tips lie at 50, the notches at 21, and the core has radius 15.
  constexpr int POINTS = 10;
  std::vector<bx::vec2> pts;
  for (int i = 0; i < POINTS * 2; ++i) {
    const float a = PI * static_cast<float>(i) / POINTS - PI / 2;
    const float l = i % 2 == 0 ? r : r * 0.42f;
    pts.push_back(c + bx::vec2(std::cos(a) * l, std::sin(a) * l));
  }
  canvas.polygon(pts, tone);
  canvas.disc(c, r * 0.3f, Ui::CREAM.lerp(tone, 0.25f));
  canvas.disc(c + bx::vec2(r * 0.9f, r * 0.55f), r * 0.12f, Ui::BALL_COLORS[0]);
}

}  // namespace

ItemPicture::ItemPicture(const StoreItem& item, float height, bool sketch) : _item(item), _sketch(sketch) {
  set_min_size({0, height});
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_mouse_filter(bx::MouseFilter::IGNORE);
  set_clip_children(true);
  // Everything below adds children, which a sketch does without; arrange() then has no portrait to
  // place.
  if (sketch) return;
  if (item.kind == "BACKGROUND") {
    auto back = Ui::backdrop(ProfileCard::back_number(item.design.model));
    back->set_preset(bx::Preset::FULL_RECT);
    add(std::move(back));
  } else if (item.kind == "AVATAR") {
    _portrait = add(std::make_unique<Portrait>(item.design.model, "", height * 0.8f));
  } else if (item.kind == "FRAME") {
    // A frame is shown around the player's own avatar, so its picture depends on the session as
    // well as on the item.
    _portrait = add(std::make_unique<Portrait>(Session::current().user().avatar, item.design.model, height * 0.62f));
  }
  // The portrait ignores the pointer like the picture itself, leaving clicks to whatever holds
  // them.
  if (_portrait) _portrait->set_mouse_filter(bx::MouseFilter::IGNORE);
}

// The portrait is a centred square sized from the shorter side. In 200 by 168 an avatar gets a
// side of 144.48 at (27.76, 11.76); a frame gets 120.96 and sits 6.72 lower than centred, at
// (39.52, 30.24). The base call comes first so that this rectangle is the one that stays.
void ItemPicture::arrange() {
  Control::arrange();
  if (!_portrait) return;
  const bx::vec2 s = size();
  const float side = std::min(s.x, s.y) * (_item.kind == "AVATAR" ? 0.86f : 0.72f);
  const float drop = _item.kind == "FRAME" ? s.y * 0.04f : 0.0f;
  _portrait->set_rect({{(s.x - side) * 0.5f, (s.y - side) * 0.5f + drop}, {side, side}});
}

void ItemPicture::draw(bx::Canvas& canvas) {
  // The backdrop child fills the whole rectangle, so there is no plate to paint.
  if (_item.kind == "BACKGROUND") return;
  const bx::vec2 s = size();
  const bx::Color tone = Ui::rarity(_item.rarity).second;
  auto plate = Plate::make(tone.darkened(0.72f).with_alpha(0.75f), bx::Color::rgb8(0x060a15).with_alpha(0.9f),
                           bx::Color(0, 0, 0, 0), 0, 0);
  plate->radius = 6;
  if (!_sketch) {
    canvas.style(*plate, {{0, 0}, s});
    StandPicture::halo(canvas, s * 0.5f, {s.x * 1.1f * 0.5f, s.y * 1.3f * 0.5f}, tone.with_alpha(0.3f));
  }
  // Margins are 8 % of the width at each side and a fixed 6 above and below: 200 by 168 leaves 168
  // by 156 at (16, 6).
  const bx::Rect2 area{{s.x * 0.08f, 6}, {s.x * 0.84f, s.y - 12}};
  using Kind = StandPicture::Kind;
  // Avatars and frames match none of these kinds; their figure is the portrait child.
  if (_item.kind == "CUE") StandPicture::paint(canvas, area, Kind::CUE, tone);
  else if (_item.kind == "TABLE") StandPicture::paint(canvas, area, Kind::TABLE, tone);
  else if (_item.kind == "BALLS") StandPicture::paint(canvas, area, Kind::BALLS, tone);
  else if (_item.kind == "ROOM") {
    // The room's light behind a table.
    StandPicture::halo(canvas, {s.x * 0.5f, s.y * 0.2f}, {s.x * 0.6f, s.y * 0.5f}, tone.lerp(Ui::CREAM, 0.3f).with_alpha(0.45f));
    // The table takes the lower 80 % of the area, which leaves the light visible above it: for the
    // 156-high area it starts at 37.2 and is 124.8 high.
    StandPicture::paint(canvas, {{area.pos.x, area.pos.y + area.size.y * 0.2f}, {area.size.x, area.size.y * 0.8f}},
                        Kind::TABLE, tone);
  } else if (_item.kind == "EFFECT") {
    // The radius follows the shorter side, so the tips stay inside the picture at any proportion:
    // 53.76 for 200 by 168.
    burst(canvas, s * 0.5f, std::min(s.x, s.y) * 0.32f, tone.lerp(Ui::CREAM, 0.2f));
  }
}

}  // namespace brelvano
