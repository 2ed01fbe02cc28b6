// DOS and BIOS machine services: command line, clock, a limited heap, exit, cursor shape
// and the ports the game writes.
#include "game/platform/dos.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <unordered_map>

#include "game/platform/machine.h"
#include "game/platform/testing.h"

namespace dos {
namespace {

constexpr std::uint16_t kNormalCursor = 0x0607;

std::vector<std::string> args;
std::uint32_t ticks = 0;
std::uint16_t cursor = kNormalCursor;
std::map<std::uint16_t, std::uint8_t> ports;

std::unordered_map<void*, std::uint32_t> blocks;  // every block handed out, with its size
std::size_t bytesInUse = 0;
std::size_t heapLimit = std::numeric_limits<std::size_t>::max();

}  // namespace

void SetCursorShape(std::uint16_t cx) { cursor = cx; }
std::uint16_t CursorShape() { return cursor; }

bool CursorVisible() {
  // Bit 5 of the first line switches the cursor off; so does a first line past the last.
  const unsigned first = cursor >> 8, last = cursor & 0xFF;
  if (first & 0x20) return false;
  return (first & 0x1F) <= (last & 0x1F);
}

void PortWrite(std::uint16_t port, std::uint8_t value) { ports[port] = value; }

std::uint8_t PortValue(std::uint16_t port) {
  auto it = ports.find(port);
  return it == ports.end() ? 0 : it->second;
}

void SetCommandLine(std::vector<std::string> arguments) { args = std::move(arguments); }
std::string FirstArgument() { return args.empty() ? std::string() : args.front(); }

void SetTimeOfDay(std::uint32_t t) { ticks = t; }
std::uint32_t TimeOfDay() { return ticks; }

void* GetMem(std::uint32_t size) {
  if (size > kMaxBlock || size > heapLimit - bytesInUse) return nullptr;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  blocks[block] = size;
  bytesInUse += size;
  return block;
}

void FreeMem(void* block, std::uint32_t) {
  // The size the block was taken with counts, whatever the caller passes; a block this
  // heap never gave out (null included) is left alone.
  auto it = blocks.find(block);
  if (it == blocks.end()) return;
  bytesInUse -= it->second;
  blocks.erase(it);
  std::free(block);
}

void SetHeapLimit(std::size_t bytes) { heapLimit = bytes; }
std::size_t HeapBlocksInUse() { return blocks.size(); }
std::size_t HeapBytesInUse() { return bytesInUse; }

void Halt(int code) {
  platform::CurrentMachine().Exit(code);
  std::abort();  // a backend's Exit never returns
}

void ResetDos() {
  args.clear();
  ticks = 0;
  cursor = kNormalCursor;
  ports.clear();
  for (auto& [block, size] : blocks) std::free(block);
  blocks.clear();
  bytesInUse = 0;
  heapLimit = std::numeric_limits<std::size_t>::max();
}

}  // namespace dos
