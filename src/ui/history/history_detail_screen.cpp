/*
 * Fetches one game by its id once the screen enters the tree, decodes the answer into a GameDetail
 * and lays it out as two scrolling panels, facts on the left and shots on the right. The texts
 * come from static functions that depend only on the record and the player's id, so they can be
 * checked without a screen. _build takes that id from the session and hands it on, and both panels
 * use rival_of for the other player's name.
 */
#include "ui/history/history_detail_screen.h"

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "ui/history/history_records.h"
#include "ui/history/history_screen.h"
#include "ui/smooth_scroll.h"
#include "ui/store/item_kinds.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/stake.h"

namespace brelvano {

namespace {

constexpr float CAPTION = 150;

struct Rival {
  std::int64_t id = 0;
  std::string name;
};

// Gives a usable name in both gaps: with no opponent the id is 0, while an opponent with an empty
// username keeps the real id, so their statistics can still be found.
Rival rival_of(const GameDetail& g) {
  if (!g.opponent) return {0, "Rival"};
  return {g.opponent->id, g.opponent->username.empty() ? "Rival" : g.opponent->username};
}

std::string origin_text(std::string_view origin) {
  if (origin == "TABLE") return "Mesa del salón";
  if (origin == "CHALLENGE") return "Invitación directa";
  if (origin == "REMATCH") return "Revancha";
  if (origin == "TOURNAMENT") return "Torneo";
  return "Mesa";
}

// "FICHAS VIRTUALES" -> "Fichas Virtuales".
std::string capitalised(std::string_view upper) {
  std::string text = lowered(std::string(upper));
  bool start = true;
  for (char& c : text) {
    // Only ASCII letters are raised; the bytes of an accented letter pass through unchanged.
    if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    start = c == ' ';
  }
  return text;
}

std::string stats_text(const MatchStats& s) {
  return std::to_string(s.shots) + ", " + std::to_string(s.pocketed) + " embocadas, " + std::to_string(s.fouls) +
         " faltas";
}

// The minimum width makes the captions and names of successive rows line up as columns, and a
// longer text ends in an ellipsis.
std::unique_ptr<bx::Label> clipped(std::string text, float size, bx::Color color, float width) {
  auto l = Ui::label(std::move(text), size, color);
  l->set_ellipsis(true);
  l->set_min_size({width, 0});
  return l;
}

}  // namespace

HistoryDetailScreen::HistoryDetailScreen(std::int64_t id) : Screen("history_detail_screen"), game_id(id) {
  layout("Partida #" + std::to_string(id));
}

void HistoryDetailScreen::entered_tree() {
  Screen::entered_tree();
  // The request waits until here rather than starting in the constructor, which only lays out the
  // title.
  load_into(content, "/game/history/" + std::to_string(game_id),
            [this](const bx::Json& data) { _build(GameDetail::from(data)); });
}

std::string HistoryDetailScreen::title(const GameDetail& g) {
  const std::string head = g.result == "WON"         ? "Ganaste"
                           : g.result == "LOST"      ? "Perdiste"
                           : g.result == "CANCELLED" ? "Partida cancelada"
                                                     : "Partida";
  return head + " contra " + rival_of(g).name;
}

std::vector<HistoryDetailScreen::Fact> HistoryDetailScreen::facts(const GameDetail& g, std::int64_t me) {
  std::vector<Fact> out = {
      {"Final", HistoryScreen::reason(g.finish_reason)},
      {"Inicio", Ui::date(g.started_at)},
      {"Duración", Ui::duration(g.duration_seconds)},
      {"Origen", origin_text(g.origin)},
  };
  // A tournament game gets no money facts at all, not even its net; the statistics below still
  // follow.
  if (g.origin != "TOURNAMENT") {
    Stake stake;
    stake.currency = g.currency;
    // The cast drops any fraction, 2.5 becoming 2, but this Stake only picks the modality's name.
    // The entry shown is made from the undivided double.
    if (g.stake) stake.amount = static_cast<std::int64_t>(*g.stake);
    // A stake that was not sent stays null here instead of turning into 0, which would mean a free
    // game.
    const bx::Json entry = g.stake ? bx::Json(*g.stake) : bx::Json(nullptr);
    out.push_back({"Modalidad", capitalised(ModalityTag::of(stake).text)});
    out.push_back({"Entrada", Ui::price(entry, g.currency)});
    if (g.settlement) {
      out.push_back({"Bote", Ui::money(g.settlement->total_pot, g.currency)});
      if (g.settlement->commission > 0) out.push_back({"Comisión", Ui::money(g.settlement->commission, g.currency)});
    }
    out.push_back({"Resultado", Ui::money(g.net, g.currency)});
  }
  const Rival rival = rival_of(g);
  // The statistics are keyed by the id as text, so player 42 is looked up as "42"; a player
  // without an entry gets no line.
  if (auto it = g.stats.find(std::to_string(me)); it != g.stats.end()) out.push_back({"Tus tiros", stats_text(it->second)});
  // The id check stops one entry from being listed twice, as when both ids are 0 because there is
  // neither a session id nor an opponent.
  if (auto it = g.stats.find(std::to_string(rival.id)); it != g.stats.end() && rival.id != me)
    out.push_back({"Tiros de " + rival.name, stats_text(it->second)});
  return out;
}

std::string HistoryDetailScreen::shot_text(const HistoryShot& s) {
  std::string text;
  if (s.pocketed.empty()) {
    text = "Sin embocar";
  } else {
    text = "Embocó ";
    for (std::size_t i = 0; i < s.pocketed.size(); ++i) {
      // The comma goes before every ball but the first: {0, 3} gives "Embocó la blanca, la 3".
      if (i) text += ", ";
      text += s.pocketed[i] == 0 ? "la blanca" : "la " + std::to_string(s.pocketed[i]);
    }
  }
  if (!s.foul.empty()) text += ". Falta: " + HistoryScreen::foul(s.foul);
  return text;
}

void HistoryDetailScreen::_build(const GameDetail& g) {
  const std::int64_t me = Session::current().id();
  const Rival rival = rival_of(g);
  auto* row = content->add(Ui::row(16));
  row->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto facts_column = Ui::column(10);
  facts_column->add(Ui::label(title(g), 34, Ui::CREAM, Ui::FONT_LOGO));
  for (const Fact& f : facts(g, me)) {
    auto* line = facts_column->add(Ui::row(12));
    line->add(clipped(f.caption, 18, Ui::MUTED, CAPTION));
    auto* value = Ui::grow(line->add(Ui::paragraph(f.value, 19, Ui::CREAM)));
    value->set_v_flags(bx::SIZE_SHRINK_CENTER);
  }
  // The column is moved into the scroll here, so every fact has to be added before this line. The
  // weights 1.0 and 1.2 favour the shots panel.
  auto* facts_panel = Ui::grow(row->add(Ui::panel(Ui::scroll(std::move(facts_column)))), 1.0f);
  facts_panel->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto shots_column = Ui::column(8);
  shots_column->add(Ui::heading("Tiros", 26));
  if (g.shots.empty()) shots_column->add(notice("No hubo tiros en esta partida."));
  for (const HistoryShot& s : g.shots) {
    auto* line = shots_column->add(Ui::row(10));
    // The ellipsis is turned off again so that a long shot number is not cut down to dots.
    line->add(clipped(std::to_string(s.number), 19, Ui::AMBER, 36))->set_ellipsis(false);
    // Without the check for 0, a shot with no user id would read "Tú" when the session id is 0
    // too. Every other shot is put down to the rival.
    line->add(clipped(s.user_id == me && me != 0 ? "Tú" : rival.name, 19, Ui::CREAM, 110));
    Ui::grow(line->add(Ui::paragraph(shot_text(s), 18, Ui::MUTED)));
  }
  auto* shots_panel = Ui::grow(row->add(Ui::panel(Ui::scroll(std::move(shots_column)))), 1.2f);
  shots_panel->set_v_flags(bx::SIZE_EXPAND_FILL);
}

}  // namespace brelvano
