/*
 * Builds the dialog a tournament winner sees and animates the cup inside it. The constructor fills
 * the modal once with the burst, the stage, the player row, the tag and the prize line. From then
 * on CupStage runs by itself: process() advances its clock, poses the cup and fits the render size
 * to the screen, and draw() paints the resulting texture over a halo.
 */
#include "ui/tournaments/champion_modal.h"

#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "platform/base/ease.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/picture.h"
#include "game/stage/item_stage.h"
#include "game/stage/trophy.h"
#include "platform/gui/label.h"
#include "ui/art/portrait.h"
#include "ui/lobby/stand_picture.h"
#include "ui/ui.h"
#include "ui/widgets/burst.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/stake.h"

namespace brelvano {

namespace {

// The champion's cup on a 3D stage: the pivot turns without end and the cup grows in with
// an overshoot once shown. Takes no pointer input.
class CupStage : public bx::Control {
 public:
  CupStage() {
    set_min_size({0, ChampionModal::STAGE});
    set_h_flags(bx::SIZE_EXPAND_FILL);
    set_mouse_filter(bx::MouseFilter::IGNORE);
    // The width of 560 is a starting value; process() replaces it with the control's real size.
    _stage = make<ItemStage>(bx::ivec2(560, static_cast<int>(ChampionModal::STAGE)));
    _cup = _stage->pivot()->add(std::make_unique<Trophy>());
    // Lowered so that it turns about its middle.
    _cup->set_position({0, -ChampionModal::LOWER, 0});
    _cup->set_scale(ChampionModal::GROW_FROM);
    _stage->look({0.0f, 0.16f}, ChampionModal::DISTANCE);
    _picture = std::make_shared<bx::Picture>(1, 1);
  }

  ItemStage& stage() const { return *_stage; }

 protected:
  void entered_tree() override {
    bx::Control::entered_tree();
    set_process(true);
  }
  void process(double dt) override {
    const bool shown = visible_in_tree();
    _stage->set_rendering(shown);
    // A hidden stage neither renders nor ages. `_t` stands still, so the growth begins with the
    // first visible frame, and a cup hidden halfway through resumes where it stopped.
    if (!shown) return;
    _t += dt;
    // Capped at 1, so the cup keeps its full size after 0.7 s; at 0.35 s `grow` is 0.5.
    const double grow = std::min(_t / ChampionModal::GROW, 1.0);
    const float k = ChampionModal::GROW_FROM + (1.0f - ChampionModal::GROW_FROM) *
                                                    static_cast<float>(bx::ease(grow, bx::Trans::BACK, bx::EaseDir::OUT));
    _cup->set_scale(k);
    // fmod keeps the angle within one turn however long the dialog stays open: at 13.5 s, 13.5 / 9
    // leaves 0.5, which is half a turn.
    _stage->pivot()->set_rotation_euler({0.0f, static_cast<float>(std::fmod(_t / ChampionModal::TURN, 1.0)) * bx::TAU, 0.0f});
    const bx::GuiRoot* root = gui_root();
    const float scale = root ? root->ui_scale() : 1.0f;
    // Sized in scaled pixels, not widget units: 560 x 290 at a scale of 1.5 gives 840 x 435. The
    // floor of 1 covers a control that has no size yet.
    const bx::ivec2 want = glm::max(bx::ivec2(glm::round(size() * scale)), bx::ivec2(1));
    if (want != _stage->size()) _stage->set_size(want);
    queue_redraw();
  }
  void draw(bx::Canvas& canvas) override {
    const bx::vec2 s = size();
    StandPicture::halo(canvas, {s.x * 0.5f, s.y * 0.5f}, {s.y * 0.75f, s.y * 0.5f}, Ui::AMBER.with_alpha(0.3f));
    if (!_stage->texture()) return;
    _picture->live = _stage->texture();
    // Render targets keep row 0 at the bottom.
    canvas.picture(*_picture, {{0, 0}, s}, bx::Color(1, 1, 1, 1), {{0, 1}, {1, -1}});
  }

 private:
  ItemStage* _stage = nullptr;
  bx::Node3D* _cup = nullptr;
  std::shared_ptr<bx::Picture> _picture;
  double _t = 0;
};

}  // namespace

// The prize is tested before the currency, so a prize of 0 in COP is still "FREE". prize_text()
// uses the same test, which keeps the tag and the sentence in agreement.
std::string ChampionModal::modality(double prize, const std::string& currency) {
  if (prize <= 0) return "FREE";
  return currency == "COP" ? "REAL_MONEY" : "VIRTUAL_COINS";
}

std::string ChampionModal::prize_text(double prize, const std::string& currency) {
  if (prize <= 0) return "Torneo gratis: te llevas el título";
  return "Ganaste " + Ui::money(bx::Json(prize), currency == "COP" ? "COP" : "COINS");
}

std::unique_ptr<bx::Control> ChampionModal::trophy_stage() { return std::make_unique<CupStage>(); }

// `currency_` is moved from in the initialiser list, so the body must read the member `currency`.
ChampionModal::ChampionModal(double prize_, std::string currency_)
    : Modal("", WIDTH), prize(prize_), currency(std::move(currency_)) {
  add(std::make_unique<Burst>(Ui::AMBER, true, 90));
  body->add(trophy_stage());

  const Session& s = Session::current();
  // A spacer at each end centres the portrait and names.
  auto who = Ui::row(16);
  who->add(Ui::spacer());
  who->add(std::make_unique<Portrait>(bx::Json(s.user().avatar), s.look().frame, 108));
  auto names = Ui::column(2);
  names->set_v_flags(bx::SIZE_SHRINK_CENTER);
  names->add(Ui::label("Campeón del torneo", 20, Ui::MUTED));
  names->add(Ui::label(s.user().username, 40, Ui::CREAM, Ui::FONT_LOGO));
  who->add(std::move(names));
  who->add(Ui::spacer());
  body->add(std::move(who));

  auto chip = Ui::row(0);
  chip->add(Ui::spacer());
  auto tag = std::make_unique<ModalityTag>(true);
  tag->show_kind(modality(prize, currency));
  chip->add(std::move(tag));
  chip->add(Ui::spacer());
  body->add(std::move(chip));

  auto won = Ui::label(prize_text(prize, currency), 34, Ui::AMBER, Ui::FONT_HEAD);
  won->set_align(bx::HAlign::CENTER);
  won->set_h_flags(bx::SIZE_EXPAND_FILL);
  body->add(std::move(won));
  add_action("Seguir", [this] { finish(nullptr); }, "primary");
}

}  // namespace brelvano
