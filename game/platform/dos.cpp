// Placeholder: replaced by the real DOS services.
#include "game/platform/dos.h"

#include <cstdlib>

#include "game/platform/machine.h"

namespace dos {
namespace {
std::vector<std::string> args;
std::uint32_t ticks = 0;
std::uint16_t cursor = 0x0607;
}  // namespace
void SetCursorShape(std::uint16_t cx) { cursor = cx; }
std::uint16_t CursorShape() { return cursor; }
bool CursorVisible() { return (cursor >> 8) <= (cursor & 0xFF); }
void PortWrite(std::uint16_t, std::uint8_t) {}
std::uint8_t PortValue(std::uint16_t) { return 0; }
void SetCommandLine(std::vector<std::string> arguments) { args = std::move(arguments); }
std::string FirstArgument() { return args.empty() ? std::string() : args.front(); }
void SetTimeOfDay(std::uint32_t t) { ticks = t; }
std::uint32_t TimeOfDay() { return ticks; }
void* GetMem(std::uint32_t size) { return size > kMaxBlock ? nullptr : std::malloc(size ? size : 1); }
void FreeMem(void* block, std::uint32_t) { std::free(block); }
void SetHeapLimit(std::size_t) {}
std::size_t HeapBlocksInUse() { return 0; }
std::size_t HeapBytesInUse() { return 0; }
void Halt(int code) {
  platform::CurrentMachine().Exit(code);
  std::abort();  // a backend's Exit never returns
}
void ResetDos() {}
}  // namespace dos
