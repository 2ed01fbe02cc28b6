// The INT 33h mouse driver as the game sees it: reset, the driver's own show/hide counter,
// and one event handler called for the events in its mask.
#include "game/platform/mouse_driver.h"

#include "game/platform/machine.h"
#include "game/platform/testing.h"

namespace mousedrv {
namespace {

constexpr int kHidden = -1;  // the counter after a reset; the pointer shows at 0
constexpr int kLowestCounter = -32768;

struct Driver {
  bool present = false;  // a reset found the driver
  int counter = kHidden;
  EventHandler handler = nullptr;
  std::uint16_t mask = 0;
  int calls = 0;
};
Driver driver;

void SetCounter(int counter) {
  const bool wasVisible = driver.counter == 0;
  driver.counter = counter;
  const bool visible = driver.counter == 0;
  if (wasVisible != visible) platform::CurrentMachine().PointerVisibilityChanged(visible);
}

}  // namespace

ResetResult Reset() {
  if (driver.present) SetCounter(kHidden);
  driver.present = platform::CurrentMachine().MousePresent();
  driver.counter = kHidden;
  driver.handler = nullptr;
  driver.mask = 0;
  if (!driver.present) return {0, 0};
  return {static_cast<std::int16_t>(-1), 2};  // AX = FFFFh: installed, two buttons
}

void ShowPointer() {
  if (!driver.present) return;
  ++driver.calls;
  if (driver.counter < 0) SetCounter(driver.counter + 1);
}

void HidePointer() {
  if (!driver.present) return;
  ++driver.calls;
  if (driver.counter > kLowestCounter) SetCounter(driver.counter - 1);
}

void SetEventHandler(std::uint16_t mask, EventHandler handler) {
  if (!driver.present) return;
  driver.handler = handler;
  driver.mask = handler == nullptr ? 0 : mask;
}

void DeliverEvent(std::uint16_t conditionBits, std::uint16_t buttons, int x, int y) {
  if (!driver.present || driver.handler == nullptr) return;
  const std::uint16_t bits = conditionBits & driver.mask;
  if (bits == 0) return;
  driver.handler(static_cast<std::int16_t>(bits), static_cast<std::int16_t>(buttons),
                 static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

bool PointerVisible() { return driver.present && driver.counter == 0; }
int DriverCalls() { return driver.calls; }
bool HandlerInstalled() { return driver.handler != nullptr; }
std::uint16_t EventMask() { return driver.mask; }

void ResetMouseDriver() { driver = Driver{}; }

}  // namespace mousedrv
