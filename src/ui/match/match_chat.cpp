/*
 * Runs the chat of a match: a button with an unread badge, a panel with the lines and the input,
 * and passing bubbles in one column per player. Sending only emits sent and remembers the text; a
 * message appears once receive gets it, which writes a line and shows a bubble, for the player's
 * own messages too. Whether the panel is open shifts the left column and the bubble widths.
 * Bubbles leave by timer or when their column is full, and turn see-through while a spot from
 * avoid lies under them.
 */
#include "ui/match/match_chat.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/session.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "platform/base/tween.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/style_box_flat.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "platform/os/device.h"
#include "ui/art/portrait.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
constexpr float TOP = 98;
constexpr float LEFT = 100;
constexpr float RIGHT = 104;

bool blank(const std::string& text) { return bx::utf8::trim(text).empty(); }

// The little arrow on the top edge of a column's first bubble, pointing up at the card.
class BubbleTip : public bx::Control {
 public:
  explicit BubbleTip(bx::Color tone) : bx::Control("bubble_tip"), _tone(tone) {
    set_mouse_filter(bx::MouseFilter::IGNORE);
  }
  void draw(bx::Canvas& canvas) override {
    const std::array<bx::vec2, 3> tip{{{0, 9}, {9, 0}, {18, 9}}};
    canvas.polygon(tip, _tone);
  }

 private:
  bx::Color _tone;
};

std::unique_ptr<Portrait> face_of(const MatchPlayer& p, float size) {
  // A player without a look gets an empty frame name.
  auto portrait = std::make_unique<Portrait>(p.avatar, p.look ? p.look->frame : std::string(), size);
  portrait->set_v_flags(bx::SIZE_SHRINK_BEGIN);
  return portrait;
}
}  // namespace

ChatMessage ChatMessage::from(const bx::Json& j) {
  return {bx::json_text(bx::json_field(j, "id")), bx::integer_field(j, "userId"), bx::text_field(j, "text"),
          bx::text_field(j, "clientId")};
}

ChatError ChatError::from(const bx::Json& j) {
  // The default text stands in when the error carries no message.
  return {bx::text_field(j, "clientId"), bx::text_field(j, "message", "No se pudo enviar el mensaje.")};
}

MatchChat::MatchChat() : bx::Control("match_chat") {
  set_preset(bx::Preset::FULL_RECT);
  // The control covers the whole screen, so it has to let the pointer through to what lies
  // beneath.
  set_mouse_filter(bx::MouseFilter::IGNORE);

  // The button with its unread badge.
  auto button = Ui::button("", [this] { toggle(); }, "secondary", "chat");
  button->set_tooltip("Chat de la partida");
  button->set_focus_mode(bx::FocusMode::NONE);
  button->set_position({18, TOP});
  button->set_size({56, 52});
  button->set_min_size({56, 52});
  auto count = Ui::label("", 14, Ui::INK, Ui::FONT_BOLD);
  count->set_align(bx::HAlign::CENTER);
  // Taken before the label is moved into the badge; from then on the tree owns it and this pointer
  // only refers to it.
  _badge_text = count.get();
  auto badge = Ui::panel(std::move(count), Ui::CORAL, 1);
  badge->set_style_override("panel", Ui::box(Ui::CORAL, 6, 1));
  badge->set_position({36, -2});
  badge->set_size({24, 22});
  badge->set_mouse_filter(bx::MouseFilter::IGNORE);
  badge->set_visible(false);
  _badge = button->add(std::move(badge));
  _button = add(std::move(button));
  // Stays hidden until set_players knows who is talking.
  _button->set_visible(false);

  // The panel.
  auto column = Ui::column(10);
  auto head = Ui::row(8);
  Ui::grow(head->add(Ui::heading("Chat de la partida", 23)));
  auto shut = Ui::button("", [this] { toggle(); }, "quiet", "close");
  shut->set_tooltip("Cerrar chat");
  shut->set_min_size({48, 40});
  head->add(std::move(shut));
  column->add(std::move(head));

  auto list = Ui::column(10);
  _list = list.get();
  _placeholder = _list->add(Ui::paragraph("Escribe el primer mensaje. Solo lo verá tu rival.", 17, Ui::MUTED));
  auto scroll = Ui::scroll(std::move(list));
  scroll->set_min_size({0, 190});
  _scroll = column->add(std::move(scroll));

  auto line = Ui::row(8);
  auto field = std::make_unique<bx::TextField>();
  field->set_max_length(MAX);
  field->set_placeholder("Escribe un mensaje");
  field->set_min_size({0, 50});
  field->set_tooltip("Mensaje");
  _field = Ui::grow(line->add(std::move(field)));
  _field->text_changed.connect(this, [this](const std::string&) { refresh(); });
  // Submitting the field and pressing the button share send, so the same checks apply to both.
  _field->submitted.connect(this, [this](const std::string&) { send(); });
  auto send_button = Ui::button("", [this] { send(); }, "primary", "send");
  send_button->set_tooltip("Enviar");
  send_button->set_focus_mode(bx::FocusMode::NONE);
  send_button->set_min_size({60, 50});
  _send = line->add(std::move(send_button));
  column->add(std::move(line));
  auto counter = Ui::label("0/200", 16, Ui::MUTED);
  counter->set_align(bx::HAlign::RIGHT);
  _counter = column->add(std::move(counter));

  auto panel = Ui::panel(std::move(column), Ui::PANEL, 16);
  panel->set_position({82, TOP});
  panel->set_min_size({PANEL_WIDE, 0});
  panel->set_visible(false);
  _panel = add(std::move(panel));

  // The bubble columns.
  auto mine = Ui::column(8);
  mine->set_mouse_filter(bx::MouseFilter::IGNORE);
  _mine_column = add(std::move(mine));
  auto rival = Ui::column(8);
  rival->set_mouse_filter(bx::MouseFilter::IGNORE);
  rival->set_anchors(1, 0, 1, 0);
  rival->set_grow(bx::Grow::BEGIN, bx::Grow::END);
  _rival_column = add(std::move(rival));
  place_columns();
  refresh();
  set_process(true);
}

void MatchChat::place_columns() {
  // The panel starts at 82, so with it open the column begins 10 px past the panel's right edge at
  // its minimum width.
  const float left = is_open() ? LEFT + PANEL_WIDE - 8 : LEFT;
  _mine_column->set_offsets(left, TOP, left + BUBBLE_WIDE, TOP);
  // Anchored to the right edge, so the offsets are negative and the column follows the width of
  // the screen.
  _rival_column->set_offsets(-RIGHT - BUBBLE_WIDE, TOP, -RIGHT, TOP);
}

void MatchChat::set_players(const MatchPlayer& mine, const MatchPlayer& rival) {
  // After finish a late call must not bring the button back.
  if (_finished) return;
  _players.clear();
  // A user id of 0 is left out, and receive drops messages from ids that are not in this map.
  if (mine.user_id != 0) _players[mine.user_id] = mine;
  if (rival.user_id != 0) _players[rival.user_id] = rival;
  _button->set_visible(true);
}

void MatchChat::refresh() {
  // Counts characters rather than bytes, so an accented letter does not count twice.
  const std::size_t n = bx::utf8::length(_field->text());
  _counter->set_text(std::to_string(n) + "/" + std::to_string(MAX));
  _counter->set_color(n >= static_cast<std::size_t>(MAX) ? Ui::CORAL : n >= 180 ? Ui::AMBER : Ui::MUTED);
  const Realtime* link = Realtime::current_or_null();
  _send->set_disabled(blank(_field->text()) || !link || !link->online());
}

void MatchChat::send() {
  // The link can go down without the text changing, so the button's state is brought up to date
  // before it is used as the gate.
  refresh();
  if (_send->disabled()) return;
  ++_sends;
  const auto ms = static_cast<long long>(bx::Loop::current().time() * 1000.0);
  // The counter keeps two ids apart within one millisecond: the third send at 12.5 s is "12500-3".
  const std::string id = std::to_string(ms) + "-" + std::to_string(_sends);
  const std::string text = _field->text();
  // Stored before the signal, so a rejection that arrives while sent is being emitted still finds
  // the text.
  _pending[id] = text;
  sent.emit(text, id);
  _field->set_text("");
  refresh();
}

// The toast appears for any error, even one with an unknown client id. The lost text returns to
// the field only if it is empty, so that something newly typed is not overwritten; the pending
// entry goes either way.
void MatchChat::rejected(const ChatError& error) {
  App::current().toast(error.message.empty() ? "No se pudo enviar el mensaje." : error.message, ToastKind::ERROR);
  auto it = _pending.find(error.client_id);
  if (it == _pending.end()) return;
  // Copied, because erase invalidates the iterator.
  const std::string text = it->second;
  _pending.erase(it);
  if (_field->text().empty()) {
    _field->set_text(text);
    _field->caret_to_end();
    refresh();
  }
}

void MatchChat::receive(const ChatMessage& message) {
  // A message delivered twice is shown once. Its id is noted only after the sender is found, so
  // one that came before its player was known can still be shown if delivered again.
  if (_shown.contains(message.id)) return;
  auto player = _players.find(message.user_id);
  if (player == _players.end()) return;
  _shown.insert(message.id);
  // The player's own message has come back, so its text is no longer needed for a rejection.
  if (!message.client_id.empty()) _pending.erase(message.client_id);
  const bool mine = message.user_id == Session::current().id();
  write_line(message, player->second, mine);
  show_bubble(message, player->second, mine);
  if (!mine) {
    if (Sfx* sfx = Sfx::current_or_null()) sfx->play("select", 0.8);
    if (!is_open()) {
      ++_unread;
      // The count itself goes on past 99; only the text is capped.
      _badge_text->set_text(std::to_string(std::min(_unread, 99)));
      _badge->set_visible(true);
    }
  }
}

void MatchChat::write_line(const ChatMessage& message, const MatchPlayer& sender, bool mine) {
  _placeholder->set_visible(false);
  auto line = Ui::row(10);
  line->add(face_of(sender, 38));
  auto words = Ui::column(2);
  words->add(Ui::label(mine ? "Tú" : sender.name, 16, mine ? Ui::AMBER : Ui::CYAN, Ui::FONT_BOLD));
  Ui::grow(words->add(Ui::paragraph(message.text, 18, Ui::CREAM)));
  Ui::grow(line->add(std::move(words)));
  _lines.push_back(_list->add(std::move(line)));
  // Keeps the newest KEEP lines, dropping each from _lines as its control is queued for deletion.
  while (_lines.size() > KEEP) {
    _lines.front()->queue_free();
    _lines.erase(_lines.begin());
  }
  // The line may be gone by then too: a burst of lines trims the oldest.
  bx::Weak<SmoothScroll> scroll(_scroll);
  bx::Weak<bx::Control> last(_lines.back());
  // Scrolling waits two frames so that the new line has been laid out and has its final position.
  bx::Loop::current().next_frame([scroll, last] {
    bx::Loop::current().next_frame([scroll, last] {
      if (scroll && last) scroll->ensure_visible(last.get());
    });
  });
}

void MatchChat::show_bubble(const ChatMessage& message, const MatchPlayer& sender, bool mine) {
  bx::Box* column = mine ? _mine_column : _rival_column;
  std::vector<bx::Control*> alive = bubbles(mine);
  // The oldest bubble makes way. It still fades out in the column, but bubbles no longer counts
  // it, so at most STACK remain that are not leaving.
  if (static_cast<int>(alive.size()) >= STACK) leave(alive.front());

  const bx::Color tone = mine ? Ui::AMBER : Ui::CYAN;
  auto row = Ui::row(10);
  row->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto words = Ui::column(2);
  auto name = Ui::label(mine ? "Tú" : sender.name, 14, tone, Ui::FONT_BOLD);
  if (!mine) name->set_align(bx::HAlign::RIGHT);
  words->add(std::move(name));
  auto text = Ui::paragraph(message.text, 17, Ui::CREAM);
  bx::Label* text_label = text.get();
  words->add(std::move(text));
  if (mine) row->add(face_of(sender, 40));
  Ui::grow(row->add(std::move(words)));
  if (!mine) row->add(face_of(sender, 40));
  bx::Control* content = row.get();
  auto bubble = Ui::panel(std::move(row), Ui::PANEL_HI, 12);
  auto plate = Ui::box(Ui::PANEL_HI.with_alpha(0.95f), 14, 12, tone, 1.6f);
  bubble->set_style_override("panel", plate);
  bubble->set_mouse_filter(bx::MouseFilter::IGNORE);
  bubble->set_h_flags(mine ? bx::SIZE_SHRINK_BEGIN : bx::SIZE_SHRINK_END);
  bubble->set_alpha(0);
  // Only a bubble that finds its column empty gets the arrow, centred 28 px from the outer edge.
  if (alive.empty()) {
    auto tip = std::make_unique<BubbleTip>(tone);
    if (mine) {
      tip->set_offsets(28 - 9, -9, 28 + 9, 0);
    } else {
      tip->set_anchors(1, 0, 1, 0);
      tip->set_offsets(-28 - 9, -9, -28 + 9, 0);
    }
    bubble->add(std::move(tip));
  }
  bx::PanelBox* b = column->add(std::move(bubble));
  // Must be registered before fit, which looks the bubble up in _bubbles. The stored width is that
  // of the text on a single line, plus 4 px.
  _bubbles.push_back({b, content, text_label, Ui::face(Ui::FONT)->advance_of(message.text, 17) + 4, false});
  fit(b);

  const double chat_seconds = std::clamp(Settings::current().read("chat_seconds").as_real(), 3.0, 15.0);
  // Longer texts stay longer: 50 characters with a setting of 5 stay 6 s after the fade-in.
  const double stay = chat_seconds + 0.02 * static_cast<double>(bx::utf8::length(message.text));
  bx::tween(b).prop<float>("bubble_in", [b] { return b->alpha(); }, [b](const float& a) { b->set_alpha(a); }, 1.0f,
                           BUBBLE_IN);
  // The stack limit may have removed the bubble before the timer fires, so it is held weakly.
  bx::Weak<bx::PanelBox> weak(b);
  bx::Loop::current().after(BUBBLE_IN + stay, [this, weak] {
    if (weak) leave(weak.get());
  }, this);
}

// Returns null once the bubble has faded out and been dropped from _bubbles.
MatchChat::Bubble* MatchChat::find_bubble(const bx::Control* bubble) {
  for (Bubble& b : _bubbles)
    if (b.panel == bubble) return &b;
  return nullptr;
}

const MatchChat::Bubble* MatchChat::find_bubble(const bx::Control* bubble) const {
  for (const Bubble& b : _bubbles)
    if (b.panel == bubble) return &b;
  return nullptr;
}

void MatchChat::fit(bx::Control* bubble) {
  Bubble* b = find_bubble(bubble);
  if (!b) return;
  const float left = is_open() ? LEFT + PANEL_WIDE - 8 : LEFT;
  // Each side gets half of what lies between the margins, less a 12 px gap: 1000 px wide with the
  // panel closed gives (1000 - 104 - 100 - 12) / 2 = 392.
  const float room = (size().x - RIGHT - left - 12) / 2;
  // On a screen too narrow for the side's share the text keeps the narrowest width.
  const float widest = std::max(40.0f, std::min(BUBBLE_WIDE, room) - 76);
  // A short text keeps its own width and a long one wraps at widest. clamp needs its upper bound
  // to be no lower than 40, which the max above ensures.
  const float w = std::clamp(b->one_line, 40.0f, widest);
  b->text->set_min_size({w, 0});
  // The bubble shrinks back to its content when its text narrows.
  b->panel->set_size({0, 0});
}

bool MatchChat::see_through(const bx::Control* bubble) const {
  const Bubble* b = find_bubble(bubble);
  return b && b->clear;
}

float MatchChat::text_width(const bx::Control* bubble) const {
  const Bubble* b = find_bubble(bubble);
  return b ? b->text->min_size().x : 0;
}

void MatchChat::process(double dt) {
  _since_check += dt;
  // Limits the test against the balls to once every CHECK_EVERY seconds.
  if (_since_check < CHECK_EVERY) return;
  _since_check = 0;
  check_balls();
}

void MatchChat::check_balls() {
  if (!avoid || _bubbles.empty()) return;
  const std::vector<bx::vec2> spots = avoid();
  for (Bubble& b : _bubbles) {
    const bx::Rect2 g = b.panel->global_rect();
    // Grown by 6 px on each side, so the bubble clears just before a spot reaches it: one at (100,
    // 100) of 200 by 60 is tested as (94, 94) of 212 by 72.
    const bx::Rect2 r{g.pos - bx::vec2(6, 6), g.size + bx::vec2(12, 12)};
    const bool over = std::any_of(spots.begin(), spots.end(), [&](bx::vec2 p) { return r.contains(p); });
    // Only a change of state touches the styles.
    if (over == b.clear) continue;
    b.clear = over;
    // The plate is already drawn at 0.95 alpha, so dividing by it brings the result to
    // CLEAR_PANEL. The bubble's own alpha is left to the fade tweens.
    b.panel->set_self_modulate(bx::Color(1, 1, 1, over ? CLEAR_PANEL / 0.95f : 1.0f));
    b.content->set_alpha(over ? CLEAR_CONTENT : 1.0f);
  }
}

void MatchChat::leave(bx::Control* bubble) {
  // Both the timer and the stack limit can ask for this; insert reports a repeat, so the fade
  // starts once.
  if (!_leaving.insert(bubble).second) return;
  bx::tween(bubble)
      .prop<float>("bubble_out", [bubble] { return bubble->alpha(); }, [bubble](const float& a) { bubble->set_alpha(a); },
                   0.0f, BUBBLE_OUT)
      .on_finished([this, bubble] {
        // Both containers hold plain pointers, so the bubble is taken out of them before it is
        // queued for deletion. Until then it stays in _bubbles and is still fitted and checked
        // against the balls.
        _leaving.erase(bubble);
        std::erase_if(_bubbles, [bubble](const Bubble& b) { return b.panel == bubble; });
        bubble->queue_free();
      });
}

// Listed in child order, so the front is the oldest; bubbles that are fading out or queued for
// deletion are skipped.
std::vector<bx::Control*> MatchChat::bubbles(bool mine) const {
  std::vector<bx::Control*> out;
  const bx::Box* column = mine ? _mine_column : _rival_column;
  for (int i = 0; i < column->child_count(); ++i) {
    auto* c = dynamic_cast<bx::Control*>(column->child(i));
    if (c && !c->queued_for_free() && !_leaving.contains(c)) out.push_back(c);
  }
  return out;
}

void MatchChat::toggle() {
  const bool open = !is_open();
  _panel->set_visible(open);
  if (open) {
    _unread = 0;
    _badge->set_visible(false);
    // Fitted to its contents again, and showing the newest line.
    _panel->set_size({0, 0});
    if (!_lines.empty()) {
      bx::Weak<SmoothScroll> scroll(_scroll);
      bx::Weak<bx::Control> last(_lines.back());
      // Once the panel shown again has been laid out.
      bx::Loop::current().next_frame([scroll, last] {
        bx::Loop::current().next_frame([scroll, last] {
          if (scroll && last) scroll->ensure_visible(last.get());
        });
      });
    }
    if (!bx::os::flags().mobile) _field->grab_focus();
  } else {
    _field->release_focus();
  }
  // Both this and fit read is_open, so they must follow the change of visibility. Existing bubbles
  // are fitted again because the open panel takes room from both sides.
  place_columns();
  for (const Bubble& b : _bubbles) fit(b.panel);
}

void MatchChat::close() {
  if (is_open()) toggle();
}

// Closes the panel and hides the button for good, as set_players does nothing from then on.
// Messages that still arrive are shown as bubbles.
void MatchChat::finish() {
  close();
  _finished = true;
  _button->set_visible(false);
}

// The panel's visibility is the open state itself; no separate flag has to be kept in step.
bool MatchChat::is_open() const { return _panel->visible(); }
bx::Rect2 MatchChat::panel_rect() const { return _panel->global_rect(); }
bool MatchChat::is_typing() const { return _field->has_focus(); }
void MatchChat::unfocus() { _field->release_focus(); }

}  // namespace brelvano
