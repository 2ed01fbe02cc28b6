#include "game/platform/sdl/sdl_speaker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/platform/sdl/quiet_alsa.h"

namespace sdl {
namespace {

// Silence for this long closes the device; a deal's pauses between its sounds are shorter.
constexpr std::uint64_t kKeepOpenUs = 3000000;
constexpr auto kQuietCheck = std::chrono::milliseconds(250);

}  // namespace

void SdlSpeaker::Start(Clock clock) {
  std::lock_guard lock(mutex_);
  if (started_) return;
  started_ = true;
  clock_ = std::move(clock);
  wanted_ = true;
  keeper_ = std::thread([this] { Keep(); });
}

void SdlSpeaker::Prepare() {
  std::lock_guard lock(mutex_);
  if (!started_ || silentForGood_ || wanted_) return;
  wanted_ = true;
  wake_.notify_one();
}

void SdlSpeaker::Change(std::uint64_t gameUs, unsigned hz) {
  {
    std::lock_guard lock(mutex_);
    if (silentForGood_) return;
  }
  // Kept while the device opens; the first buffer after it plays it.
  wave_.Change(gameUs, hz);
  Prepare();
}

void SdlSpeaker::Keep() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || wanted_; });
    if (stopping_) break;
    lock.unlock();
    bool opened = OpenDevice();
    lock.lock();
    wanted_ = false;
    if (!opened) {
      silentForGood_ = true;
      std::fputs("cardovan: no sound device; the game runs silent\n", stderr);
      break;
    }
    // Open until the speaker has been silent for a while with nothing more to play.
    while (!stopping_) {
      wake_.wait_for(lock, kQuietCheck);
      if (stopping_) break;
      if (wanted_) {
        wanted_ = false;  // open already
        continue;
      }
      if (wave_.QuietForUs(clock_()) >= kKeepOpenUs) break;
    }
    lock.unlock();
    CloseDevice();
    lock.lock();
  }
}

bool SdlSpeaker::OpenDevice() {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 11 ms: well inside the scheduling latency
  want.callback = &SdlSpeaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device's own rate saves a conversion; SDL converts format and channels for us.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // A device that insists on large buffers needs a longer lead.
  unsigned bufferMs = static_cast<unsigned>(have.samples * 1000u / have.freq);
  unsigned latencyMs =
      std::max(platform::SquareWaveSpeaker::Settings{}.latencyMs, 2 * bufferMs + 15);
  wave_.Restart(have.freq, latencyMs);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  // The audio subsystem keeps threads of its own (hot-plug watching) while it is up.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Fill(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  speaker->wave_.Render(reinterpret_cast<std::int16_t*>(stream),
                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t), speaker->clock_());
}

void SdlSpeaker::Close() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_one();
  }
  if (keeper_.joinable()) keeper_.join();
  CloseDevice();
}

}  // namespace sdl
