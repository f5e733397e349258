#pragma once
#include <gtest/gtest.h>

#include "support/stand_in.h"

namespace test {

// A fixture whose suite shares one stand-in server: started before the suite's first
// test, stopped after its last (tests reset it as they need).
class StandInSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new StandIn(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  inline static StandIn* server = nullptr;
};

}  // namespace test
