/*
 * Builds the whole profile card in its constructor and keeps no data of its own. Children are
 * added from back to front: backdrop, then the padded content, then a transparent border. The
 * content column takes the portrait and name row, the statistics from PlayerModal and, if there
 * are any, the achievement chips. The add and make calls hand back plain pointers used only to
 * finish setting up a child.
 */
#include "ui/art/profile_card.h"

#include <algorithm>
#include <string>

#include "platform/gui/box.h"
#include "platform/gui/flow_box.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/progress_bar.h"
#include "platform/gui/shader_rect.h"
#include "ui/art/level_badge.h"
#include "ui/art/portrait.h"
#include "ui/social/player_modal.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
constexpr bx::Color EDGE = bx::Color::rgb8(0x6f97e6);
}

int ProfileCard::back_number(std::string_view background) {
  for (const auto& b : BACKS)
    if (b.key == background) return b.number;
  return 0;
}

ProfileCard::ProfileCard(const Account& u, const PlayerLook& look, const std::vector<std::string>& badges) {
  set_style_override("panel", Ui::plate(Ui::PANEL_HI, 0, EDGE, 20));
  set_clip(bx::ClipMode::SHAPE);

  add(Ui::backdrop(back_number(look.background)));

  auto* margin = make<bx::MarginBox>(bx::vec4(22));
  auto* content = margin->add(Ui::column(14));

  auto* head = content->add(Ui::row(22));
  head->add(std::make_unique<Portrait>(u.avatar, look.frame, 176));
  auto* side = Ui::grow(head->add(Ui::column(3)));
  side->set_v_flags(bx::SIZE_SHRINK_CENTER);
  // A record without a name still reads as a player.
  side->add(Ui::label(u.username.empty() ? "Jugador" : u.username, 44, Ui::CREAM, Ui::FONT_LOGO));
  auto* level_row = side->add(Ui::row(10));
  // Clamped while still 64 bits wide, so a huge level can't wrap when narrowed to int; zero and
  // negative levels show as 1.
  level_row->add(std::make_unique<LevelBadge>(static_cast<int>(std::clamp<std::int64_t>(u.level, 1, 9999))));
  // Without a next-level value the bar and its text are left out and the badge stands alone.
  if (u.next_level_xp) {
    auto* xp = level_row->add(Ui::column(3));
    xp->set_v_flags(bx::SIZE_SHRINK_CENTER);
    // At least 1, so the bar's range is never empty; the label below prints the value as received.
    auto* bar = xp->make<bx::ProgressBar>(0.0, static_cast<double>(std::max<std::int64_t>(*u.next_level_xp, 1)));
    bar->set_value(static_cast<double>(u.level_xp));
    bar->set_min_size({230, 12});
    xp->add(Ui::label(Ui::number(static_cast<double>(u.level_xp)) + " de " +
                          Ui::number(static_cast<double>(*u.next_level_xp)) + " XP",
                      17, Ui::MUTED));
  }

  content->add(PlayerModal::stats_row(u));

  if (!badges.empty()) {
    auto* chips = content->make<bx::FlowBox>(8);
    for (const auto& title : badges) {
      auto chip = Ui::row(6);
      chip->add(Ui::icon("trophy", 20, Ui::AMBER));
      chip->add(Ui::label(title, 17, Ui::CREAM));
      chips->add(Ui::panel(std::move(chip), Ui::PANEL.with_alpha(0.8f), 8));
    }
  }

  // Added last so the edge lies over the backdrop and content. It ignores the pointer, so it
  // doesn't take input meant for what is below.
  auto* border = make<bx::PanelBox>();
  border->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto edge = Plate::make(Ui::CLEAR, Ui::CLEAR, EDGE, 0, 20);
  edge->width = 3;
  border->set_style_override("panel", edge);
}

}  // namespace brelvano
