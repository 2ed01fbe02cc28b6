// The yardstick of bench/sdl-sound-latency: the least an SDL2 program can do to sound a tone
// for a key. Its device stays open and playing from the start, with the game's buffers (384
// samples at 48 kHz); 600 ms after each key (the game's button press) the next audio buffer
// starts a 30 ms square tone at 200 Hz, at the game's volume. With SOUND_LOG=FILE it appends "tone
// WALL_US 200" when it asks for the tone, WALL_US being the wall clock in microseconds since the
// epoch.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRate = 48000;
constexpr Uint16 kBufferSamples = 384;  // as the game's speaker asks for
constexpr int kToneSamples = kRate * 30 / 1000;
constexpr int kHalfPeriod = kRate / 200 / 2;
constexpr std::int16_t kLevel = static_cast<std::int16_t>(0.14 * 32767);

std::atomic<bool> requested{false};
int left = 0;  // samples of the tone still to play (audio thread)

void Fill(void*, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  int count = bytes / 2;
  if (requested.exchange(false)) left = kToneSamples;
  for (int i = 0; i < count; ++i) {
    if (left > 0) {
      int played = kToneSamples - left;
      out[i] = (played / kHalfPeriod) % 2 == 0 ? kLevel : static_cast<std::int16_t>(-kLevel);
      --left;
    } else {
      out[i] = 0;
    }
  }
}

long long WallUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "bare-sdl-tone: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare-sdl-tone", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &Fill;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (window == nullptr || device == 0) {
    std::fprintf(stderr, "bare-sdl-tone: %s\n", SDL_GetError());
    return 1;
  }
  SDL_PauseAudioDevice(device, 0);
  std::FILE* log = nullptr;
  if (const char* path = std::getenv("SOUND_LOG"); path != nullptr) log = std::fopen(path, "a");
  bool running = true;
  while (running) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) break;
    if (event.type == SDL_QUIT) running = false;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
      SDL_Delay(600);
      requested = true;
      if (log != nullptr) {
        std::fprintf(log, "tone %lld 200\n", WallUs());
        std::fflush(log);
      }
    }
  }
  SDL_CloseAudioDevice(device);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
