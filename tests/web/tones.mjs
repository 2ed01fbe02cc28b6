// Records what the page asks WebAudio to play, and writes it as the headless tool writes its
// tones: "F/MS" for each stretch at one pitch, "-/MS" for a silence between tones.

// Runs in the page before the game starts: wraps AudioContext so that every oscillator's
// start, pitch changes and the volume envelope of the gain it plays through are logged.
export function recordAudio() {
  const log = [];
  window.cardovanAudioLog = log;
  const Original = window.AudioContext;
  if (!Original) return;
  let nodes = 0;
  const logParam = (param, node, what) => {
    for (const method of ['setValueAtTime', 'linearRampToValueAtTime']) {
      const original = param[method].bind(param);
      param[method] = (value, time) => {
        log.push({ node, what, method, value, time });
        return original(value, time);
      };
    }
  };
  window.AudioContext = class extends Original {
    constructor(...options) {
      super(...options);
      log.push({ what: 'context' });
    }

    createOscillator() {
      const osc = super.createOscillator();
      const id = ++nodes;
      logParam(osc.frequency, id, 'frequency');
      const start = osc.start.bind(osc);
      osc.start = (time) => { log.push({ node: id, what: 'start', time }); return start(time); };
      const connect = osc.connect.bind(osc);
      osc.connect = (target, ...rest) => {
        log.push({ node: id, what: 'connect', to: target.cardovanNode });
        return connect(target, ...rest);
      };
      return osc;
    }
    createGain() {
      const gain = super.createGain();
      gain.cardovanNode = ++nodes;
      logParam(gain.gain, gain.cardovanNode, 'gain');
      return gain;
    }
  };
}

// The log's entries from index on as tones. Attack and release ramps have the same length
// and start at the speaker's changes, so a tone is heard (at half volume and more) from its
// oscillator's start to the start of its release.
export function tonesFromLog(log, from = 0) {
  const entries = log.slice(from);
  const gainOf = new Map();
  for (const e of log) if (e.what === 'connect') gainOf.set(e.node, e.to);
  const tones = [];
  for (const e of entries) {
    if (e.what !== 'start') continue;
    const gain = gainOf.get(e.node);
    const pitches = entries.filter((x) => x.node === e.node && x.what === 'frequency');
    const envelope = entries.filter((x) => x.node === gain && x.what === 'gain');
    // The release: a level held, then a ramp down to silence.
    let end = null;
    for (let i = 1; i < envelope.length; i++) {
      if (envelope[i].method === 'linearRampToValueAtTime' && envelope[i].value === 0 &&
          envelope[i - 1].method === 'setValueAtTime') {
        end = envelope[i - 1].time;
      }
    }
    tones.push({ start: e.time, end, pitches });
  }
  const ms = (a, b) => Math.round((b - a) * 1000);
  const parts = [];
  let lastEnd = null;
  for (const tone of tones) {
    if (lastEnd !== null && ms(lastEnd, tone.start) > 0) parts.push(`-/${ms(lastEnd, tone.start)}`);
    for (let i = 0; i < tone.pitches.length; i++) {
      const until = i + 1 < tone.pitches.length ? tone.pitches[i + 1].time : tone.end;
      if (until === null) {
        parts.push(`${tone.pitches[i].value}/?`);
      } else {
        parts.push(`${tone.pitches[i].value}/${ms(tone.pitches[i].time, until)}`);
      }
    }
    lastEnd = tone.end;
  }
  return parts.join(' ');
}
