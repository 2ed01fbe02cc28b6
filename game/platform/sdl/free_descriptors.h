// Whether the process has room for the descriptors a window needs (the display's socket, the
// sound device's files, the libraries SDL loads): a failure to open the display is then told
// as what it is.
#pragma once

#include <string>

namespace sdl {

// Empty when the process may open a fair number of further descriptors; otherwise a line
// that says the window could not open for want of them, how few there are and the limit.
std::string DescriptorShortage();

}  // namespace sdl
