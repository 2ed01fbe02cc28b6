// The cardovan program in an SDL2 window.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/control/program.h"
#include "game/icons/window_icon.h"
#include "game/platform/dos.h"
#include "game/platform/machine.h"
#include "game/platform/sdl/desktop_identity.h"
#include "game/platform/sdl/quiet_wayland.h"
#include "game/platform/sdl/sdl_machine.h"
#include "game/platform/sdl/terminal_switches.h"

namespace {

// The BIOS tick count since local midnight (18.2 ticks a second), as DOS reports the time.
std::uint32_t BiosTicksSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  long long msToday = (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1000LL +
                      now.tv_nsec / 1000000;
  return static_cast<std::uint32_t>(msToday * 1193182LL / 65536LL / 1000LL);
}

std::unique_ptr<sdl::SdlMachine> machine;

}  // namespace

int main(int argc, char** argv) try {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (std::string answer = sdl::TerminalAnswer(arguments, CARDOVAN_VERSION); !answer.empty()) {
    std::fputs(answer.c_str(), stdout);
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    std::fputs("cardovan: cannot write to standard output\n", stderr);
    return 1;
  }
  dos::SetCommandLine(arguments);
  dos::SetTimeOfDay(BiosTicksSinceMidnight());
  sdl::NameWindowClass();
  std::string error;
  // Looking for a display may find none; the game then says so itself.
  sdl::QuietWaylandMessages(true);
  machine = sdl::SdlMachine::Open({icons::kWindowIcon, icons::kWindowIconWords}, error);
  sdl::QuietWaylandMessages(false);
  if (!machine) {
    std::fprintf(stderr, "cardovan: %s\n", error.c_str());
    return 2;
  }
  platform::SetMachine(machine.get());
  ProgramStart();
} catch (const std::bad_alloc&) {
  // Outside the game's own heap (whose shortage the game shows itself): SDL's window, the
  // machine around it. One line rather than an abort.
  std::fputs("cardovan: not enough memory\n", stderr);
  return 2;
}
