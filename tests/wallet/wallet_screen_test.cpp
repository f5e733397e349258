#include "ui/wallet/wallet_screen.h"

#include <gtest/gtest.h>

#include "ui/widgets/tabs.h"
#include "wallet_fixture.h"

using brelvano::WalletScreen;
using wallettest::PICTURES;
using wallettest::WalletTest;

TEST_F(WalletTest, EveryTabOfTheWalletShowsItsList) {
  auto h = signed_in("wallet_tabs");
  real_money(*h, true);
  auto* w = open<WalletScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  h->shot("wallet_coins", PICTURES);
  for (int i = 1; i < 6; ++i) {
    w->tabs()->select(i);
    ASSERT_TRUE(loaded(*h));
    h->wait(0.3);
    h->shot("wallet_tab_" + std::to_string(i), PICTURES);
  }
}
