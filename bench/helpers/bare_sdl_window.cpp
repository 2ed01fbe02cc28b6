// The yardstick for the game's window figures: a bare SDL2 window set up as the game sets up
// its own (the same hints, a resizable window at the game's scale, text input on, pointer
// motion ignored), which sleeps in SDL_WaitEvent. It holds a 640 x 480 frame of colour
// numbers, as the game does, and on every key changes the rectangle of the game's Sound
// button to another colour, then does the work a well-made program does for it:
//   --draw texture  converts only that rectangle, uploads it to a streaming texture and
//                   copies it, scaled, with the software renderer (which then pushes the
//                   whole window);
//   --draw surface  converts and scales only that rectangle into the window surface and
//                   pushes only it (SDL_UpdateWindowSurfaceRects).
// --scale N opens the window at N times 640 x 480. With --audio it uses sound as the game
// does: the device opens once the first frame is shown and on every key, and closes after 3 s
// without one (the game's speaker closes after 3 s of silence).
// CARDOVAN_FRAME_LOG=FILE appends "present WALL_US 0 N" per frame, as the game does.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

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
    want.samples = 384;  // the game's buffers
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

constexpr int kWidth = 640, kHeight = 480;
// The game's Sound button, corners inclusive: what a key changes.
constexpr SDL_Rect kChanged{164, 372, 47, 50};

std::uint32_t Argb(std::uint8_t colour) {
  return colour == 0 ? 0xFF000000u : colour == 3 ? 0xFF00AAAAu : 0xFFAAAAAAu;
}

int main(int argc, char** argv) {
  bool audio = false, surfacePath = false;
  int scale = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--audio") == 0) audio = true;
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) scale = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--draw") == 0 && i + 1 < argc) {
      surfacePath = std::strcmp(argv[++i], "surface") == 0;
    }
  }
  scale = scale < 1 ? 1 : scale;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth * scale, kHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  if (!surfacePath) {
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) return 1;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kWidth, kHeight);
    if (texture == nullptr) return 1;
  }
  SDL_StartTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  std::FILE* log = nullptr;
  if (const char* path = std::getenv("CARDOVAN_FRAME_LOG"); path != nullptr && *path != '\0') {
    log = std::fopen(path, "a");
  }
  std::vector<std::uint8_t> frame(kWidth * kHeight, 3);  // the cyan table
  std::vector<std::uint32_t> converted(kWidth * kHeight);
  AudioKeeper keeper;
  unsigned long frames = 0;
  // Converts rect of the frame and sends it to the window, scaled.
  auto show = [&](const SDL_Rect& rect) {
    if (surfacePath) {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (surface == nullptr) return;
      std::uint32_t colours[16];
      for (int c = 0; c < 16; ++c) {
        std::uint32_t argb = Argb(static_cast<std::uint8_t>(c));
        colours[c] =
            SDL_MapRGB(surface->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
      }
      for (int y = rect.y * scale; y < (rect.y + rect.h) * scale; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        const std::uint8_t* source = &frame[(y / scale) * kWidth];
        for (int x = rect.x * scale; x < (rect.x + rect.w) * scale; ++x) {
          row[x] = colours[source[x / scale] & 15];
        }
      }
      SDL_Rect pushed{rect.x * scale, rect.y * scale, rect.w * scale, rect.h * scale};
      SDL_UpdateWindowSurfaceRects(window, &pushed, 1);
    } else {
      for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) {
          converted[y * rect.w + x] = Argb(frame[(rect.y + y) * kWidth + rect.x + x]);
        }
      }
      SDL_UpdateTexture(texture, &rect, converted.data(), rect.w * 4);
      SDL_Rect target{rect.x * scale, rect.y * scale, rect.w * scale, rect.h * scale};
      SDL_RenderCopy(renderer, texture, &rect, &target);
      SDL_RenderPresent(renderer);
    }
    if (log != nullptr) {
      auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
      std::fprintf(log, "present %lld 0 %lu\n", static_cast<long long>(us), ++frames);
      std::fflush(log);
    }
  };
  const SDL_Rect whole{0, 0, kWidth, kHeight};
  show(whole);
  if (audio) keeper.Start();
  std::uint8_t colour = 0;
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN) {
      if (audio) keeper.Want();
      colour = colour == 0 ? 7 : 0;
      for (int y = kChanged.y; y < kChanged.y + kChanged.h; ++y) {
        std::memset(&frame[y * kWidth + kChanged.x], colour, kChanged.w);
      }
      show(kChanged);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      show(whole);
    }
  }
  keeper.Stop();
  if (log != nullptr) std::fclose(log);
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_Quit();
  return 0;
}
