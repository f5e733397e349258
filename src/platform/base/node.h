#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/object.h"

namespace bx {

class Loop;

// A node of the scene tree. A node owns its children; the tree is rooted at the
// loop's root. A node that joins the tree hears entered_tree() (parents first)
// and ready() once (children first); leaving it hears exited_tree() (children first).
class Node : public Object {
 public:
  explicit Node(std::string name = {});
  ~Node() override;

  const std::string& name() const { return _name; }
  void set_name(std::string n) { _name = std::move(n); }

  // Adds a child and returns it, typed.
  template <class T>
  T* add(std::unique_ptr<T> child) {
    T* raw = child.get();
    add_child(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  template <class T, class... A>
  T* make(A&&... args) {
    return add(std::make_unique<T>(std::forward<A>(args)...));
  }
  Node* add_child(std::unique_ptr<Node> child);
  // Takes a child out of this node (it leaves the tree) and hands ownership back.
  std::unique_ptr<Node> remove_child(Node* child);
  void move_child(Node* child, int index);
  void clear_children();  // frees every child now

  Node* parent() const { return _parent; }
  const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
  int child_count() const { return static_cast<int>(_children.size()); }
  Node* child(int i) const { return _children.at(static_cast<size_t>(i)).get(); }
  int index() const;
  Node* find_child(std::string_view name, bool recursive = true) const;
  template <class T>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(find_child(name));
  }
  // "a/b/c" below this node.
  Node* at_path(std::string_view path) const;
  std::string path() const;
  bool is_ancestor_of(const Node* other) const;

  bool inside_tree() const { return _inside; }
  // Nodes alive now, and those of them inside a tree (main thread).
  static std::int64_t count() { return _alive; }
  static std::int64_t count_in_tree() { return _in_tree; }
  Loop* loop() const;

  // Per-frame update, off by default.
  void set_process(bool on);
  bool processing() const { return _process; }

  // Frees the node at the end of the frame.
  void queue_free();
  bool queued_for_free() const { return _queued; }

 protected:
  virtual void entered_tree() {}
  virtual void ready() {}
  virtual void exited_tree() {}
  virtual void process(double /*dt*/) {}
  virtual void child_order_changed() {}

 private:
  friend class Loop;
  void enter(Loop* loop);
  void exit();
  void notify_ready();

  std::string _name;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  Loop* _loop = nullptr;
  bool _inside = false;
  inline static std::int64_t _alive = 0;
  inline static std::int64_t _in_tree = 0;
  bool _was_ready = false;
  bool _process = false;
  bool _queued = false;
};

}  // namespace bx
