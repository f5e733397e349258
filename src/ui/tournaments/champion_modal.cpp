#include "ui/tournaments/champion_modal.h"

#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "platform/base/ease.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "ui/art/portrait.h"
#include "ui/lobby/stand_picture.h"
#include "ui/ui.h"
#include "ui/widgets/burst.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/stake.h"

namespace brelvano {

namespace {

// The cup seen turning: its width follows the turn, and it grows in with an overshoot.
class CupStage : public bx::Control {
 public:
  CupStage() {
    set_min_size({0, ChampionModal::STAGE});
    set_h_flags(bx::SIZE_EXPAND_FILL);
    set_mouse_filter(bx::MouseFilter::IGNORE);
  }

 protected:
  void entered_tree() override {
    bx::Control::entered_tree();
    set_process(true);
  }
  void process(double dt) override {
    if (!visible_in_tree()) return;
    _t += dt;
    queue_redraw();
  }
  void draw(bx::Canvas& canvas) override {
    const bx::vec2 s = size();
    const double grow = std::min(_t / ChampionModal::GROW, 1.0);
    const float k = ChampionModal::GROW_FROM +
                    (1.0f - ChampionModal::GROW_FROM) * static_cast<float>(bx::ease(grow, bx::Trans::BACK, bx::EaseDir::OUT));
    const float turn = static_cast<float>(std::fmod(_t / ChampionModal::TURN, 1.0)) * bx::TAU;
    const bx::vec2 centre{s.x * 0.5f, s.y * 0.5f};
    StandPicture::halo(canvas, centre, {s.y * 0.75f, s.y * 0.5f}, Ui::AMBER.with_alpha(0.35f));
    const float h = s.y * 0.92f * k;
    const float w = h / 0.5625f * std::max(0.25f, std::fabs(std::cos(turn * 0.5f)));
    StandPicture::paint(canvas, {centre - bx::vec2(w, h) * 0.5f, {w, h}}, StandPicture::Kind::CUP, Ui::AMBER);
  }

 private:
  double _t = 0;
};

}  // namespace

std::string ChampionModal::modality(double prize, const std::string& currency) {
  if (prize <= 0) return "FREE";
  return currency == "COP" ? "REAL_MONEY" : "VIRTUAL_COINS";
}

std::string ChampionModal::prize_text(double prize, const std::string& currency) {
  if (prize <= 0) return "Torneo gratis: te llevas el título";
  return "Ganaste " + Ui::money(bx::Json(prize), currency == "COP" ? "COP" : "COINS");
}

std::unique_ptr<bx::Control> ChampionModal::trophy_stage() { return std::make_unique<CupStage>(); }

ChampionModal::ChampionModal(double prize_, std::string currency_)
    : Modal("", WIDTH), prize(prize_), currency(std::move(currency_)) {
  add(std::make_unique<Burst>(Ui::AMBER, true, 90));
  body->add(trophy_stage());

  const Session& s = Session::current();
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
