/*
 * Opens a dialog with a waiting text, fetches one player's profile and replaces the text with the
 * result. The constructor builds the waiting state, the first entry into the tree starts the
 * request, and load() empties _content before either the error message or show() fills it.
 * Everything that changes lives in _content, so the "Cerrar" action stays available throughout.
 */
#include "ui/social/player_modal.h"

#include <cmath>
#include <string>

#include "net/api.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "ui/art/level_badge.h"
#include "ui/art/portrait.h"
#include "ui/ui.h"

namespace brelvano {

PlayerModal::PlayerModal(std::int64_t user_id) : Modal({}, WIDTH), _user_id(user_id) {
  _content = body->add(Ui::column(16));
  auto* wait = _content->add(Ui::paragraph("Cargando…", 21));
  wait->set_align(bx::HAlign::CENTER);
  wait->set_min_size({0, 110});
  add_action("Cerrar", [this] { finish(nullptr); });
}

void PlayerModal::entered_tree() {
  Modal::entered_tree();
  // The tree may be entered more than once; the flag keeps the request to a single run per dialog.
  if (_started) return;
  _started = true;
  bx::spawn(this, load());
}

bx::Task<void> PlayerModal::load() {
  const ApiResult r = co_await Api::current().fetch("/friends/" + std::to_string(_user_id) + "/profile");
  // Owned by the modal layer: reaching here means the dialog still exists.
  if (done()) co_return;
  // Set before the result is examined, so a failed request counts as loaded too. A dialog closed
  // during the wait returns above and stays unloaded.
  _loaded = true;
  Ui::clear(_content);
  if (!r.ok) {
    auto* failed = _content->add(Ui::paragraph(r.message, 21, Ui::CREAM));
    failed->set_align(bx::HAlign::CENTER);
    failed->set_min_size({0, 110});
    co_return;
  }
  show(PublicProfile::from(r.data));
}

void PlayerModal::show(const PublicProfile& p) {
  auto* head = _content->add(Ui::row(20));
  head->add(Ui::avatar(p.avatar, 110));
  auto* side = Ui::grow(head->add(Ui::column(6)));
  side->set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto* name = side->add(Ui::label(p.username.empty() ? "Jugador" : p.username, 44, Ui::CREAM, Ui::FONT_LOGO));
  name->set_ellipsis(true);
  name->set_min_size({10, 0});
  auto* line = side->add(Ui::row(10));
  // The badge is given at least level 1, while the text beside it prints the level as received: a
  // level of 0 gives badge 1 and "Nivel 0".
  line->add(std::make_unique<LevelBadge>(static_cast<int>(std::max<std::int64_t>(p.level, 1)), 40));
  auto* since_line = line->add(Ui::label("Nivel " + std::to_string(p.level) + ", juega desde " + since(p.member_since),
                                         20, Ui::MUTED));
  since_line->set_v_flags(bx::SIZE_SHRINK_CENTER);
  _content->add(stats_row(p.games));
}

std::string PlayerModal::since(const std::string& iso) {
  const std::string d = Ui::date(Ui::json(iso));
  // The date helper takes JSON, hence the wrapping. A result of the form "3 ene, ..." is cut to "3
  // ene"; one without a comma, such as the "—" for no date, is returned whole.
  const auto comma = d.find(',');
  return comma == std::string::npos ? d : d.substr(0, comma);
}

std::unique_ptr<bx::Control> PlayerModal::stats_row(const GameCounts& u) {
  auto row = Ui::row(12);
  // The win rate is checked for being finite before the cast, because converting NaN or infinity
  // to an integer is undefined in C++; such a rate reads "0 %".
  const struct {
    const char* title;
    std::string figure;
  } cells[] = {
      {"Jugadas", Ui::number(static_cast<double>(u.played))},
      {"Ganadas", Ui::number(static_cast<double>(u.won))},
      {"Perdidas", Ui::number(static_cast<double>(u.lost))},
      // The whole part, not the nearest: 57.9 reads 57 %.
      {"Victorias", std::to_string(static_cast<long long>(std::trunc(std::isfinite(u.win_rate) ? u.win_rate : 0))) + " %"},
  };
  for (const auto& c : cells) {
    auto cell = Ui::column(0);
    auto* figure = cell->add(Ui::label(c.figure, 34, Ui::AMBER, Ui::FONT_LOGO));
    figure->set_align(bx::HAlign::CENTER);
    auto* title = cell->add(Ui::label(c.title, 16, Ui::MUTED));
    title->set_align(bx::HAlign::CENTER);
    Ui::grow(row->add(std::move(cell)));
  }
  return row;
}

}  // namespace brelvano
