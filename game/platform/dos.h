// DOS and BIOS machine services: command line, clock, heap, exit, cursor shape, ports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// INT 10h function 01h: CX = first scan line << 8 | last scan line.
void SetCursorShape(std::uint16_t cx);
bool CursorVisible();  // false when the first scan line is past the last (0D00h)

void PortWrite(std::uint16_t port, std::uint8_t value);

void SetCommandLine(std::vector<std::string> arguments);  // arguments without the program name
std::string FirstArgument();                              // empty when there is none

void SetTimeOfDay(std::uint32_t ticks);
std::uint32_t TimeOfDay();

constexpr std::uint32_t kMaxBlock = 65535;
void* GetMem(std::uint32_t size);  // nullptr when the heap cannot supply it (or size > kMaxBlock)
void FreeMem(void* block, std::uint32_t size);
void SetHeapLimit(std::size_t bytes);  // the most the heap may hold at one time
std::size_t HeapBlocksInUse();

[[noreturn]] void Halt(int code);

}  // namespace dos
