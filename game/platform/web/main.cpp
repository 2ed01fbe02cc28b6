// The cardovan program on a web page. The page passes the arguments from its query string
// (index.html?/CHEAT).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/control/program.h"
#include "game/platform/dos.h"
#include "game/platform/machine.h"
#include "game/platform/web/browser_page.h"
#include "game/platform/web/table_view.h"
#include "game/platform/web/web_machine.h"

namespace {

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
  // The screen readers' view follows every frame the canvas shows.
  web::SetFrameShownListener([] { web::ShowTableText(web::TableViewLines()); });
  ProgramStart();
}
