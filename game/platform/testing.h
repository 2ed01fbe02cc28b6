// Hooks for the tests and the scripted runs: put a service back as at load between runs,
// make a registration fail, and look at what only a test needs to see. The backends never
// call them; the game only in ResetToLoad (game/control/fresh_load.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bgi {

// Registering the image with this name fails (empty: none fails).
void SetFailingRegistration(std::string name);
// Puts the graphics back as at load: screen cleared, graphics off, no failing registration.
void ResetGraphics();

}  // namespace bgi

namespace crt {

int CurrentTextAttr();
std::uint64_t TextScreenVersion();  // changes whenever the text screen may have changed
void ResetConsole();                // as at load

}  // namespace crt

namespace dos {

std::uint16_t CursorShape();  // as INT 10h function 01h last set it
std::uint8_t PortValue(std::uint16_t port);
std::size_t HeapBytesInUse();
void ResetDos();  // as at load

}  // namespace dos

namespace mousedrv {

int DriverCalls();  // show and hide requests that reached the driver
bool HandlerInstalled();
std::uint16_t EventMask();
void ResetMouseDriver();  // as at load

}  // namespace mousedrv
