/*
 * Walks the node tree depth first to collect the shown controls, and matches a control to a name
 * through the strings it carries.
 */
#include "platform/gui/survey.h"

#include "platform/gui/button.h"
#include "platform/gui/control.h"
#include "platform/gui/label.h"
#include "platform/gui/text_field.h"

namespace bx {
namespace {

void walk(Node& node, std::vector<Control*>& out) {
  for (const auto& child : node.children()) {
    auto* c = dynamic_cast<Control*>(child.get());
    // Skipping a child skips its whole subtree too.
    if (!c || !c->visible() || c->queued_for_free()) continue;
    // A parent goes in before its children, which gives the drawing order.
    out.push_back(c);
    walk(*c, out);
  }
}

}  // namespace

std::vector<Control*> shown_controls(Node& root) {
  std::vector<Control*> out;
  walk(root, out);
  return out;
}

std::string shown_text(const Control& c) {
  if (auto* l = dynamic_cast<const Label*>(&c)) return l->text();
  if (auto* b = dynamic_cast<const Button*>(&c)) return b->text();
  return {};
}

bool answers_to(const Control& c, std::string_view name) {
  // Needed because shown_text is empty for other kinds of control, which would then match.
  if (name.empty()) return false;
  if (shown_text(c) == name || c.accessible_name() == name || c.tooltip() == name) return true;
  auto* f = dynamic_cast<const TextField*>(&c);
  return f && f->placeholder() == name;
}

}  // namespace bx
