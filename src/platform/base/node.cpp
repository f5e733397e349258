/*
 * Keeps a tree of nodes in which each parent owns its children and every node inside the tree
 * points at its loop. Adding a child below a node already inside runs enter and then notify_ready
 * over the new subtree; removing one runs exit first, and only then is the child detached and
 * handed back. Changes to shape or processing flags mark the loop's process list for rebuilding.
 * Walks that call virtual handlers go over weak handles, since a handler may change the children.
 */
#include "platform/base/node.h"

#include <algorithm>
#include <cassert>

#include "platform/base/loop.h"

namespace bx {

Node::Node(std::string name) : _name(std::move(name)) { ++_alive; }

Node::~Node() {
  --_alive;
  if (_inside) --_in_tree;
  // Expires the life token before the children are destroyed, so weak handles to this node already
  // read null during their teardown.
  end_life();
  // Children are torn down with us; they are out of the tree already (see remove_child / Loop).
  _children.clear();
}

Node* Node::add_child(std::unique_ptr<Node> child) {
  assert(child && !child->_parent);
  Node* raw = child.get();
  raw->_parent = this;
  _children.push_back(std::move(child));
  if (_inside) {
    // Two passes, since entering goes parents first and ready goes children first.
    raw->enter(_loop);
    raw->notify_ready();
    _loop->tree_changed();
  }
  child_order_changed();
  return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == _children.end()) return nullptr;
  // Exit runs while the child is still owned and linked here, so its exited_tree can still reach
  // its parent and loop.
  if (child->_inside) child->exit();
  // exited_tree handlers may have reordered the children; look again.
  it = std::find_if(_children.begin(), _children.end(),
                    [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  std::unique_ptr<Node> out = std::move(*it);
  _children.erase(it);
  out->_parent = nullptr;
  if (_loop) _loop->tree_changed();
  child_order_changed();
  return out;
}

void Node::move_child(Node* child, int index) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == _children.end()) return;
  std::unique_ptr<Node> keep = std::move(*it);
  _children.erase(it);
  // The index counts after the removal, and negatives count from the end. With 4 children, 3
  // remain, so -1 gives 3 + 1 - 1 = 3, the last place; out-of-range values are clamped.
  index = std::clamp(index < 0 ? static_cast<int>(_children.size()) + 1 + index : index, 0,
                     static_cast<int>(_children.size()));
  _children.insert(_children.begin() + index, std::move(keep));
  if (_loop) _loop->tree_changed();
  child_order_changed();
}

void Node::clear_children() {
  while (!_children.empty()) remove_child(_children.back().get());
}

int Node::index() const {
  if (!_parent) return -1;
  const auto& sib = _parent->_children;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

Node* Node::find_child(std::string_view name, bool recursive) const {
  for (const auto& c : _children)
    if (c->_name == name) return c.get();
  // Direct children are all checked before descending, so a nearer match wins over one deeper in
  // an earlier branch.
  if (recursive)
    for (const auto& c : _children)
      if (Node* hit = c->find_child(name, true)) return hit;
  return nullptr;
}

Node* Node::at_path(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "a//b" equals "a/b" and an empty path yields this node.
    cur = part.empty() ? cur : cur->find_child(part, false);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(cur);
}

std::string Node::path() const {
  if (!_parent) return _name;
  std::string p = _parent->path();
  return p.empty() ? _name : p + "/" + _name;
}

bool Node::is_ancestor_of(const Node* other) const {
  for (const Node* n = other ? other->_parent : nullptr; n; n = n->_parent)
    if (n == this) return true;
  return false;
}

Loop* Node::loop() const { return _loop; }

void Node::set_process(bool on) {
  if (_process == on) return;
  _process = on;
  if (_loop) _loop->tree_changed();
}

// The flag keeps a node from being queued twice. Outside a tree the current loop is used; with no
// loop at all, only the flag is set and enter hands the node over later.
void Node::queue_free() {
  if (_queued) return;
  _queued = true;
  Loop* l = _loop ? _loop : Loop::current_or_null();
  if (l) l->queue_free(this);
}

void Node::enter(Loop* loop) {
  _loop = loop;
  _inside = true;
  ++_in_tree;
  if (_queued) loop->queue_free(this);
  entered_tree();
  // Children may be added or removed by the handlers; walk by weak handles.
  std::vector<Weak<Node>> kids;
  kids.reserve(_children.size());
  for (auto& c : _children) kids.emplace_back(c.get());
  for (auto& k : kids)
    if (Node* c = k.get(); c && c->_parent == this && !c->_inside) c->enter(loop);
}

void Node::notify_ready() {
  std::vector<Weak<Node>> kids;
  kids.reserve(_children.size());
  for (auto& c : _children) kids.emplace_back(c.get());
  for (auto& k : kids)
    if (Node* c = k.get(); c && c->_parent == this) c->notify_ready();
  // _was_ready is never cleared, so a node that leaves and rejoins gets no second ready(), though
  // the walk still reaches new descendants.
  if (!_was_ready && _inside) {
    _was_ready = true;
    ready();
  }
}

void Node::exit() {
  std::vector<Weak<Node>> kids;
  kids.reserve(_children.size());
  for (auto& c : _children) kids.emplace_back(c.get());
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Node* c = it->get(); c && c->_inside) c->exit();
  // The handler runs before _loop is cleared, so it can still use the loop.
  exited_tree();
  _inside = false;
  --_in_tree;
  _loop = nullptr;
}

}  // namespace bx
