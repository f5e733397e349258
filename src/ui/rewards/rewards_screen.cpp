/*
 * Loads the rewards and lays them out as a level panel, the daily reward and columns of goals.
 * Entering the tree starts reload, whose answer goes to build, which keeps the decoded summary in
 * _summary. A claim button posts its path through the screen's once guard; claim then celebrates
 * or shows the refusal and reloads, so the page is drawn from a new answer and the old rows are
 * not patched.
 */
#include "ui/rewards/rewards_screen.h"

#include <algorithm>

#include "core/session.h"
#include "core/sfx.h"
#include "net/api.h"
#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/io/json_fields.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/progress_bar.h"
#include "ui/art/level_badge.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"
#include "ui/widgets/burst.h"

namespace brelvano {

namespace {

std::unique_ptr<bx::ProgressBar> bar(double max, double value, float height) {
  // The upper end is at least 1, so a goal with a target of 0 still gets a bar with a range.
  auto b = std::make_unique<bx::ProgressBar>(0, std::max(max, 1.0));
  b->set_value(value);
  b->set_min_size({0, height});
  b->set_h_flags(bx::SIZE_EXPAND_FILL);
  b->set_mouse_filter(bx::MouseFilter::IGNORE);
  return b;
}

std::string whole(double v) { return Ui::number(v); }

}  // namespace

// A metric without an entry in GOAL_ICONS gets OTHER_ICON, so a new word from the server still
// shows a picture.
std::string_view RewardsScreen::icon_of(std::string_view metric) {
  for (const GoalIcon& g : GOAL_ICONS)
    if (g.metric == metric) return g.icon;
  return OTHER_ICON;
}

RewardsScreen::RewardsScreen() : Screen("rewards_screen") {
  bx::Box* content = layout("Misiones y premios");
  auto page = Ui::column(16);
  // Taken before the move: the scroll owns the column afterwards, and later loads fill it through
  // this pointer.
  _page = page.get();
  auto* scroll = content->add(Ui::scroll(std::move(page)));
  scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
}

void RewardsScreen::entered_tree() {
  Screen::entered_tree();
  reload();
}

void RewardsScreen::reload() {
  load_into(_page, "/rewards", [this](const bx::Json& data) { build(data); });
}

// Adds to the page without emptying it, so it expects an empty one. _summary is set first because
// daily_panel reads it. While rewards are paused the notice stands alone and no claim button is
// made.
void RewardsScreen::build(const bx::Json& data) {
  _summary = RewardsSummary::from(data);
  if (!_summary.enabled) {
    _page->add(notice("Los premios están en pausa. Vuelve más tarde."));
    return;
  }
  auto* top = _page->add(Ui::row(16));
  Ui::grow(top->add(level_panel()), 0.8f);
  Ui::grow(top->add(daily_panel()), 2.0f);

  auto* columns = _page->add(Ui::row(16));
  std::vector<bx::Control*> rows;
  for (const Column& c : COLUMNS) {
    auto* col = Ui::grow(columns->add(Ui::column(10)));
    col->set_v_flags(bx::SIZE_SHRINK_BEGIN);
    col->add(Ui::heading(std::string(c.heading), 28));
    col->add(Ui::label(std::string(c.line), 17, Ui::MUTED));
    // A goal whose kind matches none of the columns is not shown. The rows of the columns go into
    // one list, so that a single call animates their entrance.
    for (const RewardGoal& g : _summary.goals)
      if (g.kind == c.kind) rows.push_back(col->add(goal_row(g)));
  }
  Ui::enter(rows);
}

std::unique_ptr<bx::Control> RewardsScreen::level_panel() const {
  const Account& u = Session::current().user();
  auto column = Ui::column(10);
  auto head = Ui::row(14);
  head->add(std::make_unique<LevelBadge>(static_cast<int>(u.level), 92));
  auto* text = head->add(Ui::label("Nivel " + std::to_string(u.level), 34, Ui::CREAM, Ui::FONT_LOGO));
  text->set_v_flags(bx::SIZE_SHRINK_CENTER);
  column->add(std::move(head));
  // next_level_xp may be absent and then counts as 0, which gives a bar ending at 1 and 0 XP
  // missing. With 500 needed and 320 earned, the bar stands at 320 of 500 and the text says 180;
  // having more than needed reads as 0, not as a negative number.
  column->add(bar(static_cast<double>(std::max<std::int64_t>(u.next_level_xp.value_or(0), 1)), static_cast<double>(u.level_xp), 12));
  const std::int64_t left = std::max<std::int64_t>(0, u.next_level_xp.value_or(0) - u.level_xp);
  column->add(Ui::paragraph("Faltan " + Ui::number(static_cast<double>(left)) + " XP. Cada partida suma, ganes o pierdas.", 18));
  return Ui::panel(std::move(column));
}

std::unique_ptr<bx::Control> RewardsScreen::daily_panel() {
  const DailyReward& d = _summary.daily;
  auto column = Ui::column(12);
  auto* head = column->add(Ui::row(12));
  Ui::grow(head->add(Ui::heading("Premio diario", 30)));
  if (d.available) {
    // The sum on the button comes from amount, what the claim pays, and not from the cell marked
    // as today.
    head->add(claim_button("Reclamar " + Ui::number(static_cast<double>(d.amount)), "/rewards/daily/claim",
                           "Premio diario"));
  } else {
    auto* l = head->add(Ui::label("Mañana sigue tu racha", 20, Ui::GREEN, Ui::FONT_BOLD));
    l->set_v_flags(bx::SIZE_SHRINK_CENTER);
  }
  auto* cells = column->add(Ui::row(8));
  // With seven amounts and a streak of 3 not yet claimed, both are 2: cells 0 and 1 carry a check
  // and cell 2 reads "Hoy". Once claimed, taken is 3 and today is -1, which matches no cell, so
  // none is lit.
  const int taken = d.taken(), today = d.today();
  for (size_t i = 0; i < d.amounts.size(); ++i) {
    const int n = static_cast<int>(i);
    const bool is_today = n == today, is_taken = n < taken;
    auto cell = Ui::column(4);
    auto* caption = cell->add(Ui::label(is_today ? "Hoy" : "Día " + std::to_string(n + 1), 17,
                                        is_today ? Ui::INK : Ui::MUTED, Ui::FONT_BOLD));
    caption->set_align(bx::HAlign::CENTER);
    auto* amount = cell->add(Ui::label(Ui::number(static_cast<double>(d.amounts[i])), 24,
                                       is_today ? Ui::INK : is_taken ? Ui::MUTED : Ui::CREAM, Ui::FONT_LOGO));
    amount->set_align(bx::HAlign::CENTER);
    auto* mark = cell->add(Ui::icon(is_taken ? "check" : "coin", 24, is_taken ? Ui::GREEN : bx::Color(1, 1, 1, 1)));
    mark->set_h_flags(bx::SIZE_SHRINK_CENTER);
    PlateRef look;
    if (is_today) {
      look = Ui::plate(Ui::AMBER, 10, Ui::AMBER, 8);
      look->with({{"glow", Ui::AMBER.with_alpha(0.4f)}, {"glow_size", 10.0f}});
    } else if (is_taken) {
      look = Ui::plate(Ui::PANEL.with_alpha(0.6f), 10, Ui::LINE, 8);
    } else {
      look = Ui::plate(Ui::PANEL_HI, 10, Ui::LINE, 8);
    }
    auto* panel = Ui::grow(cells->add(std::make_unique<bx::PanelBox>()));
    panel->set_style_override("panel", look);
    panel->add(std::move(cell));
    panel->set_accessible_name(is_today ? "Hoy" : "Día " + std::to_string(n + 1));
  }
  return Ui::panel(std::move(column));
}

// A row ends in one of three ways: a note when claimed, a button when ready, otherwise the coins
// on offer. The glow and the amber edge go with ready alone.
std::unique_ptr<bx::Control> RewardsScreen::goal_row(const RewardGoal& goal) {
  const bool ready = goal.ready();
  auto column = Ui::column(8);
  auto* line = column->add(Ui::row(12));
  line->add(Ui::icon(icon_of(goal.metric), 34, goal.claimed ? Ui::GREEN : ready ? Ui::AMBER : Ui::CYAN));
  auto* texts = Ui::grow(line->add(Ui::column(2)));
  auto* title = texts->add(Ui::label(goal.title, 22, Ui::CREAM, Ui::FONT_HEAD));
  title->set_ellipsis(true);
  title->set_min_size({10, 0});
  texts->add(Ui::label(whole(goal.shown()) + " de " + whole(goal.target), 17, Ui::MUTED));
  if (goal.claimed) {
    auto* l = line->add(Ui::label("Cobrado", 19, Ui::GREEN, Ui::FONT_BOLD));
    l->set_v_flags(bx::SIZE_SHRINK_CENTER);
  } else if (ready) {
    line->add(claim_button("Cobrar " + Ui::number(static_cast<double>(goal.coins)), goal.claim_path(), goal.title));
  } else {
    line->add(Ui::icon("coin", 22, Ui::AMBER));
    auto* l = line->add(Ui::label(Ui::number(static_cast<double>(goal.coins)), 20, Ui::AMBER, Ui::FONT_BOLD));
    l->set_v_flags(bx::SIZE_SHRINK_CENTER);
  }
  // The bar starts at 0 and runs up to the shown progress; a negative progress ends at 0.
  auto* progress = column->add(bar(goal.target, 0, 10));
  // A reload may remove this bar while its tween still runs, so the callbacks test a weak
  // reference before touching it.
  bx::Weak<bx::ProgressBar> w(progress);
  bx::tween(progress)
      .prop<double>(
          "value", [w] { return w ? w->value() : 0.0; },
          [w](const double& v) {
            if (w) w->set_value(v);
          },
          std::max(0.0, goal.shown()), BAR_TIME)
      .ease(bx::Trans::CUBIC, bx::EaseDir::OUT);

  PlateRef look;
  if (ready) {
    look = Ui::plate(Ui::PANEL_HI, 14, Ui::AMBER, 12);
    look->with({{"glow", Ui::AMBER.with_alpha(0.22f)}, {"glow_size", 10.0f}});
  } else {
    look = Ui::plate(Ui::PANEL, 14, Ui::LINE, 12);
  }
  // The row itself fades in with the others, so a claimed one is dimmed inside.
  if (goal.claimed) {
    column->set_alpha(0.7f);
    // The panel draws the plate outside the column, so the column's alpha does not reach it; its
    // two colours are dimmed here by the same 0.7.
    look->with({{"top", look->top.with_alpha(0.7f)}, {"bottom", look->bottom.with_alpha(0.7f)}});
  }
  auto panel = std::make_unique<bx::PanelBox>();
  panel->set_style_override("panel", look);
  panel->add(std::move(column));
  panel->set_accessible_name(goal.title);
  return panel;
}

std::unique_ptr<bx::Button> RewardsScreen::claim_button(std::string text, std::string path, std::string reason) {
  // Created without a handler because the handler needs the button itself, to hand it to once.
  // Path and reason are captured by value, as the press comes long after this call.
  auto b = Ui::button(std::move(text), {}, "primary");
  b->set_min_size({0, 50});
  b->set_h_flags(bx::SIZE_SHRINK_END);
  b->set_v_flags(bx::SIZE_SHRINK_CENTER);
  bx::Button* raw = b.get();
  raw->pressed.connect(this, [this, raw, path, reason] {
    once(raw, [this, path, reason]() { return claim(path, reason); });
  });
  return b;
}

bx::Task<void> RewardsScreen::claim(std::string path, std::string reason) {
  const ApiResult r = co_await Api::current().post(path);
  if (r.ok) {
    // The sum celebrated is the one in the server's answer, not the one written on the button.
    celebrate(reason, bx::integer_field(r.data, "amount"));
  } else {
    App::current().toast(r.message, ToastKind::ERROR);
  }
  // Loads again after a refusal too, so that a button the server no longer honours does not stay
  // on the page.
  if (!leaving()) reload();
}

// The dialog is given to the app and is not part of the page, so the reload that follows leaves it
// open.
void RewardsScreen::celebrate(const std::string& reason, std::int64_t amount) {
  Sfx::current().play("reward", 0.8);
  auto modal = std::make_unique<Modal>("", 420);
  bx::Box* body = modal->body;
  auto* coin = body->add(Ui::icon("coin", 96, Ui::AMBER));
  coin->set_h_flags(bx::SIZE_SHRINK_CENTER);
  auto* amount_label = body->add(Ui::label("+" + Ui::number(static_cast<double>(amount)) + " monedas", 44, Ui::AMBER,
                                           Ui::FONT_LOGO));
  amount_label->set_align(bx::HAlign::CENTER);
  auto* why = body->add(Ui::paragraph(reason, 20, Ui::CREAM));
  why->set_align(bx::HAlign::CENTER);
  // Taken before the move below, for the button's handler to close the dialog.
  Modal* m = modal.get();
  m->add_action("Seguir", [m] { m->finish(true); }, "primary");
  m->add(std::make_unique<Burst>(Ui::AMBER));
  App::current().show_modal(std::move(modal));
}

}  // namespace brelvano
