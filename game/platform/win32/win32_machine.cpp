#include "game/platform/win32/win32_machine.h"

#include <windowsx.h>

#include <algorithm>

#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "game/platform/win32/key_translation.h"

namespace win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"CardovanWindow";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;

// The framebuffer as it stands: one byte per pixel, a colour number. Every byte value gets
// the colour of its low four bits, as the 16-colour adapter shows it.
struct FrameBitmapInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

const FrameBitmapInfo& FrameBitmap() {
  static const FrameBitmapInfo info = [] {
    FrameBitmapInfo made{};
    made.header.biSize = sizeof(BITMAPINFOHEADER);
    made.header.biWidth = bgi::kScreenWidth;
    made.header.biHeight = -bgi::kScreenHeight;  // top row first
    made.header.biPlanes = 1;
    made.header.biBitCount = 8;
    made.header.biCompression = BI_RGB;
    made.header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) {
      std::uint32_t rgb = bgi::kPalette[i & 0x0F];
      made.colours[i] = {static_cast<BYTE>(rgb & 0xFF), static_cast<BYTE>((rgb >> 8) & 0xFF),
                         static_cast<BYTE>((rgb >> 16) & 0xFF), 0};
    }
    return made;
  }();
  return info;
}

// The window size for a client area of the given size.
SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style) {
  RECT rect{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Never smaller than the frame at 1x, even where that is larger than the desktop: the
// system would otherwise squeeze the window, and the frame with it.
void KeepAtLeastOneX(HWND window, MINMAXINFO& limits) {
  SIZE smallest = WindowSizeFor(bgi::kScreenWidth, bgi::kScreenHeight,
                                static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)));
  limits.ptMinTrackSize = {smallest.cx, smallest.cy};
  limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, smallest.cx);
  limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, smallest.cy);
}

}  // namespace

std::unique_ptr<Win32Machine> Win32Machine::Open(HINSTANCE instance, std::string& error) {
  std::unique_ptr<Win32Machine> machine(new Win32Machine());
  if (!machine->Create(instance, error)) return nullptr;
  return machine;
}

Win32Machine::~Win32Machine() { Shutdown(); }

bool Win32Machine::Create(HINSTANCE instance, std::string& error) {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  countsPerSecond_ = std::max<std::int64_t>(frequency.QuadPart, 1);
  startCount_ = counter.QuadPart;
  // Timed waits to the millisecond, not to the default 15.6 ms tick.
  timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  // The frame's pixels are the screen's pixels: no blurring by display scaling.
  SetProcessDPIAware();

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &Win32Machine::WindowProcedure;
  windowClass.hInstance = instance;
  // The game's own icon, from its resources.
  windowClass.hIcon = LoadIconW(instance, L"CARDOVAN");
  if (windowClass.hIcon == nullptr)
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  windowClass.hCursor = nullptr;        // WM_SETCURSOR shows or hides the pointer
  windowClass.hbrBackground = nullptr;  // every paint covers the whole client area
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassExW(&windowClass) == 0) {
    error = "cannot register the window class";
    return false;
  }

  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  int scale = 1;
  for (int s = platform::LargestWholeScale(workWidth, workHeight); s > 1; --s) {
    SIZE size = WindowSizeFor(bgi::kScreenWidth * s, bgi::kScreenHeight * s, kWindowedStyle);
    if (size.cx <= workWidth && size.cy <= workHeight) {
      scale = s;
      break;
    }
  }
  SIZE size = WindowSizeFor(bgi::kScreenWidth * scale, bgi::kScreenHeight * scale, kWindowedStyle);
  // Centred; a window larger than the work area keeps its caption on the screen.
  int x = work.left + std::max(0L, (workWidth - size.cx) / 2);
  int y = work.top + std::max(0L, (workHeight - size.cy) / 2);
  window_ = CreateWindowExW(0, kWindowClass, L"Cardovan", kWindowedStyle, x, y, size.cx, size.cy,
                            nullptr, nullptr, instance, this);
  if (window_ == nullptr) {
    error = "cannot open a window";
    return false;
  }
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  return true;
}

void Win32Machine::Shutdown() {
  speaker_.Close();
  if (window_ != nullptr) {
    HWND window = window_;
    window_ = nullptr;  // no more messages reach the machine
    DestroyWindow(window);
  }
  if (timerPeriodSet_) timeEndPeriod(1);
  timerPeriodSet_ = false;
}

std::uint64_t Win32Machine::NowUs() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  std::int64_t elapsed = counter.QuadPart - startCount_;
  return static_cast<std::uint64_t>(elapsed / countsPerSecond_ * 1000000 +
                                    elapsed % countsPerSecond_ * 1000000 / countsPerSecond_);
}

void Win32Machine::PumpEvents() {
  PumpMessages();
  PresentIfDue();
}

void Win32Machine::WaitForEventsUntil(std::uint64_t deadlineUs) {
  bool handled = PumpMessages();
  PresentIfDue();
  // The game looks at what came in before anything waits.
  if (handled) return;
  std::uint64_t waitUs = kForever;
  if (deadlineUs != kForever) {
    std::uint64_t now = NowUs();
    if (now >= deadlineUs) return;
    waitUs = deadlineUs - now;
  }
  if (pacer_.FrameWanted()) {
    waitUs =
        std::min<std::uint64_t>(waitUs, std::max(pacer_.MsUntilAllowed(NowMs()), 1u) * 1000ull);
  }
  // A timed wait ends on a whole millisecond at or after the deadline.
  DWORD ms = waitUs == kForever
                 ? INFINITE
                 : static_cast<DWORD>(std::max<std::uint64_t>((waitUs + 999) / 1000, 1));
  MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  PumpMessages();
  PresentIfDue();
}

void Win32Machine::SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) {
  speaker_.Change(stepUs, hz);
}

void Win32Machine::PointerVisibilityChanged(bool visible) {
  pointerVisible_ = visible;
  ApplyPointer();
}

void Win32Machine::Exit(int code) {
  Shutdown();
  ExitProcess(static_cast<UINT>(code));
}

bool Win32Machine::PumpMessages() {
  bool any = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    any = true;
    if (message.message == WM_QUIT) {
      platform::RequestClose();
      CountInput();
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return any;
}

void Win32Machine::PresentIfDue() {
  if (window_ == nullptr) return;
  if (pacer_.Due(NowMs())) Present();
  // Opening the wave output takes a while: not before the player sees the window. Nothing
  // sounds before the first frame anyway.
  if (pacer_.PresentedOnce() && !speakerOpened_) {
    speakerOpened_ = true;
    speaker_.Open([this] { return NowUs(); });
  }
}

void Win32Machine::Present() {
  std::uint64_t version = bgi::FrameVersion();
  bgi::FrameRect changed = bgi::TakeChangedRect();
  // Only what changed is invalidated, so only that is painted and pushed to the screen.
  if (wholeFrame_) {
    InvalidateRect(window_, nullptr, FALSE);
  } else if (!changed.Empty()) {
    RECT client;
    GetClientRect(window_, &client);
    platform::ViewRect view = platform::FitFrame(client.right, client.bottom);
    int scale = std::max(1, view.w / bgi::kScreenWidth);
    RECT area{view.x + changed.x * scale, view.y + changed.y * scale,
              view.x + (changed.x + changed.w) * scale, view.y + (changed.y + changed.h) * scale};
    InvalidateRect(window_, &area, FALSE);
  }
  wholeFrame_ = false;
  UpdateWindow(window_);  // paints now
  pacer_.Presented(version, NowMs());
}

void Win32Machine::WindowStale() {
  pacer_.WindowStale();
  wholeFrame_ = true;
}

void Win32Machine::Paint(HDC dc, const RECT& area) {
  RECT client;
  GetClientRect(window_, &client);
  platform::ViewRect view = platform::FitFrame(client.right, client.bottom);
  // Black around the frame, drawn apart from it so that nothing flickers.
  int saved = SaveDC(dc);
  ExcludeClipRect(dc, view.x, view.y, view.x + view.w, view.y + view.h);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RestoreDC(dc, saved);
  // The frame's rows and columns under the area, whole pixels of the frame.
  int scale = std::max(1, view.w / bgi::kScreenWidth);
  auto first = [scale](long at, int origin, int limit) {
    return std::clamp(static_cast<int>((at - origin) / scale), 0, limit);
  };
  auto last = [scale](long at, int origin, int limit) {
    return std::clamp(static_cast<int>((at - origin + scale - 1) / scale), 0, limit);
  };
  int left = first(std::max(area.left, static_cast<long>(view.x)), view.x, bgi::kScreenWidth);
  int top = first(std::max(area.top, static_cast<long>(view.y)), view.y, bgi::kScreenHeight);
  int right = last(area.right, view.x, bgi::kScreenWidth);
  int bottom = last(area.bottom, view.y, bgi::kScreenHeight);
  if (left >= right || top >= bottom) return;
  // A bitmap of just those rows: its first row is the rectangle's, so the source's vertical
  // origin (the top or the bottom, as the system takes it) is the same.
  FrameBitmapInfo rows = FrameBitmap();
  rows.header.biHeight = -(bottom - top);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, view.x + left * scale, view.y + top * scale, (right - left) * scale,
                (bottom - top) * scale, left, 0, right - left, bottom - top,
                bgi::FrameBuffer() + static_cast<std::size_t>(top) * bgi::kScreenWidth,
                reinterpret_cast<const BITMAPINFO*>(&rows), DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK Win32Machine::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) {
    // It comes before WM_NCCREATE too, when the window's first size is settled.
    KeepAtLeastOneX(window, *reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
  }
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<Win32Machine*>(create->lpCreateParams)->window_ = window;
  }
  auto* machine = reinterpret_cast<Win32Machine*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (machine == nullptr || machine->window_ != window) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return machine->HandleMessage(message, wParam, lParam);
}

LRESULT Win32Machine::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The game decides: it asks "Do You Want To Exit?", or takes it as OK there.
      platform::RequestClose();
      CountInput();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      if (dc != nullptr) Paint(dc, paint.rcPaint);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_SIZE:
      WindowStale();
      return 0;
    case WM_SIZING:
      KeepAspect(wParam, *reinterpret_cast<RECT*>(lParam));
      return TRUE;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(pointerVisible_ ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW))
                                  : nullptr);
        return TRUE;
      }
      break;
    case WM_CHAR:
      if (auto byte = CharacterByte(static_cast<unsigned>(wParam))) {
        crt::PushKey(*byte);
        CountInput();
      }
      return 0;
    case WM_KEYDOWN:
      if (auto scan = ExtendedKeyScanCode(static_cast<unsigned>(wParam))) {
        crt::PushExtendedKey(*scan);
        CountInput();
      }
      return 0;
    case WM_SYSKEYDOWN: {
      bool altHeld = (lParam & (1L << 29)) != 0;
      bool repeat = (lParam & (1L << 30)) != 0;
      if (wParam == VK_RETURN && altHeld) {
        if (!repeat) ToggleFullscreen();
        return 0;
      }
      // F10 would open the window's menu; for the game it is just a key.
      if (wParam == VK_F10 && !altHeld) {
        crt::PushExtendedKey(*ExtendedKeyScanCode(VK_F10));
        CountInput();
        return 0;
      }
      break;  // Alt+F4 and the rest: as every window
    }
    case WM_SYSCHAR:
      // Alt+letter would only beep without a menu; Alt+Space still opens the window menu.
      if (wParam != ' ') return 0;
      break;
    case WM_SYSCOMMAND:
      // A lone Alt would put the window in menu mode and swallow the next key.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) return 0;
      break;
    case WM_LBUTTONDOWN:
      DeliverMouse(mousedrv::kLeftPressed, wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      DeliverMouse(mousedrv::kRightReleased, wParam, lParam);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Machine::DeliverMouse(std::uint16_t condition, WPARAM keys, LPARAM position) {
  // The button states after the event, as the mouse driver reports them.
  std::uint16_t buttons = ((keys & MK_LBUTTON) != 0 ? 1 : 0) | ((keys & MK_RBUTTON) != 0 ? 2 : 0);
  platform::ScreenPoint at = ClientToScreenPoint(GET_X_LPARAM(position), GET_Y_LPARAM(position));
  mousedrv::DeliverEvent(condition, buttons, at.x, at.y);
  CountInput();
}

platform::ScreenPoint Win32Machine::ClientToScreenPoint(int clientX, int clientY) {
  RECT client;
  GetClientRect(window_, &client);
  return platform::OutputToScreen(platform::FitFrame(client.right, client.bottom), clientX,
                                  clientY);
}

void Win32Machine::ApplyPointer() {
  // WM_SETCURSOR comes only when the pointer moves: set it now if it is over the frame.
  POINT at;
  if (window_ == nullptr || !GetCursorPos(&at) || WindowFromPoint(at) != window_) return;
  ScreenToClient(window_, &at);
  RECT client;
  GetClientRect(window_, &client);
  if (!PtInRect(&client, at)) return;
  SetCursor(pointerVisible_ ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr);
}

void Win32Machine::KeepAspect(WPARAM edge, RECT& windowRect) {
  SIZE frame = WindowSizeFor(0, 0, kWindowedStyle);
  int width = std::max(1L, windowRect.right - windowRect.left - frame.cx);
  int height = std::max(1L, windowRect.bottom - windowRect.top - frame.cy);
  if (edge == WMSZ_TOP || edge == WMSZ_BOTTOM) {
    // Dragging the top or the bottom: the height leads.
    width = height * bgi::kScreenWidth / bgi::kScreenHeight;
    windowRect.right = windowRect.left + width + frame.cx;
    return;
  }
  height = width * bgi::kScreenHeight / bgi::kScreenWidth;
  if (edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
    windowRect.top = windowRect.bottom - height - frame.cy;
  } else {
    windowRect.bottom = windowRect.top + height + frame.cy;
  }
}

void Win32Machine::ToggleFullscreen() {
  if (!fullscreen_) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    windowedPlacement_.length = sizeof(windowedPlacement_);
    if (!GetWindowPlacement(window_, &windowedPlacement_) ||
        !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      return;
    }
    SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    const RECT& area = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    fullscreen_ = true;
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPlacement(window_, &windowedPlacement_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    fullscreen_ = false;
  }
  WindowStale();
}

}  // namespace win32
