// The profile screen against the stand-in: the card with its badges, slots and avatars, the
// account form and its edits, the e-mail change that leads to the code screen, the password
// change, and no secret in the program's output.
#include <gtest/gtest.h>

#include "net/api.h"
#include "platform/gui/button.h"
#include "platform/gui/option_list.h"
#include "platform/gui/text_field.h"
#include "social_fixture.h"
#include "ui/account/otp_screen.h"
#include "ui/profile/password_modal.h"
#include "ui/profile/profile_screen.h"
#include "ui/store/inventory_screen.h"
#include "ui/store/item_kinds.h"
#include "ui/store/store_screen.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tabs.h"

using brelvano::ProfileScreen;
using socialtest::json;
using socialtest::PICTURES;
using socialtest::SocialTest;

// Exercises the profile screen in a running app against a test server, covering its card tab and
// its account tab. Most tests open the profile, act as a player would, and compare the exact JSON
// body the server received, so a field sent without need fails as much as a missing one. Answers
// are scripted through the shared server, and their effect is then read from the session's user,
// the toasts or the rebuilt form. Tests that type a document number or a password start capturing
// the program's output beforehand and search it at the end.
struct ProfileScreenTest : SocialTest {};

namespace {

// Waits for a text of the card as well as the screen, so callers can use the card at once. A
// failed wait is recorded but does not stop the caller.
ProfileScreen* open_profile(test::AppHarness& h) {
  EXPECT_TRUE(h.press("PERFIL"));
  EXPECT_TRUE(h.step_until([&] { return h.top_is<ProfileScreen>() && h.shows("Personaliza"); }, "the profile"));
  return h.top_as<ProfileScreen>();
}

// Looks at every toast so far and not just the last one. A message seen earlier in the test still
// counts, so this cannot tell a second showing from the first.
bool toasted(const test::AppHarness& h, const std::string& text) {
  for (const auto& t : h.toasts())
    if (t == text) return true;
  return false;
}

}  // namespace

TEST_F(ProfileScreenTest, TheCardTabShowsBadgesSlotsAndAvatarsAndABuiltInAvatarIsWornAtOnce) {
  auto h = signed_in("profile_card");
  ProfileScreen* s = open_profile(*h);
  ASSERT_TRUE(s);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Primera victoria"); }, "the badges"));
  EXPECT_EQ(s->badges(), (std::vector<std::string>{"Primera victoria"}));
  for (const char* t : {"Marco de perfil", "Fondo de perfil", "Taco", "Mesa", "Bolas", "Efecto", "Ambiente", "Avatar",
                        "Ver mi historial", "Ver logros", "Más avatares en la tienda"})
    EXPECT_TRUE(h->shows(t)) << t;
  EXPECT_TRUE(h->shows("Ninguno"));     // no frame worn
  EXPECT_TRUE(h->shows("De la casa"));  // nor a cue
  EXPECT_TRUE(h->shows("Cambiar marco de perfil"));
  // Twelve built-in avatars first; the one in use is ringed.
  const auto choices = ProfileScreen::avatar_choices();
  // An ASSERT, because the element at index 11 is read below.
  ASSERT_GE(choices.size(), 12u);
  EXPECT_EQ(choices.front(), "avatar_01");
  EXPECT_EQ(choices[11], "avatar_12");
  // The tooltip tells which avatar is worn, so the ring can be checked without comparing pixels.
  EXPECT_EQ(h->find("avatar_01")->tooltip(), "Avatar en uso");
  EXPECT_EQ(h->find("avatar_05")->tooltip(), "Usar este avatar");
  h->wait(0.6);
  h->shot("profile_card", PICTURES);

  ASSERT_TRUE(h->press("avatar_05"));
  ASSERT_TRUE(h->step_until([&] { return h->session().user().avatar == "avatar_05"; }, "the new avatar"));
  EXPECT_TRUE(toasted(*h, "Avatar cambiado."));
  // The card may be built again after the change, so the avatar is looked up on each pass and
  // checked for null before its tooltip is read.
  ASSERT_TRUE(h->step_until([&] { return h->find("avatar_05") && h->find("avatar_05")->tooltip() == "Avatar en uso"; },
                            "the ring moved"));
  const json sent = requests_on("/users/edit-profile");
  ASSERT_EQ(sent.size(), 1u);
  // Only the avatar goes out, and none of the other profile fields.
  EXPECT_EQ(sent[0]["body"].dump(), R"({"avatar":"avatar_05"})");
}

TEST_F(ProfileScreenTest, OwnedStoreAvatarsFollowTheBuiltInOnesAndOneIsWornThroughTheStore) {
  // The items are given before signing in, so they are already owned when the profile first loads.
  server->control("store", {{"userId", id_of("demo")}, {"own", {501, 502}}});
  auto h = signed_in("profile_store_avatars");
  ProfileScreen* s = open_profile(*h);
  // 12 built-in avatars and 2 owned ones make 14. The drawn avatar is awaited too, because the
  // list of choices can be complete before the card shows it.
  ASSERT_TRUE(h->step_until([&] { return ProfileScreen::avatar_choices().size() == 14u && h->shows("avatar_27"); },
                            "the owned avatars"));
  const auto choices = ProfileScreen::avatar_choices();
  EXPECT_EQ(choices[11], "avatar_12");
  // The owned avatars are appended in the order shown here, 28 before 27, and not sorted among
  // themselves or with the built-in ones.
  EXPECT_EQ((std::vector<std::string>{choices[12], choices[13]}), (std::vector<std::string>{"avatar_28", "avatar_27"}));
  h->wait(0.5);
  // The owned avatars come last, so the card is scrolled before one is pressed. The pointer is put
  // over an avatar so that the wheel acts on the card.
  h->wheel_at(h->find("avatar_03")->global_rect().center(), -10);
  h->wait(0.6);
  ASSERT_TRUE(h->press("avatar_27"));
  ASSERT_TRUE(h->step_until([&] { return h->session().user().avatar == "avatar_27"; }, "the store avatar worn"));
  ASSERT_TRUE(h->step_until([&] { return h->find("avatar_27") && h->find("avatar_27")->tooltip() == "Avatar en uso"; },
                            "the ring moved"));
  // Only one avatar is in use at a time: the first one has lost its ring.
  EXPECT_EQ(h->find("avatar_01")->tooltip(), "Usar este avatar");
  EXPECT_EQ(requests_to("/users/edit-profile"), 0);  // a store item goes through the store
  h->wait(0.4);
  h->wheel_at(h->find("avatar_03")->global_rect().center(), -10);
  h->wait(0.6);
  h->shot("profile_card_store_avatar", PICTURES);
  EXPECT_EQ(s->tab(), ProfileScreen::CARD);
}

TEST_F(ProfileScreenTest, EachLookSlotOpensTheInventoryOnItsKindAndMoreAvatarsOpensTheStoreOnAvatars) {
  auto h = signed_in("profile_slots");
  open_profile(*h);
  // Returns the result of the wait instead of asserting here, so that the test itself can stop at
  // the caller's ASSERT.
  auto back_to_profile = [&] {
    h->back();
    return h->step_until([&] { return h->top_is<ProfileScreen>() && h->shows("Personaliza"); }, "the profile again");
  };
  // Goes through the screen's own list of slots, so a kind added there is tested without any
  // change here.
  for (std::string_view kind : ProfileScreen::SLOT_KINDS) {
    const ProfileScreen::Slot slot = ProfileScreen::slot(kind);
    SCOPED_TRACE(slot.kind);
    ASSERT_TRUE(h->press(std::string(slot.caption)));
    ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::InventoryScreen>(); }, "the inventory"));
    // tab() is an index into ITEM_KINDS, so the inventory's tabs have to keep the order of that
    // table. The store is checked in the same way below.
    EXPECT_EQ(brelvano::ITEM_KINDS[h->top_as<brelvano::InventoryScreen>()->tab()].key, slot.kind);
    // Each round has to end on the card, where the next slot is pressed.
    ASSERT_TRUE(back_to_profile());
  }
  // Below the avatars: scrolled into view as a player would, once the return has settled.
  h->wait(0.5);
  h->wheel_at(h->find("avatar_03")->global_rect().center(), -10);
  h->wait(0.6);
  h->shot("profile_card_scrolled", PICTURES);
  ASSERT_TRUE(h->press("Más avatares en la tienda"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::StoreScreen>(); }, "the store"));
  EXPECT_EQ(brelvano::ITEM_KINDS[h->top_as<brelvano::StoreScreen>()->tab()].key, "AVATAR");
  ASSERT_TRUE(back_to_profile());
}

// Checks the form by the bodies it sends: nothing when nothing changed, otherwise only the changed
// fields. The server's refusals and the identity states are then played through on the same form.
TEST_F(ProfileScreenTest, TheAccountTabSavesOnlyWhatChangedAndKeepsTheIdentityLockedOnceApproved) {
  auto h = signed_in("profile_account");
  ProfileScreen* s = open_profile(*h);
  s->tabs()->select(ProfileScreen::ACCOUNT);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Guardar cambios"); }, "the account tab"));
  EXPECT_TRUE(h->shows("Identidad: Sin verificar"));
  EXPECT_TRUE(h->shows("Solo hace falta para operaciones en dinero real."));
  EXPECT_EQ(s->documents()->selected(), 0);  // no type stored: the first
  h->wait(0.5);
  h->shot("profile_account", PICTURES);
  // Starts before the document number is typed, so that everything printed from then on is
  // searched at the end.
  socialtest::Captured output;

  ASSERT_TRUE(h->press("Guardar cambios"));
  EXPECT_TRUE(toasted(*h, "No hay cambios por guardar."));
  // The form notices by itself that nothing changed. The server is not asked.
  EXPECT_EQ(requests_to("/users/edit-profile"), 0);

  ASSERT_TRUE(h->type("Celular", " 3001112233 "));
  ASSERT_TRUE(h->type("Número de documento", "1020304050"));
  // Only spaces: the name counts as unchanged and must be missing from the body below.
  ASSERT_TRUE(h->type("Nombre completo", "   "));
  // A refusal that repeats the document number is not shown as it came.
  server->control("script", {{"method", "PATCH"}, {"path", "/users/edit-profile"}, {"status", 409},
                             {"body", {{"message", "El documento 1020304050 ya está registrado."}}}});
  ASSERT_TRUE(h->press("Guardar cambios"));
  ASSERT_TRUE(h->step_until([&] { return toasted(*h, brelvano::Api::CHECK_DATA); }, "refused, in plain words"));
  // The button is off while a save is under way, so a press made too early would be lost.
  ASSERT_TRUE(h->step_until([&] { return !s->save_button()->disabled(); }, "the save usable again"));
  ASSERT_TRUE(h->press("Guardar cambios"));
  ASSERT_TRUE(h->step_until([&] { return toasted(*h, "Perfil actualizado."); }, "saved"));
  const json sent = requests_on("/users/edit-profile");
  // Two requests: the refused one and its repeat. The second is sent without typing again, so the
  // form kept its values.
  ASSERT_EQ(sent.size(), 2u);
  // The phone goes out trimmed and the blank name is left out. The document type goes along with
  // the number although it was not touched: it is the first option of the list, selected from the
  // start.
  EXPECT_EQ(sent[1]["body"].dump(), R"({"document_number":"1020304050","document_type":"CC","phone":"3001112233"})");
  EXPECT_EQ(h->session().user().phone, "3001112233");
  // The form is built again from the answer.
  ASSERT_TRUE(h->step_until([&] { return s->field("Celular") && s->field("Celular")->input()->text() == "3001112233"; },
                            "rebuilt"));

  // A refusal keeps what was typed.
  server->control("script", {{"method", "PATCH"}, {"path", "/users/edit-profile"}, {"status", 409},
                             {"body", {{"message", "Ese usuario ya está en uso."}}}});
  ASSERT_TRUE(h->type("Usuario", "rival"));
  ASSERT_TRUE(h->press("Guardar cambios"));
  ASSERT_TRUE(h->step_until([&] { return toasted(*h, "Ese usuario ya está en uso."); }, "refused"));
  EXPECT_EQ(s->field("Usuario")->input()->text(), "rival");
  EXPECT_FALSE(s->save_button()->disabled());

  // Only APPROVED locks the identity. A state the screen does not know, such as ODD, reads as not
  // verified and leaves the fields open.
  const struct {
    const char* kyc;
    const char* heading;
    bool locked;
  } states[] = {{"APPROVED", "Identidad: Verificada", true}, {"REJECTED", "Identidad: Rechazada", false},
                {"PENDING", "Identidad: En revisión", false}, {"ODD", "Identidad: Sin verificar", false}};
  for (const auto& k : states) {
    SCOPED_TRACE(k.kyc);
    server->control("profile", {{"email", socialtest::EMAIL}, {"kyc_status", k.kyc}});
    // The status was changed only on the server, so the user is read back from there and put into
    // the session by hand.
    h->session().set_user(server->control("profile", {{"email", socialtest::EMAIL}})["user"]);
    // Calls the hook directly to make the open screen take up the new user, without leaving it and
    // coming back.
    s->resumed();
    ASSERT_TRUE(h->step_until([&] { return h->shows(k.heading); }, k.heading));
    EXPECT_EQ(!s->field("Nombre completo")->input()->editable(), k.locked);
    EXPECT_EQ(!s->field("Número de documento")->input()->editable(), k.locked);
    EXPECT_EQ(s->documents()->disabled(), k.locked);
    // The phone is not part of the identity and stays editable in every state.
    EXPECT_TRUE(s->field("Celular")->input()->editable());
    if (k.locked) {
      EXPECT_TRUE(h->shows("Tu identidad ya está verificada. Para corregirla, escribe a soporte."));
      h->shot("profile_account_verified", PICTURES);
      // Only the phone goes out; never a document type.
      ASSERT_TRUE(h->type("Celular", "3009998877"));
      ASSERT_TRUE(h->press("Guardar cambios"));
      ASSERT_TRUE(h->step_until([&] { return h->session().user().phone == "3009998877"; }, "the phone saved"));
      // The type list still has a selection while locked, so this makes sure it is not sent along
      // with the phone.
      EXPECT_EQ(requests_on("/users/edit-profile").back()["body"].dump(), R"({"phone":"3009998877"})");
    }
  }
  // The document number stays in its field: never in the output or a message.
  EXPECT_EQ(output.take().find("1020304050"), std::string::npos);
  for (const std::string& t : h->toasts()) EXPECT_EQ(t.find("1020304050"), std::string::npos) << t;
}

TEST_F(ProfileScreenTest, AnEmailChangeAsksForThePasswordAndLeadsToTheCodeScreenWithNoSecretInTheOutput) {
  auto h = signed_in("profile_email");
  ProfileScreen* s = open_profile(*h);
  s->tabs()->select(ProfileScreen::ACCOUNT);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Guardar cambios"); }, "the account tab"));
  // Capturing starts before any password is typed.
  socialtest::Captured output;

  ASSERT_TRUE(h->type("Correo", "nuevo@brelvano.test"));
  ASSERT_TRUE(h->press("Guardar cambios"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Confirma que eres tú"); }, "the password question"));
  // The save stays off while the password is being asked for, so a second change cannot be started
  // behind the question.
  EXPECT_TRUE(s->save_button()->disabled());
  h->wait(0.3);
  h->shot("profile_email_password", PICTURES);
  // "Volver", and "Continuar" with nothing typed, send nothing.
  ASSERT_TRUE(h->press("Volver"));
  ASSERT_TRUE(h->step_until([&] { return !s->save_button()->disabled(); }, "the save usable again"));
  ASSERT_TRUE(h->press("Guardar cambios"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Continuar"); }, "asked again"));
  ASSERT_TRUE(h->press("Continuar"));
  // Continuing with an empty field acts like going back: the question ends and the save is usable
  // again.
  ASSERT_TRUE(h->step_until([&] { return !s->save_button()->disabled(); }, "the save usable again"));
  // Two attempts so far and no request: without a password the new e-mail never leaves the
  // program.
  EXPECT_EQ(requests_to("/users/edit-profile"), 0);

  // A wrong password: the server's words, nothing else.
  ASSERT_TRUE(h->press("Guardar cambios"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Continuar"); }, "asked again"));
  ASSERT_TRUE(h->type("Contraseña actual", "Secreta-Mala-77"));
  ASSERT_TRUE(h->press("Continuar"));
  ASSERT_TRUE(h->step_until([&] { return toasted(*h, "La contraseña actual no es correcta."); }, "refused"));

  ASSERT_TRUE(h->step_until([&] { return !s->save_button()->disabled(); }, "the save usable again"));
  ASSERT_TRUE(h->press("Guardar cambios"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Continuar"); }, "asked again"));
  ASSERT_TRUE(h->type("Contraseña actual", socialtest::PASSWORD));
  ASSERT_TRUE(h->press("Continuar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::OtpScreen>(); }, "the code screen"));
  EXPECT_TRUE(toasted(*h, "Te enviamos un código a tu correo nuevo. Escríbelo para confirmarlo."));
  // The account waits for its code from here on, and the session already knows it.
  EXPECT_EQ(h->session().user().status, "PENDING");
  const json sent = requests_on("/users/edit-profile");
  // The wrong password and the right one make two requests. The two attempts that were given up
  // add none.
  ASSERT_EQ(sent.size(), 2u);
  // The password travels only with the e-mail it confirms, and no unchanged field is added.
  EXPECT_EQ(sent[1]["body"].dump(), R"({"current_password":"Demo1234","email":"nuevo@brelvano.test"})");

  const std::string out = output.take();
  for (const std::string& secret : {std::string("Secreta-Mala-77"), std::string(socialtest::PASSWORD)}) {
    EXPECT_EQ(out.find(secret), std::string::npos) << secret;
    // The screen is searched as well as the output, for the wrong password and the right one
    // alike.
    for (const auto& t : h->texts()) EXPECT_EQ(t.find(secret), std::string::npos) << t;
  }
}

TEST_F(ProfileScreenTest, ThePasswordChangeChecksBothFieldsAndShowsTheServersRefusalUnderTheCurrentOne) {
  auto h = signed_in("profile_password");
  ProfileScreen* s = open_profile(*h);
  s->tabs()->select(ProfileScreen::ACCOUNT);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Cambiar contraseña"); }, "the account tab"));
  socialtest::Captured output;
  ASSERT_TRUE(h->press("Cambiar contraseña"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Contraseña nueva"); }, "the dialog"));
  // top_modal() gives the general dialog type. The cast gives access to the two fields and is null
  // if another dialog is on top.
  auto* dialog = dynamic_cast<brelvano::PasswordModal*>(h->app().top_modal());
  ASSERT_TRUE(dialog);

  // An empty error means the field passed. "Corta12" has 7 characters, one short of the minimum of
  // 8; "sinnumeroS" has 10 with both cases but no digit. The first row fails in both fields, which
  // shows that checking does not stop at the first error.
  const struct {
    const char* current;
    const char* fresh;
    const char* current_error;
    const char* fresh_error;
  } cases[] = {
      {"", "Corta12", "Escribe tu contraseña actual.", "Usa entre 8 y 72 caracteres."},
      {"x", "sinnumeroS", "", "Incluye una mayúscula, una minúscula y un número."},
      {"", "Buena1234", "Escribe tu contraseña actual.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fresh);
    h->type("Contraseña actual", c.current);
    h->type("Contraseña nueva", c.fresh);
    ASSERT_TRUE(h->press("Cambiar"));
    // Two frames are enough, since these errors come from the dialog itself and no answer is
    // awaited.
    h->frames(2);
    EXPECT_EQ(dialog->current()->error(), c.current_error);
    EXPECT_EQ(dialog->fresh()->error(), c.fresh_error);
  }
  EXPECT_EQ(requests_to("/users/change-password"), 0);
  h->wait(0.3);
  h->shot("profile_password_errors", PICTURES);
  // Typing clears a field's error.
  h->type("Contraseña actual", "Otra-Mala-55");
  // The last round left this field empty and failing, so there was an error to clear.
  EXPECT_FALSE(dialog->current()->failing());

  h->type("Contraseña nueva", "Nueva-Clave-9");
  ASSERT_TRUE(h->press("Cambiar"));
  // The error was cleared just before, so failing again can only come from the server's answer.
  ASSERT_TRUE(h->step_until([&] { return dialog->current()->failing(); }, "refused"));
  EXPECT_EQ(dialog->current()->error(), "La contraseña actual no es correcta.");
  // The dialog stays open and usable after a refusal, so another password can be tried.
  EXPECT_FALSE(dialog->change_button()->disabled());
  const json sent = requests_on("/users/change-password");
  // The three presses with invalid fields sent nothing, so this is the first request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["body"].dump(), R"({"currentPassword":"Otra-Mala-55","newPassword":"Nueva-Clave-9"})");
  // A refusal that repeats a password is not shown as it came.
  for (const char* echoed : {"La clave Otra-Mala-55 no es correcta.", "Nueva-Clave-9 ya se usó antes."}) {
    SCOPED_TRACE(echoed);
    // The two messages repeat the current and the new password in turn. Either one has to make the
    // dialog put its own general text in place of the server's.
    server->control("script", {{"method", "PATCH"}, {"path", "/users/change-password"}, {"status", 400},
                               {"body", {{"message", echoed}}}});
    ASSERT_TRUE(h->press("Cambiar"));
    ASSERT_TRUE(h->step_until([&] { return dialog->current()->error() == brelvano::Api::CHECK_DATA; }, "refused"));
    h->type("Contraseña actual", "Otra-Mala-55");  // clears the error for the next round
  }

  h->type("Contraseña actual", socialtest::PASSWORD);
  ASSERT_TRUE(h->press("Cambiar"));
  // Only a successful change closes the dialog.
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal(); }, "changed"));
  EXPECT_TRUE(toasted(*h, "Contraseña cambiada."));
  const std::string out = output.take();
  for (const char* secret : {"Otra-Mala-55", "Nueva-Clave-9", "Demo1234"}) EXPECT_EQ(out.find(secret), std::string::npos) << secret;
  // Uses the new password against the server, which shows that the change was really stored there
  // and not just announced.
  EXPECT_TRUE(test::AppHarness::store_session(*server, socialtest::EMAIL, "Nueva-Clave-9", "profile_password_check"));
}

TEST_F(ProfileScreenTest, OnANarrowWindowEveryTabStillFits) {
  auto h = signed_in("profile_narrow", {1024, 768});
  ProfileScreen* s = open_profile(*h);
  h->wait(0.6);
  h->shot("narrow_profile_card", PICTURES);
  s->tabs()->select(ProfileScreen::ACCOUNT);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Guardar cambios"); }, "the account tab"));
  h->wait(0.6);
  h->shot("narrow_profile_account", PICTURES);
  // The edge to compare with is that of the screen itself. Both fields must end at or before it in
  // the 1024 wide window.
  const bx::Rect2 screen = s->global_rect();
  for (const char* title : {"Correo", "Celular"}) {
    const bx::Rect2 r = s->field(title)->global_rect();
    EXPECT_LE(r.right(), screen.right()) << title;
  }
}
