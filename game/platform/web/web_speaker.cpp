#include "game/platform/web/web_speaker.h"

#include <emscripten.h>

// One oscillator per tone, so every tone after a silence starts on the same edge; attack and
// release ramps of the same length start at the changes, so at half volume a tone lasts
// exactly as long as the game held it. A context left silent for a while is suspended: an
// idle page costs the audio thread nothing.
// clang-format off
EM_JS(int, cardovan_audio_open, (), {
  try {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const ctx = new Context();
    const filter = ctx.createBiquadFilter();
    filter.type = 'lowpass';
    filter.frequency.value = 3500;
    filter.connect(ctx.destination);
    const audio = {ctx: ctx, filter: filter, osc: null, gain: null, idle: 0};
    audio.rest = function() {
      clearTimeout(audio.idle);
      audio.idle = setTimeout(function() { if (!audio.osc) ctx.suspend(); }, 3000);
    };
    window.cardovanAudio = audio;
    if (ctx.resume) ctx.resume();
    audio.rest();
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(double, cardovan_audio_now, (), {
  const audio = window.cardovanAudio;
  if (audio.ctx.state === 'suspended') audio.ctx.resume();
  return audio.ctx.currentTime;
});

EM_JS(void, cardovan_audio_set, (int hz, double at), {
  const audio = window.cardovanAudio;
  const ctx = audio.ctx;
  const ramp = 0.001;
  const volume = 0.14;
  clearTimeout(audio.idle);
  try {
    if (hz > 0) {
      if (audio.osc) {
        audio.osc.frequency.setValueAtTime(hz, at);
        return;
      }
      const osc = ctx.createOscillator();
      const gain = ctx.createGain();
      osc.type = 'square';
      osc.frequency.setValueAtTime(hz, at);
      gain.gain.setValueAtTime(0, at);
      gain.gain.linearRampToValueAtTime(volume, at + ramp);
      osc.connect(gain);
      gain.connect(audio.filter);
      osc.onended = function() { gain.disconnect(); };
      osc.start(at);
      audio.osc = osc;
      audio.gain = gain;
      return;
    }
    if (!audio.osc) return;
    audio.gain.gain.setValueAtTime(volume, at);
    audio.gain.gain.linearRampToValueAtTime(0, at + ramp);
    audio.osc.stop(at + ramp);
    audio.osc = null;
    audio.gain = null;
    audio.rest();
  } catch (e) {
    // A browser that refuses a node plays that tone silently; the game goes on.
  }
});
// clang-format on

namespace web {

bool WebSpeaker::Open() {
  if (tried_) return open_;
  tried_ = true;
  open_ = cardovan_audio_open() != 0;
  return open_;
}

void WebSpeaker::Change(std::uint64_t changeUs, unsigned hz, std::uint64_t nowUs) {
  if (!open_) return;
  double at = schedule_.Place(changeUs, hz, nowUs, cardovan_audio_now());
  cardovan_audio_set(static_cast<int>(hz), at);
}

}  // namespace web
