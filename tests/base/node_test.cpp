/*
 * Checks when nodes are told of entering, being ready, processing and leaving, and that freeing a
 * node during a frame is handled. Probe nodes write each notice to one shared log, and the tests
 * compare that log with the expected order after adding, removing or stepping the loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/loop.h"
#include "platform/base/node.h"

using namespace bx;

namespace {
// Shared by all probes and not reset between tests, so a test that reads it must clear it first,
// and again after any setup that logs notices.
std::vector<std::string> g_log;

struct Probe : Node {
  explicit Probe(std::string n) : Node(std::move(n)) {}
  void entered_tree() override { g_log.push_back("enter " + name()); }
  void ready() override { g_log.push_back("ready " + name()); }
  void exited_tree() override { g_log.push_back("exit " + name()); }
  void process(double) override {
    g_log.push_back("process " + name());
    // Runs after the log entry, so whatever the callback sets off is logged behind "process".
    if (on_process) on_process();
  }
  std::function<void()> on_process;
};
}  // namespace

TEST(Node, TreeNoticesInOrder) {
  g_log.clear();
  Loop loop;
  auto a = std::make_unique<Probe>("a");
  // The whole branch is built before it joins the tree, so nothing is logged until add(). Entering
  // then runs from parent to child, and ready from child to parent.
  a->make<Probe>("b")->make<Probe>("c");
  Node* raw = loop.root().add(std::move(a));
  EXPECT_EQ(g_log, (std::vector<std::string>{"enter a", "enter b", "enter c", "ready c", "ready b", "ready a"}));
  g_log.clear();
  auto back = loop.root().remove_child(raw);
  EXPECT_EQ(g_log, (std::vector<std::string>{"exit c", "exit b", "exit a"}));
  EXPECT_FALSE(back->inside_tree());
  g_log.clear();
  loop.root().add(std::move(back));
  EXPECT_EQ(g_log, (std::vector<std::string>{"enter a", "enter b", "enter c"}));  // ready only once
}

TEST(Node, QueueFreeAtEndOfFrameAndWeakHandles) {
  g_log.clear();
  Loop loop;
  Probe* a = loop.root().make<Probe>("a");
  Probe* b = loop.root().make<Probe>("b");
  a->set_process(true);
  b->set_process(true);
  // The raw pointer b dangles once the node is freed; the weak handle can still be asked.
  Weak<Probe> wb = b;
  a->on_process = [&] { b->queue_free(); };
  g_log.clear();
  loop.step(0.016);
  // b was queued during the frame: it no longer processes, and is gone once the frame ends.
  EXPECT_EQ(g_log, (std::vector<std::string>{"process a", "exit b"}));
  EXPECT_FALSE(wb.alive());
  EXPECT_EQ(loop.root().child_count(), 1);
}

TEST(Node, ProcessSwitchedOnAndOffAndFreedMidWalk) {
  g_log.clear();
  Loop loop;
  Probe* a = loop.root().make<Probe>("a");
  Probe* b = loop.root().make<Probe>("b");
  a->set_process(true);
  b->set_process(true);
  // remove_child hands back ownership, and dropping the result destroys b on the spot.
  a->on_process = [&] { loop.root().remove_child(b); };  // freed outright mid-walk: never touched again
  g_log.clear();
  loop.step(0.016);
  EXPECT_EQ(g_log, (std::vector<std::string>{"process a", "exit b"}));
  // The callback still holds the pointer to the freed b, so a must stop processing before the next
  // step.
  a->set_process(false);
  g_log.clear();
  loop.step(0.016);
  EXPECT_TRUE(g_log.empty());
}

TEST(Node, PathsAndLookup) {
  Loop loop;
  Node* ui = loop.root().make<Node>("ui");
  Node* screens = ui->make<Node>("screens");
  screens->make<Node>("home");
  // at_path starts below the node it is called on, whereas path() includes the root's own name.
  // find_child looks deeper than direct children.
  EXPECT_EQ(loop.root().at_path("ui/screens/home")->name(), "home");
  EXPECT_EQ(loop.root().find_child("home")->path(), "root/ui/screens/home");
  EXPECT_TRUE(ui->is_ancestor_of(screens->child(0)));
  EXPECT_EQ(loop.root().at_path("ui/missing"), nullptr);
}
