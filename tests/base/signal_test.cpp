/*
 * Checks what happens when listeners change a signal while it is emitting: connecting,
 * disconnecting, emitting again, or destroying an owner or the signal itself. The listeners
 * capture local variables by reference, and those record which calls got through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/loop.h"
#include "platform/base/signal.h"

using namespace bx;

TEST(Signal, ListenersRunInOrderAndDisconnectDuringEmission) {
  Signal<int> sig;
  std::vector<std::string> log;
  // Declared ahead of its connection because the first listener, connected earlier, has to refer
  // to it. The second emission disconnects it again, which must do no harm.
  Connection second;
  sig.connect([&](int v) {
    log.push_back("a" + std::to_string(v));
    second.disconnect();  // a later listener removed mid-emission must not run
  });
  second = sig.connect([&](int v) { log.push_back("b" + std::to_string(v)); });
  sig.connect([&](int v) {
    log.push_back("c" + std::to_string(v));
    sig.connect([&](int w) { log.push_back("late" + std::to_string(w)); });  // joins from the next emission
  });
  sig.emit(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
  log.clear();
  sig.emit(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "c2", "late2"}));
}

TEST(Signal, ReentrantEmitAndSelfDisconnect) {
  Signal<int> sig;
  int depth_seen = 0;
  Connection self;
  self = sig.connect([&](int v) {
    depth_seen = std::max(depth_seen, v);
    // The nested calls run 1, 2, 3 before the outermost one disconnects, so the value 3 is seen
    // although the listener ends itself in the same emission.
    if (v < 3) sig.emit(v + 1);
    if (v == 1) self.disconnect();
  });
  sig.emit(1);
  EXPECT_EQ(depth_seen, 3);
  EXPECT_EQ(sig.count(), 0u);
  sig.emit(1);
  EXPECT_EQ(depth_seen, 3);
}

TEST(Signal, OwnerFreedDuringEmissionEndsItsConnections) {
  Loop loop;
  Signal<> sig;
  auto owner = std::make_unique<Node>("owner");
  int owned_calls = 0;
  sig.connect([&] { owner.reset(); });               // frees the owner of the next listener
  sig.connect(owner.get(), [&] { ++owned_calls; });  // must not run once its owner is gone
  sig.emit();
  EXPECT_EQ(owned_calls, 0);
  // The listener without an owner stays connected; the owned one has been removed, not merely
  // skipped.
  EXPECT_EQ(sig.count(), 1u);
}

TEST(Signal, SignalDestroyedByItsOwnListener) {
  auto holder = std::make_unique<Signal<>>();
  int after = 0;
  // Destroys the signal while its emit() is still on the stack, so emit() must not touch the
  // signal afterwards.
  holder->connect([&] { holder.reset(); });
  holder->connect([&] { ++after; });  // the signal is gone: its remaining listeners are ended
  holder->emit();
  EXPECT_EQ(after, 0);
}

TEST(Signal, ScopedConnectionDisconnects) {
  Signal<int> sig;
  int calls = 0;
  {
    ScopedConnection c = sig.connect([&](int) { ++calls; });
    sig.emit(0);
  }
  sig.emit(0);
  EXPECT_EQ(calls, 1);
}
