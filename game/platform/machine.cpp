/*
 * Holds the process-wide machine and a single close flag: SetMachine must come before
 * CurrentMachine, which otherwise aborts, and repeated RequestClose calls before a
 * TakeCloseRequest count as one.
 */
#include "game/platform/machine.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Machine* current = nullptr;
bool closeRequested = false;
}  // namespace

void RequestClose() { closeRequested = true; }

bool TakeCloseRequest() {
  bool requested = closeRequested;
  closeRequested = false;
  return requested;
}

bool CloseRequested() { return closeRequested; }

void SetMachine(Machine* machine) { current = machine; }

Machine& CurrentMachine() {
  if (current == nullptr) {
    std::fputs("cardovan: no machine is set up\n", stderr);
    std::abort();
  }
  return *current;
}

}  // namespace platform
