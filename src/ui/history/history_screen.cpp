#include "ui/history/history_screen.h"

namespace brelvano {

HistoryScreen::HistoryScreen() : Screen("history_screen") { layout("Historial"); }

}  // namespace brelvano
