// Placeholder: runs the game on the headless machine.
#include <cstdio>

#include "game/control/program.h"
#include "game/platform/headless/headless_machine.h"

int main() {
  headless::HeadlessMachine machine;
  platform::SetMachine(&machine);
  try {
    ProgramStart();
  } catch (const headless::ProgramExit& e) {
    std::printf("exit %d\n", e.code);
  }
  return 0;
}
