#pragma once
#include <cstdint>
#include <functional>

namespace bx {
class Box;
}

namespace brelvano {

// The pager under the wallet's paged lists: "Anterior", "Página %d de %d" and "Siguiente",
// nothing for fewer than two pages. It holds nothing: `go` is the list's, which loads the
// page it is given and rebuilds the pager from the answer.
class WalletPager {
 public:
  WalletPager() = delete;
  static void fill(bx::Box* row, std::int64_t page, std::int64_t pages, std::function<void(std::int64_t)> go);
};

}  // namespace brelvano
