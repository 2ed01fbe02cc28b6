// Whether the desktop's screen reader is on, as the desktop's accessibility bus tells its
// programs (the org.a11y.Status property ScreenReaderEnabled on the session bus).
#pragma once

namespace sdl {

// False when there is no session bus, no accessibility bus on it, or it does not answer
// within half a second: then only the --speak switch turns speech on.
bool ScreenReaderEnabled();

}  // namespace sdl
