// The yardstick for the game's window figures: a bare SDL2 window of the same size that
// draws with the same software renderer, sleeps in SDL_WaitEvent and on every key fills
// itself with another colour. With --audio it keeps an audio device open playing silence,
// as an SDL program with sound usually does.
#include <SDL.h>

#include <cstring>

namespace {

void Silence(void*, Uint8* stream, int bytes) {
  std::memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace

int main(int argc, char** argv) {
  bool audio = argc > 1 && std::strcmp(argv[1], "--audio") == 0;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | (audio ? SDL_INIT_AUDIO : 0)) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (window == nullptr || renderer == nullptr) return 1;
  if (audio) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Silence;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
  }
  int colour = 0;
  auto draw = [&] {
    SDL_SetRenderDrawColor(renderer, colour ? 0 : 0, colour ? 170 : 0, colour ? 170 : 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  draw();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN) {
      colour ^= 1;
      draw();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      draw();
    }
  }
  SDL_Quit();
  return 0;
}
