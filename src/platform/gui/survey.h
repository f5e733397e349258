#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bx {
class Control;
class Node;

// What a player could read or press now, for the test harness and the browser page's
// automation: every control shown under `root`, in drawing order (later ones are drawn over
// earlier ones). Hidden controls and those queued for freeing, with their children, are left out.
std::vector<Control*> shown_controls(Node& root);

// The text a control shows: a label's or a button's; empty for others.
std::string shown_text(const Control& c);

// Whether a player would call the control `name`: its text, accessible name, tool tip, or a
// field's placeholder. An empty name matches nothing.
bool answers_to(const Control& c, std::string_view name);

}  // namespace bx
