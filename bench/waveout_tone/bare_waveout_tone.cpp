// The yardstick of bench/wine-sound-latency: the least a Windows program can do to sound a
// tone for a key through the wave output, with the game's buffers (four of 10 ms at 48 kHz,
// mono). Its device stays open and playing from the start; 600 ms after each key (the game's
// button press) the next buffer it fills starts a 30 ms square tone at 200 Hz, at the game's
// volume. With SOUND_LOG=FILE it appends "tone WALL_US 200" when it asks for the tone, WALL_US
// being the wall clock in microseconds since 1970.
#include <windows.h>
// (needs windows.h first)
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBufferSamples = kRate * 10 / 1000;
constexpr int kBufferCount = 4;
constexpr int kToneSamples = kRate * 30 / 1000;
constexpr int kHalfPeriod = kRate / 200 / 2;
constexpr std::int16_t kLevel = static_cast<std::int16_t>(0.14 * 32767);

std::atomic<bool> requested{false};
std::atomic<bool> stopping{false};
std::FILE* soundLog = nullptr;

long long WallUs() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  ULARGE_INTEGER ticks;  // 100 ns since 1601
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  return static_cast<long long>(ticks.QuadPart / 10) - 11644473600000000LL;
}

struct Buffer {
  WAVEHDR header{};
  std::vector<std::int16_t> samples = std::vector<std::int16_t>(kBufferSamples, 0);
};

void Play(HWAVEOUT device, HANDLE done, std::vector<Buffer>& buffers) {
  int left = 0;  // samples of the tone still to play
  std::size_t next = 0;
  while (!stopping) {
    WaitForSingleObject(done, INFINITE);
    while (!stopping && (buffers[next].header.dwFlags & WHDR_DONE) != 0) {
      Buffer& buffer = buffers[next];
      if (requested.exchange(false)) left = kToneSamples;
      for (std::int16_t& sample : buffer.samples) {
        if (left > 0) {
          int played = kToneSamples - left;
          sample = (played / kHalfPeriod) % 2 == 0 ? kLevel : static_cast<std::int16_t>(-kLevel);
          --left;
        } else {
          sample = 0;
        }
      }
      waveOutWrite(device, &buffer.header, sizeof(buffer.header));
      next = (next + 1) % buffers.size();
    }
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if ((lParam & (1 << 30)) == 0) {  // not a repeat
        Sleep(600);
        requested = true;
        if (soundLog != nullptr) {
          std::fprintf(soundLog, "tone %lld 200\n", WallUs());
          std::fflush(soundLog);
        }
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  if (const char* path = std::getenv("SOUND_LOG"); path != nullptr)
    soundLog = std::fopen(path, "a");
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kRate * 2;
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HWAVEOUT device = nullptr;
  if (done == nullptr ||
      waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0,
                  CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    std::fputs("bare-waveout-tone: no wave output device\n", stderr);
    return 1;
  }
  std::vector<Buffer> buffers(kBufferCount);
  for (Buffer& buffer : buffers) {
    buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
    buffer.header.dwBufferLength = kBufferSamples * sizeof(std::int16_t);
    waveOutPrepareHeader(device, &buffer.header, sizeof(buffer.header));
    waveOutWrite(device, &buffer.header, sizeof(buffer.header));
  }
  std::thread player([&] { Play(device, done, buffers); });

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"BareWaveOutTone";
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"BareWaveOutTone", L"bare-waveout-tone", WS_OVERLAPPEDWINDOW, 700, 0,
                              320, 240, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    stopping = true;
    SetEvent(done);
    player.join();
    std::fputs("bare-waveout-tone: no window\n", stderr);
    return 1;
  }
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  stopping = true;
  SetEvent(done);
  player.join();
  waveOutReset(device);
  waveOutClose(device);
  return 0;
}
