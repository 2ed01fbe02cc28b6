#include "game/platform/sdl/free_descriptors.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace sdl {
namespace {

// An X11 window takes three (the display's socket, SDL's and the display watch's), another
// video system or a sound server a few more: a window that failed to open with fewer free
// than this failed for want of them.
constexpr int kDescriptorsWanted = 8;

}  // namespace

std::string DescriptorShortage() {
  // Counted by opening them: the limit alone says nothing of those already open.
  std::vector<int> opened;
  bool exhausted = false;
  while (static_cast<int>(opened.size()) < kDescriptorsWanted) {
    int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      exhausted = errno == EMFILE || errno == ENFILE;
      break;
    }
    opened.push_back(fd);
  }
  int room = static_cast<int>(opened.size());
  for (int fd : opened) close(fd);
  if (!exhausted) return {};
  std::string line =
      "cannot open the window: too few file descriptors (" + std::to_string(room) + " free";
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    line += " of a limit of " + std::to_string(limit.rlim_cur);
  }
  return line + ")";
}

}  // namespace sdl
