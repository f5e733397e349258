#pragma once
#include "support/interface_test.h"
#include "ui/ui.h"

namespace uitest {

// An interface root under the client's theme, 1280 x 720 units, as the shell makes it.
struct UiTest : test::InterfaceTest {
  void SetUp() override {
    InterfaceTest::SetUp();
    root->set_window_size({1280, 720});
    root->set_theme(brelvano::Ui::theme());
  }
};

}  // namespace uitest
