#include "game/platform/sdl/sdl_speaker.h"

#include <algorithm>

namespace sdl {

bool SdlSpeaker::Open(Clock clock) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 11 ms: well inside the scheduling latency
  want.callback = &SdlSpeaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  clock_ = std::move(clock);
  SquareWaveSpeaker::Settings settings;
  // The device's own rate saves a conversion; SDL converts format and channels for us.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  settings.sampleRate = have.freq;
  // A device that insists on large buffers needs a longer lead.
  unsigned bufferMs = static_cast<unsigned>(have.samples * 1000u / have.freq);
  settings.latencyMs = std::max(settings.latencyMs, 2 * bufferMs + 15);
  wave_ = std::make_unique<SquareWaveSpeaker>(settings);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::Change(std::uint64_t gameUs, unsigned hz) {
  if (wave_) wave_->Change(gameUs, hz);
}

void SdlSpeaker::Fill(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  speaker->wave_->Render(reinterpret_cast<std::int16_t*>(stream),
                         static_cast<std::size_t>(bytes) / sizeof(std::int16_t), speaker->clock_());
}

void SdlSpeaker::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  wave_.reset();
}

}  // namespace sdl
