/*
 * Shows the player's account on two tabs and sends the edits made there. A tab is drawn by
 * rebuild, which empties the page first, so the controls on it last until the next tab choice,
 * look change, resume or saved edit. The form runs from save_pressed through AccountEdit::between
 * and save_form, which may stop to ask for the password, to save. A built-in avatar also ends in
 * save, while an owned store avatar goes through Shop::equip. save puts the returned user into the
 * session before redrawing, because the builders read the account from there.
 */
#include "ui/profile/profile_screen.h"

#include "core/session.h"
#include "net/api.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/option_list.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/style_box_flat.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "platform/os/device.h"
#include "ui/art/portrait.h"
#include "ui/art/profile_card.h"
#include "ui/history/history_screen.h"
#include "ui/profile/password_modal.h"
#include "ui/rewards/rewards_records.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/smooth_scroll.h"
#include "ui/store/inventory_screen.h"
#include "ui/store/item_kinds.h"
#include "ui/store/shop.h"
#include "ui/store/store_screen.h"
#include "ui/ui.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

// Field titles, also how the form is read back.
constexpr const char* USERNAME = "Usuario";
constexpr const char* EMAIL = "Correo";
constexpr const char* FULL_NAME = "Nombre completo";
constexpr const char* DOCUMENT = "Número de documento";
constexpr const char* PHONE = "Celular";

// Ignores the mouse because these labels lie on top of a button: a press on the text has to reach
// the button under it.
std::unique_ptr<bx::Label> quiet_label(std::string text, float size, bx::Color color, std::string_view font = {}) {
  auto l = Ui::label(std::move(text), size, color, font);
  l->set_mouse_filter(bx::MouseFilter::IGNORE);
  return l;
}

}  // namespace

std::string_view ProfileScreen::kyc_text(std::string_view state) {
  for (const Kyc& k : KYC)
    if (k.state == state) return k.text;
  return KYC[0].text;
}

// The slot holds views and copies no text, so kind has to outlive it; the entries of SLOT_KINDS
// are literals and do.
ProfileScreen::Slot ProfileScreen::slot(std::string_view kind) {
  const ItemKind& names = item_kind(kind);
  bool house = false;
  for (const InventoryScreen::House& h : InventoryScreen::HOUSE) house |= h.kind == kind;
  return {kind, names.singular, names.icon, house ? "De la casa" : "Ninguno"};
}

std::vector<std::string> ProfileScreen::avatar_choices() {
  std::vector<std::string> out;
  for (int n = 1; n <= AccountEdit::BUILT_IN_AVATARS; ++n) out.push_back(AccountEdit::built_in(n));
  // Store avatars without a model are left out, since the model is the id that choose_avatar later
  // compares. While the session's store is empty, the list is just the built-in ones.
  for (const StoreItem& item : Session::current().store().items)
    if (item.kind == "AVATAR" && item.owned && !item.design.model.empty()) out.push_back(item.design.model);
  return out;
}

ProfileScreen::ProfileScreen() : Screen("profile_screen") {
  bx::Box* content = layout("Perfil");
  _tabs = content->add(std::make_unique<Tabs>(std::vector<std::string>{"Mi tarjeta", "Cuenta"}));
  _tabs->chosen.connect(this, [this](int i) {
    // _tab has to change first: rebuild reads it to pick the builder.
    _tab = i;
    rebuild();
  });
  _page = content->add(Ui::column(14));
  _page->set_v_flags(bx::SIZE_EXPAND_FILL);
}

void ProfileScreen::entered_tree() {
  Screen::entered_tree();
  // On a second entry the flag keeps look_changed from being connected twice and the badges from
  // being fetched again.
  if (_wired) return;
  _wired = true;
  Session& session = Session::current();
  // Draws at once from what the session holds, without waiting for the store or the badges
  // requested below.
  rebuild();
  session.look_changed.connect(this, [this] { rebuild(); });
  if (session.store().items.empty()) bx::spawn(this, session.refresh_store());
  bx::spawn(this, load_badges());
}

void ProfileScreen::resumed() { rebuild(); }

bx::Task<void> ProfileScreen::load_badges() {
  const ApiResult r = co_await Api::current().fetch("/rewards");
  // After a failure the earlier badges stay as they are, and a screen on its way out is not
  // touched.
  if (!r.ok || leaving()) co_return;
  _badges.clear();
  for (const RewardGoal& g : RewardsSummary::from(r.data).goals)
    if (g.kind == "ACHIEVEMENT" && g.completed) _badges.push_back(g.title);
  // Badges appear on the card alone, so an open account form is spared a rebuild, which would
  // discard what the player has typed.
  if (_tab == CARD) rebuild();
}

void ProfileScreen::rebuild() {
  Ui::clear(_page);
  // These point at controls of the page just emptied. Dropping them makes field return null and
  // form return an empty form while the card is open, in place of reading controls that are gone.
  _fields.clear();
  _documents = nullptr;
  _save = nullptr;
  const Account& u = Session::current().user();
  // With no user data in the session the page stays empty until a later rebuild.
  if (u == Account()) return;
  if (_tab == CARD)
    build_card();
  else
    build_account();
}

// ---- "Mi tarjeta" ----

void ProfileScreen::build_card() {
  Session& session = Session::current();
  const Account& u = session.user();
  auto* columns = _page->add(Ui::row(18));
  columns->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto left = Ui::column(14);
  left->add(std::make_unique<ProfileCard>(u, session.look(), _badges));
  if (_badges.empty()) left->add(Ui::paragraph("Tus insignias aparecen aquí al cumplir logros.", 19));
  auto* links = left->add(Ui::row(12));
  links->add(Ui::button("Ver mi historial", [] { App::current().push(std::make_unique<HistoryScreen>()); },
                        "secondary", "history"));
  links->add(Ui::button("Ver logros", [] { App::current().push(std::make_unique<RewardsScreen>()); }, "secondary",
                        "trophy"));
  auto* left_scroll = Ui::grow(columns->add(Ui::scroll(std::move(left))), 1.25f);
  left_scroll->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto right = Ui::column(12);
  right->add(Ui::heading("Personaliza", 28));
  auto* slots = right->make<bx::GridBox>(2, 8, 8);
  for (std::string_view kind : SLOT_KINDS) Ui::grow(slots->add(slot_button(slot(kind))));
  right->add(Ui::heading("Avatar", 28));
  auto* avatars = right->make<bx::GridBox>(6, 6, 6);
  for (const std::string& id : avatar_choices()) avatars->add(avatar_button(id, id == u.avatar));
  auto* more = right->add(Ui::button(
      "Más avatares en la tienda", [] { App::current().push(std::make_unique<StoreScreen>("AVATAR")); }, "quiet",
      "store"));
  more->set_h_flags(bx::SIZE_SHRINK_BEGIN);
  auto* right_scroll = Ui::grow(columns->add(Ui::scroll(Ui::panel(std::move(right)))), 1.0f);
  right_scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
}

std::unique_ptr<bx::Control> ProfileScreen::slot_button(const Slot& slot) const {
  // An item comes back even for a bare slot; its equipped flag decides between its own name and
  // rarity and the slot's empty text in the COMMON colour.
  const StoreItem worn = Session::current().worn(slot.kind);
  const bool wears = worn.equipped;
  auto b = Ui::button(
      "", [kind = slot.kind] { App::current().push(std::make_unique<InventoryScreen>(kind)); }, "secondary");
  b->set_min_size({0, 64});
  b->set_tooltip("Cambiar " + bx::utf8::lower(slot.caption));
  b->set_accessible_name(std::string(slot.caption));
  // The button has no text of its own: icon and labels are laid over it, and these layers ignore
  // the mouse, or they would take the press meant for the button.
  auto* margin = b->make<bx::MarginBox>(bx::vec4(12, 6, 12, 6));
  margin->set_preset(bx::Preset::FULL_RECT);
  margin->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* line = margin->add(Ui::row(10));
  line->set_mouse_filter(bx::MouseFilter::IGNORE);
  line->add(Ui::icon(slot.icon, 26, Ui::rarity(wears ? Ui::json(worn.rarity) : Ui::json("COMMON")).second));
  auto* texts = Ui::grow(line->add(Ui::column(0)));
  texts->set_v_flags(bx::SIZE_SHRINK_CENTER);
  texts->set_mouse_filter(bx::MouseFilter::IGNORE);
  texts->add(quiet_label(std::string(slot.caption), 16, Ui::MUTED));
  auto* name = texts->add(quiet_label(wears ? worn.name : std::string(slot.empty), 19, Ui::CREAM, Ui::FONT_BOLD));
  // With the ellipsis on and a minimum width of 10, a long item name is cut short and does not
  // force the slot wider.
  name->set_ellipsis(true);
  name->set_min_size({10, 0});
  return b;
}

std::unique_ptr<bx::Control> ProfileScreen::avatar_button(const std::string& id, bool in_use) {
  auto b = Ui::button("", [this, id] { choose_avatar(id); }, "quiet");
  b->set_min_size({AVATAR_BUTTON, AVATAR_BUTTON});
  b->set_tooltip(in_use ? "Avatar en uso" : "Usar este avatar");
  b->set_accessible_name(id);
  // Half of the side, 70 / 2 = 35, rounds the square into a circle.
  const float r = AVATAR_BUTTON / 2;
  auto ring = Ui::box(Ui::CLEAR, r, 0, in_use ? Ui::AMBER : Ui::CLEAR, in_use ? 3.0f : 0.0f);
  // Both styles carry the amber ring, so the avatar in use keeps it while the pointer is over it
  // or it is pressed.
  auto lit = Ui::box(Ui::CYAN.with_alpha(0.12f), r, 0, in_use ? Ui::AMBER : Ui::CLEAR, in_use ? 3.0f : 0.0f);
  for (const char* state : {"normal", "focus", "disabled"}) b->set_style_override(state, ring);
  for (const char* state : {"hover", "pressed", "hover_pressed"}) b->set_style_override(state, lit);
  auto* picture = b->add(std::make_unique<Portrait>(id, "", AVATAR_BUTTON - 8));
  picture->set_preset(bx::Preset::FULL_RECT);
  // A margin of 4 on each side leaves 70 - 8 = 62, the size asked of the portrait, and keeps it
  // inside the ring, which is 3 wide.
  picture->set_offsets(4, 4, -4, -4);
  return b;
}

// Built-in ids are tried first and are saved on the account; any other id has to match an owned
// store avatar, which is equipped. An id found in neither place does nothing.
void ProfileScreen::choose_avatar(const std::string& id) {
  for (int n = 1; n <= AccountEdit::BUILT_IN_AVATARS; ++n) {
    if (id == AccountEdit::built_in(n)) {
      bx::spawn(this, built_in_avatar(id));  // not guarded: the last answer wins
      return;
    }
  }
  for (const StoreItem& item : Session::current().store().items) {
    if (item.kind != "AVATAR" || !item.owned || item.design.model != id) continue;
    // A copy, since the task goes on after this loop and must not depend on an entry of the
    // session's list staying in place.
    const StoreItem chosen = item;
    once(nullptr, [this, chosen]() { return Shop::equip(*this, nullptr, chosen, [this] { rebuild(); }); });
    return;
  }
}

// Takes the id by value, because the button whose handler holds the original goes away when save
// rebuilds the page. The store is read again even after a refused save, unless the screen was left
// during the wait.
bx::Task<void> ProfileScreen::built_in_avatar(std::string id) {
  co_await save(AccountEdit::of_avatar(std::move(id)), "Avatar cambiado.");
  if (!leaving()) bx::spawn(this, Session::current().refresh_store());
}

// ---- "Cuenta" ----

void ProfileScreen::build_account() {
  const Account& u = Session::current().user();
  const bool approved = u.kyc_status == "APPROVED";
  auto form = Ui::column(12);
  // Two to a row, in reading order, so the whole form shows without scrolling.
  auto pair = [&form] {
    auto* r = form->add(Ui::row(18));
    r->set_h_flags(bx::SIZE_EXPAND_FILL);
    return r;
  };
  // Appends to _fields in call order, and field(title) finds an input by that position. The calls
  // below must therefore keep the sequence of ORDER: user name, e-mail, full name, document
  // number, phone. One more field between them would shift the later ones, and form would read the
  // wrong texts.
  auto field = [this](bx::Box* into, const char* title, const std::string& value, Field::Options options,
                      bool locked = false) {
    auto* f = Ui::grow(into->add(std::make_unique<Field>(title, value, options)));
    f->set_v_flags(bx::SIZE_SHRINK_BEGIN);
    // A locked field still joins _fields: leaving it out would shift the positions and leave form
    // with fewer than the five it requires.
    if (locked) f->input()->set_editable(false);
    _fields.push_back(f);
  };
  form->add(Ui::heading("Cuenta", 28));
  bx::Box* names = pair();
  field(names, USERNAME, u.username, Field::Options().with_max(20));
  field(names, EMAIL, u.email, Field::Options().with_max(254).with_keyboard(Field::Options::Keyboard::EMAIL));
  form->add(Ui::heading("Identidad: " + std::string(kyc_text(u.kyc_status)), 28));
  form->add(Ui::paragraph(approved ? "Tu identidad ya está verificada. Para corregirla, escribe a soporte."
                                   : "Solo hace falta para operaciones en dinero real.",
                          19));
  bx::Box* who = pair();
  field(who, FULL_NAME, u.full_name, Field::Options().with_max(150), approved);
  auto* kind = Ui::grow(who->add(Ui::column(5)));
  kind->set_v_flags(bx::SIZE_SHRINK_BEGIN);
  kind->add(Ui::label("Tipo de documento", 18, Ui::MUTED));
  auto list = std::make_unique<bx::OptionList>();
  for (const auto& d : AccountEdit::DOCUMENTS) list->add_item(std::string(d.name));
  // The list is filled from DOCUMENTS in order, so an index in one is valid in the other; form
  // relies on this to turn the selection back into a code.
  list->select(AccountEdit::document_index(u.document_type));
  list->set_min_size({0, 56});
  list->set_h_flags(bx::SIZE_EXPAND_FILL);
  list->set_accessible_name("Tipo de documento");
  list->set_disabled(approved);
  _documents = kind->add(std::move(list));
  bx::Box* numbers = pair();
  field(numbers, DOCUMENT, u.document_number, Field::Options().with_max(50), approved);
  field(numbers, PHONE, u.phone, Field::Options().with_max(20).with_keyboard(Field::Options::Keyboard::PHONE));

  auto* actions = form->add(Ui::row(12));
  _save = actions->add(Ui::button("Guardar cambios", [this] { save_pressed(); }, "primary"));
  actions->add(Ui::button("Cambiar contraseña", [] { App::current().show_modal(std::make_unique<PasswordModal>()); }));

  auto panel = Ui::panel(std::move(form));
  panel->set_min_size({FORM_WIDTH, 0});
  panel->set_h_flags(bx::SIZE_SHRINK_CENTER);
  auto holder = Ui::column(0);
  holder->add(std::move(panel));
  auto* scroll = _page->add(Ui::scroll(std::move(holder)));
  scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
}

// Stops at the shorter of ORDER and _fields, so the result is null for an unknown title and also
// while the account tab is not built.
Field* ProfileScreen::field(std::string_view title) const {
  static constexpr const char* ORDER[] = {USERNAME, EMAIL, FULL_NAME, DOCUMENT, PHONE};
  for (size_t i = 0; i < std::size(ORDER) && i < _fields.size(); ++i)
    if (title == ORDER[i]) return _fields[i];
  return nullptr;
}

AccountForm ProfileScreen::form() const {
  AccountForm f;
  // Past this check field finds each title read below, which is why the lambda uses its result
  // without a null test.
  if (_fields.size() < 5 || !_documents) return f;
  auto text = [&](const char* title) { return field(title)->input()->text(); };
  f.username = text(USERNAME);
  f.email = text(EMAIL);
  f.full_name = text(FULL_NAME);
  f.document_number = text(DOCUMENT);
  f.phone = text(PHONE);
  // A negative selection counts as 0, the first code. The remainder keeps the index within the
  // four entries: 3 stays 3 (NIT), while 4 would become 0 (CC).
  const int at = std::max(0, _documents->selected());
  f.document_type = std::string(AccountEdit::DOCUMENTS[static_cast<size_t>(at) % AccountEdit::DOCUMENTS.size()].code);
  return f;
}

void ProfileScreen::save_pressed() {
  // Compared with the session's account at the moment of the press; an edit with nothing in it
  // ends in a toast and sends no request.
  const AccountEdit edit = AccountEdit::between(Session::current().user(), form());
  if (edit.empty()) {
    App::current().toast("No hay cambios por guardar.");
    return;
  }
  once(_save, [this, edit]() { return save_form(edit); });
}

// The password is asked for before the request because a new e-mail has to carry it. An empty
// answer, from "Volver" or from confirming with nothing written, cancels the whole save, other
// changed fields included; nothing is rebuilt on that path, so the form is not reset by it.
bx::Task<void> ProfileScreen::save_form(AccountEdit edit) {
  if (edit.changes_email()) {
    std::string password = co_await ask_password();
    if (password.empty() || leaving()) co_return;
    edit.current_password = std::move(password);
  }
  co_await save(std::move(edit), "Perfil actualizado.");
}

bx::Task<std::string> ProfileScreen::ask_password() {
  auto dialog = std::make_unique<Modal>("Confirma que eres tú", Modal::WIDTH);
  // Taken before the dialog is moved to the app: the handlers and the wait for the answer still
  // need to reach it.
  Modal* m = dialog.get();
  m->body->add(Ui::paragraph(
      "Para cambiar el correo escribe tu contraseña actual. Luego confirmarás el correo nuevo con un código.", 20));
  auto* secret = m->body->add(
      std::make_unique<Field>("Contraseña actual", "", Field::Options().with_max(PasswordModal::MAX).password()));
  bx::TextField* input = secret->input();
  m->add_action("Volver", [m] { m->finish(""); });
  m->add_action("Continuar", [m, input] { m->finish(input->text()); }, "primary");
  App::current().show_modal(std::move(dialog));
  // On mobile, focus usually brings up the on-screen keyboard, so there the field waits for the
  // player's tap.
  if (!bx::os::flags().mobile) input->grab_focus();
  const bx::Json answer = co_await m->answer();
  // An answer that is not a string becomes the empty one, which save_form takes as a cancel.
  co_return answer.is_string() ? answer.get<std::string>() : std::string();
}

// Returns whether the server accepted the edit. The edit is kept past the request because shown
// compares the server's words with the password and document number in it, for a refusal and for
// the message after a new e-mail alike.
bx::Task<bool> ProfileScreen::save(AccountEdit edit, std::string success) {
  bx::Json body = edit.to_json();
  const ApiResult r = co_await Api::current().patch("/users/edit-profile", std::move(body));
  App& app = App::current();
  if (!r.ok) {
    app.toast(edit.shown(r.message), ToastKind::ERROR);
    co_return false;
  }
  // After a new e-mail the server's own words say where the code went.
  const std::string said = bx::text_field(r.data, "message");
  app.toast(edit.changes_email() && !said.empty() ? edit.shown(said) : success, ToastKind::GOOD);
  Session& session = Session::current();
  // The session takes the new user before the status test and the rebuild, as both read it from
  // there.
  session.set_user(bx::json_field(r.data, "user"));
  // A PENDING account is sent home even when this screen is already being left; otherwise the tab
  // is redrawn, provided the screen stays.
  if (session.user().status == "PENDING") {
    app.home();
  } else if (!leaving()) {
    rebuild();
  }
  co_return true;
}

}  // namespace brelvano
