#include "game/platform/sdl/quiet_alsa.h"

#include <dlfcn.h>

namespace sdl {
namespace {

// snd_lib_error_handler_t: file, line, function, error number, printf format and arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void Discard(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  // SDL loads the same library when it tries ALSA: the handler set here is the one it gets.
  // The library stays loaded for the rest of the run, so the handler stays in force.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&Discard);
}

}  // namespace sdl
