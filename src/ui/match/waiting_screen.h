#pragma once
#include "ui/shell/screen.h"
#include "ui/shell/shell_records.h"

namespace brelvano {

// Waiting at a table for a rival, over the shared table; leaves through `close` of App.
class WaitingScreen : public Screen {
 public:
  explicit WaitingScreen(TableJoined seat);

  const TableJoined& seat() const { return _seat; }

 private:
  TableJoined _seat;
};

}  // namespace brelvano
