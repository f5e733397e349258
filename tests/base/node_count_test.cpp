#include <gtest/gtest.h>

#include <memory>

#include "platform/base/loop.h"
#include "platform/base/node.h"

using bx::Node;

// The performance overlay's node figures: alive, inside a tree, and all objects.
TEST(NodeCount, FollowsTheTreeAndLifetimes) {
  bx::Loop loop;
  const auto alive = Node::count(), in_tree = Node::count_in_tree(), objects = bx::Object::count();
  auto* a = loop.root().make<Node>("a");
  a->make<Node>("a1");
  auto loose = std::make_unique<Node>("loose");
  loose->make<Node>("loose1");
  EXPECT_EQ(Node::count() - alive, 4);
  EXPECT_EQ(Node::count_in_tree() - in_tree, 2);
  EXPECT_EQ(bx::Object::count() - objects, 4);

  // Taken out, the branch is outside any tree but alive; put back, it is inside again.
  auto taken = loop.root().remove_child(a);
  EXPECT_EQ(Node::count_in_tree() - in_tree, 0);
  loose->add(std::move(taken));
  EXPECT_EQ(Node::count_in_tree() - in_tree, 0);
  loop.root().add(std::move(loose));
  EXPECT_EQ(Node::count_in_tree() - in_tree, 4);

  // Freed inside the tree.
  loop.root().clear_children();
  EXPECT_EQ(Node::count() - alive, 0);
  EXPECT_EQ(Node::count_in_tree() - in_tree, 0);
  EXPECT_EQ(bx::Object::count() - objects, 0);
}
