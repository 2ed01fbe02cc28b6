// The cardovan program in an SDL2 window.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/control/program.h"
#include "game/platform/dos.h"
#include "game/platform/machine.h"
#include "game/platform/sdl/sdl_machine.h"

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

int main(int argc, char** argv) {
  dos::SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  dos::SetTimeOfDay(BiosTicksSinceMidnight());
  std::string error;
  machine = sdl::SdlMachine::Open(error);
  if (!machine) {
    std::fprintf(stderr, "cardovan: %s\n", error.c_str());
    return 2;
  }
  platform::SetMachine(machine.get());
  ProgramStart();
}
