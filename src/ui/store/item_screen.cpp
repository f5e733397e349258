/*
 * Shows one item of a list, with its preview on the left and its facts and actions on the right.
 * The constructor builds the fixed frame; _show() then fills the preview and the info panel when
 * the screen enters the tree, after a step and after a purchase or an equip. Both halves read the
 * item through item(), which looks it up again in the session, so a rebuild is enough to show a
 * new owned or worn state. Rooms are the exception to the preview column: they dress the table the
 * app shares, and leaving the screen dresses it again.
 */
#include "ui/store/item_screen.h"

#include <algorithm>

#include "core/session.h"
#include "core/sfx.h"
#include "game/cues/cue_model.h"
#include "game/effects/ball_fx.h"
#include "game/view/table_view.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/os/input_event.h"
#include "platform/gui/canvas.h"
#include "ui/art/item_art.h"
#include "ui/art/item_viewer.h"
#include "ui/art/profile_card.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/store/inventory_screen.h"
#include "ui/store/item_card.h"
#include "ui/store/item_kinds.h"
#include "ui/store/shop.h"
#include "ui/store/store_screen.h"
#include "ui/ui.h"

namespace brelvano {

namespace {

bool in_stage(std::string_view kind) {
  return std::find(ItemScreen::IN_STAGE.begin(), ItemScreen::IN_STAGE.end(), kind) != ItemScreen::IN_STAGE.end();
}

// Narrower than in_stage(): an effect stands on a stand too, but gets no compare button and no
// second stand.
bool comparable(std::string_view kind) { return kind == "CUE" || kind == "TABLE" || kind == "BALLS"; }

std::string house_name(std::string_view kind) {
  for (const InventoryScreen::House& h : InventoryScreen::HOUSE)
    if (h.kind == kind) return std::string(h.name);
  return "De la casa";
}

// Points into CueModel::ALL, or is null for a model not listed there.
const CueEntry* cue_entry(std::string_view model) {
  for (const CueEntry& e : CueModel::ALL)
    if (e.key == model) return &e;
  return nullptr;
}

}  // namespace

std::string ItemScreen::detail(const StoreItem& item) {
  const std::string& model = item.design.model;
  if (item.kind == "CUE") {
    const CueEntry* e = cue_entry(model);
    // A cue whose model is empty or unknown is described as the house cue, so the line is missing
    // just when that entry is absent too.
    if (!e) e = cue_entry("house");
    return e ? std::string(e->detail) : "";
  }
  if (item.kind == "TABLE")
    return model.empty() ? "" : "Se usa en tus partidas y la ves tú; las medidas y los rebotes son los de siempre.";
  if (item.kind == "ROOM")
    return "Lo ves en el menú y en la práctica. En una partida los dos jugadores ven el mismo: el de la sala o, si "
           "no tiene, el de quien se sentó primero.";
  // The effect's model decides the text: those BallFx needs accompany each shot, the others show
  // on a pot and on a win.
  if (item.kind == "EFFECT")
    return BallFx::needed(model) ? "Acompaña cada tiro tuyo y celebra tus partidas ganadas. Los dos jugadores lo ven."
                                 : "Los dos jugadores lo ven cuando embocas y al ganar la partida.";
  return "";
}

std::string ItemScreen::grade_line(const StoreItem& item) {
  const std::string category = item.category.empty() ? std::string(StoreScreen::HOUSE_CATEGORY)
                                                      : StoreScreen::category_label(item.category);
  return Ui::rarity(item.rarity).first + ", " + lowered(category);
}

// With item 7 on show and 9 worn this gives 9; with 7 itself worn, or nothing worn, it gives a
// common item without an id, so a comparison never sets an item beside itself.
StoreItem ItemScreen::worn_or_house(const StoreItem& item) {
  StoreItem worn = Session::current().worn(item.kind);
  if (worn.id && worn.id != item.id) return worn;
  StoreItem house;
  house.kind = item.kind;
  house.name = house_name(item.kind);
  house.rarity = "COMMON";
  return house;
}

// The bounds come from the member _items, not from the parameter, which has been moved from by
// then; this relies on _items being declared before _index. Index 5 in a list of 3 becomes 2, and
// an empty list gives 0.
ItemScreen::ItemScreen(std::vector<StoreItem> items, int index)
    : Screen("item_screen"), _items(std::move(items)), _index(std::clamp(index, 0, std::max(0, static_cast<int>(_items.size()) - 1))) {
  // One blank item keeps the indexing by _index and the modulo in step() valid for an empty list.
  if (_items.empty()) _items.push_back({});
  const StoreItem& first = _items[static_cast<std::size_t>(_index)];
  // Taken from the opening item, like the page title and the covered width; stepping does not
  // revisit them.
  _room = first.kind == "ROOM";
  shows_table = _room;
  covered_right = _room ? SIDE : 0;
  bx::Box* page = layout(std::string(item_kind(first.kind).singular));
  auto* row = page->add(Ui::row(16));
  row->set_v_flags(bx::SIZE_EXPAND_FILL);
  _preview = Ui::grow(row->add(Ui::column(12)));
  _preview->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto side = Ui::column(12);
  auto info = Ui::column(12);
  // The raw pointer is taken before the column moves into the scroll area, which owns it from then
  // on. The actions are added beside that scroll area, so long texts do not carry the buy button
  // out of view.
  _info = info.get();
  side->add(Ui::scroll(std::move(info)))->set_v_flags(bx::SIZE_EXPAND_FILL);
  _actions = side->add(Ui::column(10));
  auto* panel = row->add(Ui::panel(std::move(side)));
  panel->set_min_size({SIDE, 0});
  panel->set_v_flags(bx::SIZE_EXPAND_FILL);
}

StoreItem ItemScreen::item() const {
  StoreItem shown = _items[static_cast<std::size_t>(_index)];
  const Session& s = Session::current();
  // A house item has no id to look up in the store; it counts as worn when the session returns a
  // blank item for its kind.
  if (!shown.id) {
    shown.equipped = s.worn(shown.kind) == StoreItem{};
    return shown;
  }
  for (const StoreItem& i : s.store().items)
    if (i.id == shown.id) return i;
  return shown;
}

void ItemScreen::entered_tree() {
  Screen::entered_tree();
  App& app = App::current();
  if (_room) app.table().set_menu_mode(true);
  app.gui().unhandled_input.connect(this, [this](const bx::InputEvent& e) {
    App& app = App::current();
    // Arrow keys count just while this screen is on top with no modal open; otherwise they would
    // change the item behind the payment dialog.
    if (e.type != bx::InputEvent::Type::KEY || !e.pressed || app.top() != this || app.has_modal()) return;
    if (e.key == bx::Key::LEFT) step(-1);
    if (e.key == bx::Key::RIGHT) step(1);
  });
  _show();
}

void ItemScreen::exited_tree() {
  // The preview has dressed the shared table in the item on show, which need not be the room the
  // player wears.
  if (_room) App::current().dress();
  Screen::exited_tree();
}

void ItemScreen::step(int by) {
  const int n = static_cast<int>(_items.size());
  // The remainder of a negative number is negative in C++, hence the added n: with 3 items, going
  // back from 0 gives -1, then 2; going forward from 2 gives 0.
  _index = ((_index + by) % n + n) % n;
  if (Sfx* sfx = Sfx::current_or_null()) sfx->play("select", 0.8);
  _show();
}

void ItemScreen::compare() {
  _comparing = !_comparing;
  // Dropping _stands forces the full rebuild. On leaving the comparison, _build_view() would
  // otherwise take its shortcut and keep the second stand.
  _stands = nullptr;
  _build_view();
}

void ItemScreen::_show() {
  _build_view();
  _build_info();
}

namespace {

// The stand's inside: the rarity's glow behind whatever stands on it.
class StandGlow : public bx::Control {
 public:
  explicit StandGlow(bx::Color tone) : _tone(tone) {
    set_h_flags(bx::SIZE_EXPAND_FILL);
    set_v_flags(bx::SIZE_EXPAND_FILL);
    set_mouse_filter(bx::MouseFilter::PASS);
  }
  void set_tone(bx::Color tone) {
    _tone = tone;
    // draw() reads the tone when it runs, so a new tone needs a redraw to show.
    queue_redraw();
  }
  void draw(bx::Canvas& canvas) override {
    const bx::vec2 s = size();
    ItemArt::paint_halo(canvas, s * 0.5f, s * 0.5f, _tone.with_alpha(0.22f));
  }

 private:
  bx::Color _tone;
};

// Used for new stands and for the one being reused, so both are tinted alike.
std::shared_ptr<Plate> stand_look(bx::Color tone) {
  return Plate::make(tone.darkened(0.8f).with_alpha(0.9f), bx::Color::rgb8(0x050913), tone.with_alpha(0.5f), 3, 22);
}

}  // namespace

// The returned control owns the whole tree; `viewer` receives a plain pointer to the ItemViewer
// inside it.
std::unique_ptr<bx::Control> ItemScreen::_stand(const StoreItem& shown, bool named, ItemViewer** viewer) {
  const bx::Color tone = Ui::rarity(shown.rarity).second;
  auto stand = std::make_unique<bx::PanelBox>();
  stand->set_style_override("panel", stand_look(tone));
  stand->set_v_flags(bx::SIZE_EXPAND_FILL);
  stand->set_accessible_name(shown.name);
  Ui::grow(stand.get());
  // Must stay the first child of the stand: _build_view() finds it through child(0) to change its
  // tone.
  auto* glow = stand->add(std::make_unique<StandGlow>(tone));
  auto column = Ui::column(6);
  column->set_preset(bx::Preset::FULL_RECT);
  if (named) {
    auto* name = column->add(Ui::label(shown.name, 22, Ui::CREAM, Ui::FONT_HEAD));
    name->set_h_flags(bx::SIZE_SHRINK_CENTER);
  }
  auto* view = column->add(std::make_unique<ItemViewer>());
  view->set_v_flags(bx::SIZE_EXPAND_FILL);
  view->set_h_flags(bx::SIZE_EXPAND_FILL);
  view->show_item(shown);
  *viewer = view;
  glow->add(std::move(column));
  return stand;
}

void ItemScreen::_build_view() {
  const StoreItem shown = item();
  Session& s = Session::current();
  if (shown.kind == "ROOM") {
    // The room is shown around the player's own table, or the classic one when none is worn, so
    // that stepping changes the room alone.
    const std::string table = s.model("TABLE").empty() ? std::string("classic_club") : s.model("TABLE");
    App::current().table().dress(table, shown.design.model);
  }
  // While comparing, this shortcut is skipped, because the second stand depends on the item too:
  // stepping onto the worn cue must turn the other stand into the house cue.
  if (in_stage(shown.kind) && _stands && _viewer && !_comparing) {
    // One stand already up: the item moves onto it and the tools stay.
    _viewer->show_item(shown);
    if (auto* stand = dynamic_cast<bx::PanelBox*>(_stands->child(0))) {
      const bx::Color tone = Ui::rarity(shown.rarity).second;
      stand->set_style_override("panel", stand_look(tone));
      if (auto* glow = dynamic_cast<StandGlow*>(stand->child(0))) glow->set_tone(tone);
      stand->set_accessible_name(shown.name);
    }
    return;
  }
  Ui::clear(_preview);
  // It pointed into the children just cleared; left set, it would dangle and mislead the check
  // above.
  _stands = nullptr;
  _viewer = nullptr;
  if (in_stage(shown.kind)) {
    _stands = _preview->add(Ui::row(14));
    _stands->set_v_flags(bx::SIZE_EXPAND_FILL);
    ItemViewer* first = nullptr;
    _stands->add(_stand(shown, _comparing, &first));
    _viewer = first;
    // An effect reached while comparing still gets a single stand, though a named one.
    if (_comparing && comparable(shown.kind)) {
      ItemViewer* second = nullptr;
      _stands->add(_stand(worn_or_house(shown), true, &second));
      first->set_twin(second);
    }
  } else if (shown.kind == "ROOM") {
    _preview->add(Ui::spacer());
  } else {
    // Copies, so trying on an avatar, frame or background changes the card and leaves the session
    // as it is.
    Account user = s.user();
    PlayerLook look = s.look();
    if (shown.kind == "AVATAR") user.avatar = shown.design.model;
    if (shown.kind == "FRAME") look.frame = shown.design.model;
    if (shown.kind == "BACKGROUND") look.background = shown.design.model;
    auto* card = _preview->add(std::make_unique<ProfileCard>(user, look));
    card->set_v_flags(bx::SIZE_EXPAND_FILL);
  }
  _tools();
}

void ItemScreen::_tools() {
  const StoreItem shown = item();
  auto* tools = _preview->add(Ui::row(6));
  tools->set_h_flags(bx::SIZE_SHRINK_CENTER);
  const bool several = _items.size() > 1;
  if (several) {
    auto* back = tools->add(Ui::button("", [this] { step(-1); }, "secondary", "back"));
    back->set_tooltip("Anterior");
  }
  for (const ItemViewer::View& v : ItemViewer::VIEWS(shown.kind)) {
    // Copied out of the loop because the button's handler runs long after `v` is gone.
    const float at = v.focus, distance = v.distance;
    auto* b = tools->add(Ui::button(std::string(v.label), [this, at, distance] {
      // In a comparison this is the first stand's viewer.
      if (_viewer) _viewer->focus(at, distance);
    }, "quiet"));
    b->set_font_size_override(18);
  }
  if (comparable(shown.kind))
    tools->add(Ui::button(_comparing ? "Ver solo este" : "Comparar", [this] { compare(); }, "secondary", "compare"));
  if (several) {
    auto* next = tools->add(Ui::button("", [this] { step(1); }, "secondary", "next"));
    next->set_tooltip("Siguiente");
  }
}

void ItemScreen::_build_info() {
  Ui::clear(_info);
  Ui::clear(_actions);
  const StoreItem shown = item();
  const bx::Color tone = Ui::rarity(shown.rarity).second;
  _info->add(Ui::label(grade_line(shown), 19, tone, Ui::FONT_BOLD));
  _info->add(Ui::paragraph(shown.name, 40, Ui::CREAM))->set_font_override(Ui::face(Ui::FONT_LOGO));
  if (!shown.description.empty()) _info->add(Ui::paragraph(shown.description, 19, Ui::CREAM));
  if (const std::string d = detail(shown); !d.empty()) _info->add(Ui::paragraph(d, 18));
  _info->add(Ui::paragraph(std::string(ONLY_LOOKS), 17));
  // Shop runs this after the session's store is updated and while the screen still exists, which
  // is what allows capturing `this`. The rebuild then moves a bought item from the price branch to
  // the owned one.
  auto done = [this] { _show(); };
  if (shown.owned) {
    std::string line = shown.equipped ? "En uso" : "En tu inventario";
    if (!shown.acquired_at.empty()) line += ", desde el " + ItemCard::day(shown.acquired_at);
    _actions->add(Ui::label(std::move(line), 20, Ui::GREEN, Ui::FONT_BOLD));
    _actions->add(Shop::use_button(*this, shown, done));
  } else {
    _actions->add(Ui::label("Precio", 18, Ui::MUTED));
    _actions->add(Shop::price_tags(shown, 32));
    _actions->add(Shop::buy_button(*this, shown, done));
  }
}

}  // namespace brelvano
