#pragma once
#include "support/interface_test.h"

namespace guitest {

// The stock controls under the built-in theme.
using Gui = test::InterfaceTest;

}  // namespace guitest
