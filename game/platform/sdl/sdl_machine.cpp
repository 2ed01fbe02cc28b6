#include "game/platform/sdl/sdl_machine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "game/platform/sdl/frame_painter.h"
#include "game/platform/sdl/free_descriptors.h"
#include "game/platform/sdl/key_translation.h"
#include "game/platform/sdl/no_display_message.h"
#include "game/platform/sdl/text_screen_echo.h"
#include "game/platform/sdl/x11_session.h"

namespace sdl {
namespace {

// The longest the display goes unread in a timed wait while its socket stays quiet.
constexpr unsigned kPumpIntervalMs = 50;
// The longest a changed frame waits for a wait long enough to draw it in.
constexpr std::uint64_t kLongestDeferMs = 100;
static_assert(platform::EventSource::kForever == DisplayWatch::kForever);
// How long start-up waits for a window manager to say how large its frame is.
constexpr std::uint64_t kFrameExtentsWaitMs = 300;

// The wall clock in microseconds since the epoch, as the frame log writes it.
long long WallUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Why SDL could not make what was asked: it names the complaint of the last driver it
// tried, which, when memory ran short, is seldom the reason.
std::string WhyNot(const char* what) {
  constexpr std::size_t kProbeBytes = std::size_t{4} << 20;  // a few frames' worth
  void* probe = std::malloc(kProbeBytes);
  std::string reason = probe == nullptr ? "not enough memory" : SDL_GetError();
  std::free(probe);
  return std::string(what) + ": " + reason;
}

}  // namespace

std::unique_ptr<SdlMachine> SdlMachine::Open(const WindowIcon& icon, std::string& error) {
  std::unique_ptr<SdlMachine> machine(new SdlMachine());
  if (machine->Create(icon, error)) return machine;
  // Closed first: what it held is free again, and what is still short is the cause.
  machine.reset();
  if (std::string shortage = DescriptorShortage(); !shortage.empty()) error = shortage;
  return nullptr;
}

SdlMachine::~SdlMachine() { Shutdown(); }

bool SdlMachine::Create(const WindowIcon& icon, std::string& error) {
  // Ctrl+C in the terminal should stop the program, not ask the game to quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A card game left at the table lets the screen saver come; holding it off would also
  // wake the game twice a minute.
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
  // One 640 x 480 picture scaled by a whole factor a few times a second needs no GPU, and
  // drawing it in software saves loading an OpenGL driver at start-up (most of the start-up
  // time). The environment may still choose otherwise (SDL_RENDER_DRIVER and friends).
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")) + " (" +
            SDL_GetError() + ")";
    return false;
  }
  // Without a display SDL falls back on a window nobody sees; only take it when asked for.
  std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (wanted == nullptr || driver != wanted)) {
    error = NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    return false;
  }
  startCounter_ = SDL_GetPerformanceCounter();
  counterHz_ = SDL_GetPerformanceFrequency();

  int scale = 1;
  SDL_Rect usable{0, 0, bgi::kScreenWidth, bgi::kScreenHeight};
  bool usableKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (usableKnown) scale = platform::LargestWholeScale(usable.w, usable.h);
  window_ =
      SDL_CreateWindow("Cardovan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       bgi::kScreenWidth * scale, bgi::kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    error = WhyNot("cannot open a window");
    return false;
  }
  display_.Attach(window_);
  EndGameWhenDisplayGoes(window_);
  SetWindowIcon(window_, icon);
  windowManager_ = WindowManagerRunning(window_);
  // The frame is never shown at less than 1x, where text would lose its strokes.
  SDL_SetWindowMinimumSize(window_, bgi::kScreenWidth, bgi::kScreenHeight);
  if (usableKnown && windowManager_) FitWindowToDesktop(usable, scale);
  // The frame goes straight into the window's own pixels, and only what changed is pushed
  // to the display: a renderer would draw and push the whole window for every change.
  if (SDL_GetWindowSurface(window_) == nullptr) {
    error = WhyNot("cannot draw in the window");
    return false;
  }
  // The mouse driver's pointer starts hidden, and so does the system pointer.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  // The game never follows the pointer's movement: no wake-ups for it.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);

  if (const char* path = std::getenv("CARDOVAN_FRAME_LOG"); path != nullptr && *path != '\0') {
    frameLog_ = std::fopen(path, "a");
  }
  return true;
}

void SdlMachine::FitWindowToDesktop(const SDL_Rect& usable, int scale) {
  // The window manager's frame (title bar, borders) is known only once it has framed the
  // window. Plenty of room left over means the scale stands, whatever the frame.
  constexpr int kRoomForAnyFrame = 64;
  if (scale <= 1 || (usable.w - bgi::kScreenWidth * scale >= kRoomForAnyFrame &&
                     usable.h - bgi::kScreenHeight * scale >= kRoomForAnyFrame)) {
    return;
  }
  fitUsable_ = usable;
  fitScale_ = scale;
  fitPending_ = true;
  std::uint64_t until = NowMs() + kFrameExtentsWaitMs;
  while (true) {
    SDL_PumpEvents();
    if (FitToFrame()) return;
    // A frame without borders, or a busy window manager: the window events that its
    // framing brings later fit the window then.
    if (NowMs() >= until) return;
    if (display_.Available()) {
      display_.WaitReadable(2000);
    } else {
      SDL_Delay(2);
    }
  }
}

bool SdlMachine::FitToFrame() {
  if (!fitPending_) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The player (or fullscreen) sized it since: that size stands.
  if (w != bgi::kScreenWidth * fitScale_ || h != bgi::kScreenHeight * fitScale_) {
    fitPending_ = false;
    return true;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0) {
    return false;
  }
  fitPending_ = false;
  const SDL_Rect& usable = fitUsable_;
  int fitting = platform::LargestWholeScale(usable.w - left - right, usable.h - top - bottom);
  if (fitting >= fitScale_) return true;
  w = bgi::kScreenWidth * fitting;
  h = bgi::kScreenHeight * fitting;
  SDL_SetWindowSize(window_, w, h);
  // Centred in the usable area, frame and all; SDL places the inside of the frame.
  SDL_SetWindowPosition(window_, usable.x + (usable.w - w - left - right) / 2 + left,
                        usable.y + (usable.h - h - top - bottom) / 2 + top);
  pumpDue_ = true;
  WindowStale();
  return true;
}

void SdlMachine::Shutdown() {
  speaker_.Close();
  if (frameLog_ != nullptr) std::fclose(frameLog_);
  frameLog_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

std::uint64_t SdlMachine::NowUs() {
  std::uint64_t ticks = SDL_GetPerformanceCounter() - startCounter_;
  return ticks / counterHz_ * 1000000 + ticks % counterHz_ * 1000000 / counterHz_;
}

void SdlMachine::WaitForEventsUntil(std::uint64_t deadlineUs) {
  if (deadlineUs == kForever) {
    PresentIfDue();
    std::uint64_t waitUs = kForever;
    if (FrameWanted()) {
      waitUs = std::max(pacer_.MsUntilAllowed(NowMs()), 1u) * 1000ull;
    } else {
      LogIdle();
    }
    WaitForEvents(waitUs);
    PresentIfDue();
    return;
  }
  std::uint64_t deadlineMs = (deadlineUs + 999) / 1000;
  if (NowUs() >= deadlineUs) {
    ReadDisplayEvents();
    PresentIfDue(deadlineMs);
    return;
  }
  PresentIfDue(deadlineMs);
  std::uint64_t now = NowUs();
  if (now >= deadlineUs) return;
  std::uint64_t waitUs = deadlineUs - now;
  // Wake up for a frame held back by the frame-rate cap, if it can still be shown in time.
  if (FrameWanted() && waitUs > presentCostMs_ * 1000) {
    waitUs = std::min<std::uint64_t>(waitUs, pacer_.MsUntilAllowed(NowMs()) * 1000ull);
  }
  WaitForEvents(std::max<std::uint64_t>(waitUs, 100));
  PresentIfDue(deadlineMs);
}

void SdlMachine::PumpEvents() {
  // The wait just before watched the display all along: unless an event ended it early,
  // there is nothing new to read.
  if (lastWaitTimedOut_) {
    HandleQueuedEvents();
  } else {
    ReadDisplayEvents();
  }
  PresentIfDue();
}

void SdlMachine::SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) {
  speaker_.Change(stepUs, hz);
}

void SdlMachine::PointerVisibilityChanged(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  pumpDue_ = true;
}

void SdlMachine::Exit(int code) {
  Shutdown();
  EchoTextScreenToTerminal();
  std::exit(code);
}

bool SdlMachine::HandleQueuedEvents() {
  bool input = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    input = HandleEvent(event) || input;
  }
  return input;
}

bool SdlMachine::ReadDisplayEvents() {
  SDL_PumpEvents();
  lastPumpMs_ = NowMs();
  pumpDue_ = false;
  return HandleQueuedEvents();
}

bool SdlMachine::WaitForEvents(std::uint64_t us) {
  if (!display_.Available()) {
    SDL_Event event;
    int ms = us == kForever ? -1 : static_cast<int>((us + 999) / 1000);
    lastWaitTimedOut_ = SDL_WaitEventTimeout(&event, ms) == 0;
    if (lastWaitTimedOut_) return false;
    bool input = HandleEvent(event);
    return HandleQueuedEvents() || input;
  }
  // Read the display now and then even when its socket is quiet: a reply to one of SDL's
  // own requests may have brought events in with it.
  if (pumpDue_ || (us != kForever && NowMs() - lastPumpMs_ >= kPumpIntervalMs)) {
    std::uint64_t seen = eventsSeen_;
    bool input = ReadDisplayEvents();
    if (eventsSeen_ != seen) {
      lastWaitTimedOut_ = false;
      return input;
    }
  }
  lastWaitTimedOut_ = !display_.WaitReadable(us);
  if (lastWaitTimedOut_) return false;
  return ReadDisplayEvents();
}

bool SdlMachine::HandleEvent(const SDL_Event& event) {
  ++eventsSeen_;
  bool input = HandleInputOrWindowEvent(event);
  if (input) {
    InputArrived();
    // Most commands start with a click: have the sound device ready for it.
    speaker_.Prepare();
  }
  return input;
}

bool SdlMachine::HandleInputOrWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      platform::RequestClose();
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        platform::RequestClose();
        return true;
      }
      WindowStale();  // exposed, resized, restored: draw it again
      FitToFrame();   // framed by a window manager that took its time
      return false;
    case SDL_KEYDOWN: {
      KeyAction action = TranslateKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      switch (action.kind) {
        case KeyAction::kByte:
          crt::PushKey(action.code);
          return true;
        case KeyAction::kExtended:
          crt::PushExtendedKey(action.code);
          return true;
        case KeyAction::kToggleFullscreen:
          ToggleFullscreen();
          return false;
        case KeyAction::kNone:
          return false;
      }
      return false;
    }
    case SDL_TEXTINPUT: {
      std::string bytes = TranslateText(event.text.text);
      for (char c : bytes) crt::PushKey(static_cast<std::uint8_t>(c));
      return !bytes.empty();
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool leftPress = event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT;
      bool rightRelease =
          event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_RIGHT;
      if (!leftPress && !rightRelease) return false;
      Uint32 held = SDL_GetMouseState(nullptr, nullptr);
      std::uint16_t buttons =
          ((held & SDL_BUTTON_LMASK) != 0 ? 1 : 0) | ((held & SDL_BUTTON_RMASK) != 0 ? 2 : 0);
      if (leftPress) buttons |= 1;
      if (rightRelease) buttons &= ~2u;
      platform::ScreenPoint at = MouseToScreen(event.button.x, event.button.y);
      mousedrv::DeliverEvent(leftPress ? mousedrv::kLeftPressed : mousedrv::kRightReleased, buttons,
                             at.x, at.y);
      return true;
    }
    default:
      return false;
  }
}

platform::ScreenPoint SdlMachine::MouseToScreen(int windowX, int windowY) {
  // Window coordinates and output pixels differ on high-density displays.
  int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetWindowSizeInPixels(window_, &outputW, &outputH);
  int x = windowW > 0 ? windowX * outputW / windowW : windowX;
  int y = windowH > 0 ? windowY * outputH / windowH : windowY;
  return platform::OutputToScreen(platform::FitFrame(outputW, outputH), x, y);
}

void SdlMachine::ToggleFullscreen() {
  if (windowManager_) {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (!coveringDisplay_) {
    // Without a window manager nobody takes a fullscreen request: the window covers the
    // display itself, and goes back where it was.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
    SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
    SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_RaiseWindow(window_);
    coveringDisplay_ = true;
  } else {
    SDL_SetWindowSize(window_, windowedRect_.w, windowedRect_.h);
    SDL_SetWindowPosition(window_, windowedRect_.x, windowedRect_.y);
    coveringDisplay_ = false;
  }
  WindowStale();
  pumpDue_ = true;
}

bool SdlMachine::FrameWanted() const { return pacer_.FrameWanted(); }

void SdlMachine::WindowStale() {
  pacer_.WindowStale();
  wholeFrame_ = true;
}

void SdlMachine::PresentIfDue(std::uint64_t deadlineMs) {
  std::uint64_t now = NowMs();
  std::uint64_t left = deadlineMs == 0    ? ~std::uint64_t{0}
                       : deadlineMs > now ? deadlineMs - now
                                          : 0;
  if (FrameWanted() && pacer_.MsUntilAllowed(now) == 0) {
    // A frame that would not be done before a short wait ends (the 10 ms steps of a click
    // on a big screen) waits for a longer one, so the wait keeps its length; but not for long.
    if (deferredSinceMs_ == 0) deferredSinceMs_ = now + 1;
    if (left > presentCostMs_ || now + 1 - deferredSinceMs_ >= kLongestDeferMs) Present();
  }
  // The sound device opens on a thread of its own, but loading its libraries still takes
  // time from start-up: not before the player sees the window. Nothing sounds before then.
  if (pacer_.PresentedOnce() && !speakerStarted_) {
    speakerStarted_ = true;
    speaker_.Start([this] { return NowUs(); });
  }
}

void SdlMachine::Present() {
  std::uint64_t started = NowMs();
  std::uint64_t version = bgi::FrameVersion();
  bgi::FrameRect changed = bgi::TakeChangedRect();
  // Resized, exposed, fullscreen: SDL hands a new surface, which holds nothing yet.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != shownSurface_) wholeFrame_ = true;
  shownSurface_ = surface;
  platform::ViewRect pushed{0, 0, 0, 0};
  if (surface != nullptr && (wholeFrame_ || !changed.Empty())) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    WindowPixels out{static_cast<std::uint8_t*>(surface->pixels),
                     surface->pitch,
                     surface->w,
                     surface->h,
                     surface->format->BytesPerPixel,
                     {}};
    for (int i = 0; i < 16; ++i) {
      std::uint32_t rgb = bgi::kPalette[i];
      out.colours[i] =
          SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    platform::ViewRect view = platform::FitFrame(surface->w, surface->h);
    if (wholeFrame_) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      changed = {0, 0, bgi::kScreenWidth, bgi::kScreenHeight};
    }
    pushed = PaintFrameRect(bgi::FrameBuffer(), changed, view, out);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (wholeFrame_) {
      SDL_UpdateWindowSurface(window_);
    } else if (pushed.w > 0) {
      SDL_Rect rect{pushed.x, pushed.y, pushed.w, pushed.h};
      SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
    wholeFrame_ = false;
  } else if (surface == nullptr) {
    wholeFrame_ = true;  // nothing reached the window: all of it goes with the next frame
  }
  pumpDue_ = true;
  std::uint64_t presentedMs = NowMs();
  pacer_.Presented(version, presentedMs);
  presentCostMs_ = presentedMs - started + 1;
  deferredSinceMs_ = 0;
  if (frameLog_ != nullptr) {
    std::fprintf(frameLog_, "present %lld %llu %llu %d %d %d %d\n", WallUs(),
                 static_cast<unsigned long long>(presentedMs),
                 static_cast<unsigned long long>(version), changed.x, changed.y, changed.w,
                 changed.h);
    std::fflush(frameLog_);
    idleLogged_ = false;
  }
}

void SdlMachine::LogIdle() {
  if (frameLog_ == nullptr || idleLogged_) return;
  std::fprintf(frameLog_, "idle %lld\n", WallUs());
  std::fflush(frameLog_);
  idleLogged_ = true;
}

}  // namespace sdl
