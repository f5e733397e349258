#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/signal.h"
#include "platform/gui/control.h"
#include "platform/io/json.h"
#include "ui/match/match_records.h"

namespace bx {
class Box;
class Button;
class Label;
class PanelBox;
class TextField;
}  // namespace bx

namespace brelvano {

class SmoothScroll;

// A line of the match chat as the server sends it back ("game:chat").
struct ChatMessage {
  std::string id;  // compared as text
  std::int64_t user_id = 0;
  std::string text;
  std::string client_id;  // on the sender's own lines
  static ChatMessage from(const bx::Json& json);
  bool operator==(const ChatMessage&) const = default;
};

// A line the server refused ("game:chat_error"), or one that could not be sent.
struct ChatError {
  std::string client_id;
  std::string message;  // "No se pudo enviar el mensaje." when absent
  static ChatError from(const bx::Json& json);
  bool operator==(const ChatError&) const = default;
};

// The two players' short messages during a match: a button with the unread count, a panel
// with the conversation and a field of at most MAX characters, and bubbles over the table
// under the sender's card. The player's own line shows only once the server sends it back;
// until then it is pending, so that a refused line can go back into the field. Texts are
// shown as plain text. Covers the screen and lets the pointer through but on its controls.
class MatchChat : public bx::Control {
 public:
  static constexpr int MAX = 200;
  static constexpr std::size_t KEEP = 60;
  static constexpr float PANEL_WIDE = 400;
  static constexpr float BUBBLE_WIDE = 400;
  static constexpr int STACK = 3;
  static constexpr double BUBBLE_IN = 0.18;
  static constexpr double BUBBLE_OUT = 0.3;
  static constexpr double CHECK_EVERY = 0.15;  // the look for balls under the bubbles
  static constexpr float CLEAR_PANEL = 0.28f;  // a bubble over a ball: its plate ...
  static constexpr float CLEAR_CONTENT = 0.55f;  // ... and its portrait and words

  MatchChat();

  // A line to send: text and client id. The owner sends it and calls rejected on failure.
  bx::Signal<std::string, std::string> sent;
  // The screen points to keep clear (the balls on the table as the camera shows them); a
  // bubble over one turns see-through. Unset: bubbles never fade.
  std::function<std::vector<bx::vec2>()> avoid;

  void set_players(const MatchPlayer& mine, const MatchPlayer& rival);
  void receive(const ChatMessage& message);
  void rejected(const ChatError& error);
  // The counter and the send button again (the link went up or down).
  void refresh();
  void toggle();
  void close();
  void finish();
  bool is_open() const;
  // Where the open panel lies on screen (what the owner keeps its own words clear of).
  bx::Rect2 panel_rect() const;
  bool is_typing() const;
  void unfocus();

  int unread() const { return _unread; }
  std::size_t lines() const { return _lines.size(); }
  std::size_t pending() const { return _pending.size(); }
  bx::TextField* field() const { return _field; }
  bx::Button* send_button() const { return _send; }
  bx::Button* chat_button() const { return _button; }
  bx::Label* counter() const { return _counter; }
  bx::Label* badge() const { return _badge_text; }
  // The bubbles standing on one side, oldest first.
  std::vector<bx::Control*> bubbles(bool mine) const;
  // Whether a bubble is see-through over a ball, and its text's wrapping width.
  bool see_through(const bx::Control* bubble) const;
  float text_width(const bx::Control* bubble) const;

 protected:
  void process(double dt) override;

 private:
  void send();
  void write_line(const ChatMessage& message, const MatchPlayer& sender, bool mine);
  void show_bubble(const ChatMessage& message, const MatchPlayer& sender, bool mine);
  void leave(bx::Control* bubble);
  void place_columns();
  // The text's wrapping width: its one-line width, within the side's share of the screen.
  void fit(bx::Control* bubble);
  void check_balls();

  struct Bubble {
    bx::PanelBox* panel = nullptr;
    bx::Control* content = nullptr;
    bx::Label* text = nullptr;
    float one_line = 0;
    bool clear = false;
  };
  Bubble* find_bubble(const bx::Control* bubble);
  const Bubble* find_bubble(const bx::Control* bubble) const;

  std::map<std::int64_t, MatchPlayer> _players;
  std::set<std::string> _shown;
  std::map<std::string, std::string> _pending;
  int _sends = 0;
  int _unread = 0;
  bool _finished = false;

  bx::Button* _button = nullptr;
  bx::PanelBox* _badge = nullptr;
  bx::Label* _badge_text = nullptr;
  bx::PanelBox* _panel = nullptr;
  SmoothScroll* _scroll = nullptr;
  bx::Box* _list = nullptr;
  bx::Label* _placeholder = nullptr;
  std::vector<bx::Control*> _lines;
  bx::TextField* _field = nullptr;
  bx::Button* _send = nullptr;
  bx::Label* _counter = nullptr;
  bx::Box* _mine_column = nullptr;
  bx::Box* _rival_column = nullptr;
  std::set<bx::Control*> _leaving;
  std::vector<Bubble> _bubbles;  // every bubble still in the tree, oldest first
  double _since_check = 0;
};

}  // namespace brelvano
