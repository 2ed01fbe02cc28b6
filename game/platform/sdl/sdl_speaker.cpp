#include "game/platform/sdl/sdl_speaker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "game/platform/sdl/audio_thread_priority.h"
#include "game/platform/sdl/quiet_alsa.h"

namespace sdl {
namespace {

constexpr auto kQuietCheck = std::chrono::milliseconds(250);
// 8 ms a buffer: the lead a change needs is one buffer and a little, and the sound server
// keeps about as much queued. With 5 ms buffers it ran dry now and then on a busy machine.
constexpr Uint16 kBufferSamples = 384;
constexpr unsigned kJitterMs = 1;

// Drivers whose hot-plug watching sleeps until something changes: with them the audio
// subsystem may stay up between tones, which saves connecting to the server again for the
// next one. Others (ALSA's polls ten times a second) are shut down with the device.
bool QuietWhileUp(const char* driver) {
  if (driver == nullptr) return false;
  std::string name = driver;
  return name == "pulseaudio" || name == "pipewire";
}

long long WallUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void SdlSpeaker::Start(Clock clock) {
  std::lock_guard lock(mutex_);
  if (started_) return;
  started_ = true;
  clock_ = std::move(clock);
  if (const char* path = std::getenv("CARDOVAN_TONE_LOG"); path != nullptr && *path != '\0') {
    toneLog_ = std::fopen(path, "a");
  }
  wanted_ = true;
  try {
    keeper_ = std::thread([this] { Keep(); });
  } catch (const std::system_error&) {
    // No thread, no device: the game runs silent, as it does without a device.
    wanted_ = false;
    silentForGood_ = true;
    std::fputs("cardovan: the sound cannot start (no thread for it); the game runs silent\n",
               stderr);
  }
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
  // Start, on this same thread, sets the clock.
  std::uint64_t nowUs = clock_ ? clock_() : gameUs;
  if (toneLog_ != nullptr) {
    // The time the change is placed at, which a late wake-up leaves a little in the past.
    long long placedUs =
        WallUs() - (static_cast<long long>(nowUs) - static_cast<long long>(gameUs));
    std::fprintf(toneLog_, "tone %lld %u\n", placedUs, hz);
    std::fflush(toneLog_);
  }
  // Kept while the device opens; the first buffer after it plays it.
  wave_.Change(gameUs, hz, nowUs);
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
      if (wave_.MayRest(clock_())) break;
    }
    lock.unlock();
    CloseDevice();
    lock.lock();
  }
}

bool SdlSpeaker::OpenDevice() {
  QuietAlsaErrors();
  if (!subsystemUp_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemUp_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlSpeaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device's own rate saves a conversion; SDL converts format and channels for us.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    QuitSubsystem();
    return false;
  }
  // A change waits at most one buffer for the callback that plays it.
  unsigned bufferMs = static_cast<unsigned>((have.samples * 1000u + have.freq - 1) / have.freq);
  wave_.Restart(have.freq, bufferMs + kJitterMs);
  audioThreadRaised_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (!QuietWhileUp(SDL_GetCurrentAudioDriver())) QuitSubsystem();
}

void SdlSpeaker::QuitSubsystem() {
  if (!subsystemUp_) return;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
}

void SdlSpeaker::Fill(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  // Each device has a thread of its own; its first buffer is the first time it runs ours.
  if (!speaker->audioThreadRaised_.exchange(true)) RaiseToRealTime();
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
  QuitSubsystem();
  if (toneLog_ != nullptr) std::fclose(toneLog_);
  toneLog_ = nullptr;
}

}  // namespace sdl
