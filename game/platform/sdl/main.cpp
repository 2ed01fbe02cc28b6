// The cardovan program in an SDL2 window.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/control/program.h"
#include "game/display/table_speech.h"
#include "game/display/table_view.h"
#include "game/display/window_watch.h"
#include "game/icons/window_icon.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/frame_watch.h"
#include "game/platform/machine.h"
#include "game/platform/sdl/desktop_identity.h"
#include "game/platform/sdl/quiet_wayland.h"
#include "game/platform/sdl/screen_reader_flag.h"
#include "game/platform/sdl/sdl_machine.h"
#include "game/platform/sdl/speech_link.h"
#include "game/platform/sdl/terminal_switches.h"

namespace {

// The BIOS tick count since local midnight (18.2 ticks a second), as DOS reports the time.
std::uint32_t BiosTicksSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  long long msToday = (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1000LL +
                      now.tv_nsec / 1000000;
  return static_cast<std::uint32_t>(msToday * 1193182LL / 65536LL / 1000LL);
}

std::unique_ptr<sdl::SdlMachine> machine;

// Speech follows the table in words wherever the game waits; Space, which the table does
// not use, says it all again.
std::unique_ptr<sdl::SpeechLink> speech;
std::unique_ptr<platform::FrameWatchingMachine> watchedMachine;
TableSpeech tableSpeech;
OpenWindow openWindow = OpenWindow::None;
int openWindowPage = 0;
constexpr std::uint8_t kRepeatKey = ' ';

void Speak(const SpeechUpdate& update) {
  if (update.interrupt) speech->Cancel();
  for (const std::string& text : update.say) speech->Say(text);
}

void StartSpeech() {
  std::string error;
  speech = sdl::SpeechLink::Open(error);
  if (!speech) {
    std::fprintf(stderr, "cardovan: no speech (%s); the game goes on without it\n", error.c_str());
    return;
  }
  speech->Say("Speech on. Space says the whole table again. " + TableKeysText());
  SetWindowListener([](OpenWindow window, int page) {
    openWindow = window;
    openWindowPage = page;
  });
  crt::SetKeyTap([](std::uint8_t code, bool extended) {
    if (extended || code != kRepeatKey) return false;
    Speak(tableSpeech.Whole(ReadTableView(openWindow, openWindowPage)));
    return true;
  });
  watchedMachine = std::make_unique<platform::FrameWatchingMachine>(
      *machine, [] { Speak(tableSpeech.Follow(ReadTableView(openWindow, openWindowPage))); });
  platform::SetMachine(watchedMachine.get());
}

}  // namespace

int main(int argc, char** argv) try {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  bool speak = sdl::TakeSpeakSwitch(arguments);
  if (std::string answer = sdl::TerminalAnswer(arguments, CARDOVAN_VERSION); !answer.empty()) {
    std::fputs(answer.c_str(), stdout);
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    std::fputs("cardovan: cannot write to standard output\n", stderr);
    return 1;
  }
  dos::SetCommandLine(arguments);
  dos::SetTimeOfDay(BiosTicksSinceMidnight());
  sdl::NameWindowClass();
  std::string error;
  // Looking for a display may find none; the game then says so itself.
  sdl::QuietWaylandMessages(true);
  machine = sdl::SdlMachine::Open({icons::kWindowIcon, icons::kWindowIconWords}, error);
  sdl::QuietWaylandMessages(false);
  if (!machine) {
    std::fprintf(stderr, "cardovan: %s\n", error.c_str());
    return 2;
  }
  platform::SetMachine(machine.get());
  if (speak || sdl::ScreenReaderEnabled()) StartSpeech();
  ProgramStart();
} catch (const std::bad_alloc&) {
  // Outside the game's own heap (whose shortage the game shows itself): SDL's window, the
  // machine around it. One line rather than an abort.
  std::fputs("cardovan: not enough memory\n", stderr);
  return 2;
}
