// The cardovan program in a Windows window.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "game/control/program.h"
#include "game/platform/dos.h"
#include "game/platform/machine.h"
#include "game/platform/win32/win32_machine.h"

namespace {

// The BIOS tick count since local midnight (18.2 ticks a second), as DOS reports the time.
std::uint32_t BiosTicksSinceMidnight() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  long long msToday =
      (local.wHour * 3600LL + local.wMinute * 60LL + local.wSecond) * 1000LL + local.wMilliseconds;
  return static_cast<std::uint32_t>(msToday * 1193182LL / 65536LL / 1000LL);
}

std::string Utf8(const wchar_t* text) {
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string converted(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), bytes, nullptr, nullptr);
  converted.resize(static_cast<std::size_t>(bytes - 1));  // without the terminating NUL
  return converted;
}

// The arguments after the program's name, split as the C runtime splits them.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(words[i]));
  LocalFree(words);
  return arguments;
}

std::unique_ptr<win32::Win32Machine> machine;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  dos::SetCommandLine(Arguments());
  dos::SetTimeOfDay(BiosTicksSinceMidnight());
  std::string error;
  machine = win32::Win32Machine::Open(instance, error);
  if (!machine) {
    std::wstring message(error.begin(), error.end());
    MessageBoxW(nullptr, message.c_str(), L"Cardovan", MB_OK | MB_ICONERROR);
    return 2;
  }
  platform::SetMachine(machine.get());
  ProgramStart();
}
