#include "game/platform/sdl/quiet_wayland.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace sdl {
namespace {

// wl_log_func_t: a printf format and its arguments.
using WaylandLogHandler = void (*)(const char*, va_list);
using SetWaylandLogHandler = void (*)(WaylandLogHandler);

std::atomic<bool> quietNow{false};

void Log(const char* format, va_list arguments) {
  if (quietNow.load()) return;
  std::vfprintf(stderr, format, arguments);
}

}  // namespace

void QuietWaylandMessages(bool quiet) {
  quietNow.store(quiet);
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The same copy SDL uses (it links it); without the library there is nothing to quiet.
  void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
  if (wayland == nullptr) return;
  auto set = reinterpret_cast<SetWaylandLogHandler>(dlsym(wayland, "wl_log_set_handler_client"));
  if (set != nullptr) set(&Log);
}

}  // namespace sdl
