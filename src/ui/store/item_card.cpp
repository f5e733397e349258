/*
 * Builds a complete shelf card in its constructor: frame, picture with a button over it, name and
 * rarity, a clipped text, and a foot that depends on ownership. The card keeps a copy of the item
 * and has no way to update itself; after a purchase or an equip, `done` is what makes the owner
 * draw new cards. Rarity reaches the look through grade(), and `owned_view` changes only the text
 * and the dimming, not the foot.
 */
#include "ui/store/item_card.h"

#include "core/session.h"
#include "core/sfx.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/style_box_flat.h"
#include "ui/shell/screen.h"
#include "ui/store/shop.h"
#include "ui/store/store_screen.h"
#include "ui/ui.h"

namespace brelvano {

namespace {

// The whole picture as one see-through button: a faint veil under the pointer and a cream
// outline while it has the keyboard's focus.
class PictureButton : public bx::Button {
 public:
  // The minimum width of 0 lets the shelf decide the width; the height matches the picture
  // underneath.
  PictureButton() {
    set_min_size({0, ItemCard::PICTURE});
    set_h_flags(bx::SIZE_EXPAND_FILL);
  }
  void draw(bx::Canvas& canvas) override {
    // Draws only the hover and focus marks, so the picture below stays visible.
    const bx::Rect2 r{{0, 0}, size()};
    if (hovered()) canvas.rect(r, bx::Color(1, 1, 1, 0.05f));
    if (has_focus()) canvas.rect_outline(r, Ui::CREAM, 2);
  }
};

std::unique_ptr<bx::Control> in_use_tag() {
  auto tag = std::make_unique<bx::PanelBox>();
  tag->set_style_override("panel", Ui::box(Ui::GREEN, 4, 5));
  tag->add(Ui::label("EN USO", 15, Ui::INK, Ui::FONT_BOLD));
  tag->set_position({8, 8});
  // The pointer passes through the tag, which therefore cannot take clicks meant for the picture
  // button.
  tag->set_mouse_filter(bx::MouseFilter::IGNORE);
  return tag;
}

}  // namespace

// Every step grows linearly with the rank except the sheen. Rank 4 gives edge opacity 0.91, width
// 2.3, glow 0.28 of size 12 and a sheen every 7 seconds; rank 5 reaches opacity 1.0, width 2.5,
// glow 0.35 of size 14 and a sheen every 5. A rank above 5 would push the opacity past 1 and lose
// the sheen.
ItemCard::Grade ItemCard::grade(const std::string& rarity) {
  const int r = Ui::rarity_rank(rarity);
  const bx::Color tone = Ui::rarity(rarity).second;
  Grade g;
  g.edge = tone.with_alpha(0.55f + 0.09f * static_cast<float>(r));
  g.edge_width = 1.5f + 0.2f * static_cast<float>(r);
  g.glow = tone.with_alpha(0.07f * static_cast<float>(r));
  g.glow_size = 4 + 2 * static_cast<float>(r);
  g.sheen = r == 4 ? 7.0f : r == 5 ? 5.0f : 0.0f;
  return g;
}

std::string ItemCard::day(const std::string& iso) {
  const std::string when = Ui::date(iso);
  // Without a comma, find() gives npos and substr() returns the whole text.
  return when.substr(0, when.find(','));
}

// The order of the tests matters: a locked item is reported first, and an owned one without an
// acquisition date, such as the inventory's house item, shows its category alone.
std::string ItemCard::text(const StoreItem& item, bool owned_view) {
  if (!owned_view) return item.description;
  std::string label = StoreScreen::category_label(item.category);
  if (!item.owned) return label + ". Bloqueado: cómpralo para usarlo";
  if (!item.acquired_at.empty()) return label + ". Tuyo desde el " + day(item.acquired_at);
  return label;
}

ItemCard::ItemCard(Screen& screen, const StoreItem& shown, std::function<void()> open, std::function<void()> done,
                   bool owned_view)
    : item(shown) {
  const Grade g = grade(item.rarity);
  auto look = Ui::plate(Ui::PANEL, 12, g.edge, 18);
  look->with({{"width", g.edge_width}, {"glow", g.glow}, {"glow_size", g.glow_size}});
  set_style_override("panel", look);
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_accessible_name(item.name);

  auto column = Ui::column(10);
  // The picture, with the button over it.
  auto holder = std::make_unique<bx::Control>();
  holder->set_min_size({0, PICTURE});
  holder->set_h_flags(bx::SIZE_EXPAND_FILL);
  holder->set_mouse_filter(bx::MouseFilter::PASS);
  auto picture = Shop::picture(item, PICTURE);
  picture->set_preset(bx::Preset::FULL_RECT);
  bx::Control* pic = holder->add(std::move(picture));
  // The sheen's colour lies halfway between the rarity's tone and cream.
  if (g.sheen > 0) Ui::sheen(pic, g.sheen, 0.3f, Ui::rarity(item.rarity).second.lerp(Ui::CREAM, 0.5f));
  // A worn item gets the tag and is never dimmed. The lock appears only in the owned view, so the
  // store shows items not yet bought in full colour.
  if (item.equipped) {
    holder->add(in_use_tag());
  } else if (owned_view && !item.owned) {
    pic->set_modulate(bx::Color(0.62f, 0.66f, 0.78f, 1));
    auto* lock = holder->add(Ui::icon("lock", 26, Ui::CREAM));
    lock->set_position({10, 10});
  }
  // Added to the holder last, so it lies over the picture, the tag and the lock and takes the
  // clicks for the whole area.
  auto button = std::make_unique<PictureButton>();
  button->set_preset(bx::Preset::FULL_RECT);
  button->set_tooltip("Ver " + item.name);
  // `open` is captured by copy because the "Ver" button below uses it too. Both the sound player
  // and `open` may be absent; calling an empty std::function would throw.
  button->pressed.connect(this, [open] {
    if (Sfx* sfx = Sfx::current_or_null()) sfx->play("select", 0.8);
    if (open) open();
  });
  holder->add(std::move(button));
  column->add(std::move(holder));

  auto* head = column->add(Ui::row(8));
  auto* name = Ui::grow(head->add(Ui::label(item.name, 22, Ui::CREAM, Ui::FONT_HEAD)));
  name->set_ellipsis(true);
  // The small minimum width lets a long name be shortened with an ellipsis instead of pushing the
  // rarity off the card.
  name->set_min_size({10, 0});
  const auto [rarity_name, tone] = Ui::rarity(item.rarity);
  auto* rarity = head->add(Ui::label(rarity_name, 17, tone, Ui::FONT_BOLD));
  rarity->set_v_flags(bx::SIZE_SHRINK_CENTER);

  // At most two lines: the text sits in a box two lines high that clips the rest.
  auto* words = column->add(std::make_unique<bx::Control>());
  words->set_min_size({0, TEXT});
  words->set_h_flags(bx::SIZE_EXPAND_FILL);
  words->set_clip_children(true);
  words->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* lines = words->add(Ui::paragraph(text(item, owned_view), 17));
  lines->set_preset(bx::Preset::FULL_RECT);

  auto* foot = column->add(Ui::row(10));
  foot->set_min_size({0, FOOT});
  // One callback serves both branches, handed to whichever of the use and buy buttons this card
  // gets.
  Shop::Done rebuilt = std::move(done);
  // The foot follows ownership in both views, so an owned item can be worn straight from the store
  // and a locked one bought from the inventory.
  if (item.owned) {
    auto* see = foot->add(Ui::button("Ver", open, "secondary"));
    see->set_v_flags(bx::SIZE_SHRINK_CENTER);
    Ui::grow(foot->add(Shop::use_button(screen, item, rebuilt)))->set_v_flags(bx::SIZE_SHRINK_CENTER);
  } else {
    const bool demo = Session::current().demo();
    auto* tags = Ui::grow(foot->add(Shop::price_tags(item, demo ? 24.0f : 21.0f, true)));
    tags->set_v_flags(bx::SIZE_SHRINK_CENTER);
    foot->add(Shop::buy_button(screen, item, rebuilt))->set_v_flags(bx::SIZE_SHRINK_CENTER);
  }
  add(std::move(column));
}

}  // namespace brelvano
