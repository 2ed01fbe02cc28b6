// The yardstick for the game's window figures: a bare SDL2 window set up as the game sets up
// its own (the same hints, a resizable 640 x 480 window, the software renderer, text input on,
// pointer motion ignored), which sleeps in SDL_WaitEvent and on every key fills itself with
// another colour. With --audio it uses sound as the game does: the device opens once the
// first frame is shown and on every key, and closes after 3 s without one (the game's
// speaker closes after 3 s of silence).
// CARDOVAN_FRAME_LOG=FILE appends "present WALL_US 0 N" per frame, as the game does.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

void Silence(void*, Uint8* stream, int bytes) {
  std::memset(stream, 0, static_cast<size_t>(bytes));
}

// Opens the device when asked and closes it after a quiet while, on a thread of its own.
class AudioKeeper {
 public:
  void Start() {
    thread_ = std::thread([this] { Keep(); });
  }
  void Want() {
    std::lock_guard lock(mutex_);
    wanted_ = true;
    wake_.notify_one();
  }
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Keep() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || wanted_; });
      if (stopping_) return;
      wanted_ = false;
      lock.unlock();
      SDL_AudioDeviceID device = Open();
      lock.lock();
      if (device == 0) return;
      // Open until 3 s pass without a request, looked at four times a second.
      auto last = std::chrono::steady_clock::now();
      while (!stopping_ && std::chrono::steady_clock::now() - last < std::chrono::seconds(3)) {
        wake_.wait_for(lock, std::chrono::milliseconds(250));
        if (wanted_) {
          wanted_ = false;
          last = std::chrono::steady_clock::now();
        }
      }
      lock.unlock();
      SDL_CloseAudioDevice(device);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      lock.lock();
    }
  }

  static SDL_AudioDeviceID Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Silence;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
  }

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = true;
  bool stopping_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  bool audio = argc > 1 && std::strcmp(argv[1], "--audio") == 0;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                        480, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) return 1;
  SDL_StartTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  std::FILE* log = nullptr;
  if (const char* path = std::getenv("CARDOVAN_FRAME_LOG"); path != nullptr && *path != '\0') {
    log = std::fopen(path, "a");
  }
  AudioKeeper keeper;
  int colour = 0;
  unsigned long frames = 0;
  auto draw = [&] {
    SDL_SetRenderDrawColor(renderer, 0, colour ? 170 : 0, colour ? 170 : 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (log != nullptr) {
      auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
      std::fprintf(log, "present %lld 0 %lu\n", static_cast<long long>(us), ++frames);
      std::fflush(log);
    }
  };
  draw();
  if (audio) keeper.Start();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN) {
      if (audio) keeper.Want();
      colour ^= 1;
      draw();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      draw();
    }
  }
  keeper.Stop();
  if (log != nullptr) std::fclose(log);
  SDL_Quit();
  return 0;
}
