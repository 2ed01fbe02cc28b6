// Placeholder: replaced by the real mouse driver.
#include "game/platform/mouse_driver.h"

namespace mousedrv {
ResetResult Reset() { return {0, 0}; }
void ShowPointer() {}
void HidePointer() {}
void SetEventHandler(std::uint16_t, EventHandler) {}
void DeliverEvent(std::uint16_t, std::uint16_t, int, int) {}
bool PointerVisible() { return false; }
int DriverCalls() { return 0; }
bool HandlerInstalled() { return false; }
std::uint16_t EventMask() { return 0; }
void ResetMouseDriver() {}
}  // namespace mousedrv
