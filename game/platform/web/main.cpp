// The cardovan program on a web page. The page passes the arguments from its query string
// (index.html?/CHEAT).
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/control/program.h"
#include "game/display/line_changes.h"
#include "game/display/table_view.h"
#include "game/display/window_watch.h"
#include "game/platform/dos.h"
#include "game/platform/machine.h"
#include "game/platform/web/browser_page.h"
#include "game/platform/web/web_machine.h"

namespace {

// The pop-up window the game last told of, for the screen readers' view.
OpenWindow openWindow = OpenWindow::None;
int openWindowPage = 0;
std::vector<std::string> shownLines;

void ShowTableText() {
  std::vector<std::string> lines = TableViewLines(openWindow, openWindowPage);
  LineChanges changes = ChangesBetween(shownLines, lines);
  for (int index : changes.removed) web::RemoveTableLine(index);
  for (const auto& [index, text] : changes.inserted) web::InsertTableLine(index, text);
  shownLines = std::move(lines);
}

// The BIOS tick count since local midnight (18.2 ticks a second), as DOS reports the time.
std::uint32_t BiosTicksSinceMidnight() {
  auto msToday = static_cast<long long>(std::floor(web::LocalMsSinceMidnight()));
  return static_cast<std::uint32_t>(msToday * 1193182LL / 65536LL / 1000LL);
}

}  // namespace

int main(int argc, char** argv) {
  dos::SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  dos::SetTimeOfDay(BiosTicksSinceMidnight());
  static web::WebMachine machine;
  platform::SetMachine(&machine);
  // The screen readers' view follows every frame the canvas shows; the game tells which
  // pop-up window is drawn before it waits, so the frames of the window carry its text.
  SetWindowListener([](OpenWindow window, int page) {
    openWindow = window;
    openWindowPage = page;
  });
  web::DescribeKeys(TableKeysText());
  web::SetFrameShownListener(ShowTableText);
  ProgramStart();
}
