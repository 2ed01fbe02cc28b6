"""What a sound server's null sink played, recorded from its monitor, with the wall time of
every sample, and the tones in it held against what a program asked for.

Runs beside tests/support/with-pulse-sink (PULSE_SERVER set, the sink named "nul"). A
program's requests come from its tone log: lines "tone WALL_US HZ", one per change of the
speaker (CARDOVAN_TONE_LOG for the game).
"""

import os
import subprocess
import threading
import time

RATE = 48000
LEVEL = 0.14 * 32767  # the game's level
THRESHOLD = LEVEL / 2  # a tone is heard from its first sample at half its level


class Recorder:
    """The sink's monitor, read in small chunks; a chunk's arrival bounds when its samples
    were played, since a read is never early."""

    def __init__(self, sink="nul"):
        self.process = subprocess.Popen(
            ["parec", "-d", sink + ".monitor", "--raw", "--format=s16le", "--rate=%d" % RATE,
             "--channels=1", "--latency-msec=2"], stdout=subprocess.PIPE)
        self.samples = bytearray()
        self.reads = []  # (wall time of the read, samples received by then)
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        fd = self.process.stdout.fileno()
        while True:
            chunk = os.read(fd, 1024)
            now = time.time()
            if not chunk:
                return
            with self.lock:
                self.samples += chunk
                self.reads.append((now, len(self.samples) // 2))

    def recorded_until(self):
        """The wall time at which the last sample recorded so far was played, or None."""
        with self.lock:
            if not self.reads:
                return None
            offset = min(t - n / RATE for t, n in self.reads)
            return offset + (len(self.samples) // 2) / RATE

    def wait_until(self, wall, timeout=30):
        """Until the recording holds the samples played up to wall time: on the time of the
        samples, since the reads of a busy machine come late and in bursts."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            until = self.recorded_until()
            if until is not None and until > wall:
                return True
            if self.process.poll() is not None:
                return False
            time.sleep(0.05)
        return False

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.thread.join(timeout=5)

    def _value(self, n):
        return int.from_bytes(self.samples[2 * n:2 * n + 2], "little", signed=True)

    def _offset(self, wall):
        # The reads near wall time, where there are any: the sink's clock and the wall clock
        # may drift apart a little over a long recording.
        offsets = [t - n / RATE for t, n in self.reads if abs(t - wall) < 2.0]
        if not offsets:
            offsets = [t - n / RATE for t, n in self.reads]
        return min(offsets) if offsets else None

    def tone_after(self, wall, within=0.5):
        """The first tone heard from 5 ms before wall time on, as a Tone, or None."""
        with self.lock:
            offset = self._offset(wall)
            if offset is None:
                return None
            count = len(self.samples) // 2
            start = max(0, int((wall - 0.005 - offset) * RATE))
            end = min(count, start + int(within * RATE))
            for n in range(start, end):
                if abs(self._value(n)) >= THRESHOLD:
                    last = n
                    k = n
                    # A square wave is below half its level only at its edges: a gap of 2 ms
                    # is a silence.
                    while k < count and k - last < RATE * 2 // 1000:
                        if abs(self._value(k)) >= THRESHOLD:
                            last = k
                        k += 1
                    values = [self._value(i) for i in range(n, last + 1)]
                    return Tone(offset + n / RATE, values)
        return None


class Tone:
    """One stretch of sound: its wall time, length and the pitches in it."""

    def __init__(self, start, values):
        self.start = start
        self.values = values
        self.length_ms = len(values) * 1000 / RATE

    def rising_edges(self):
        """Sample indices where the wave crosses zero upwards."""
        edges = []
        for i in range(1, len(self.values)):
            if self.values[i - 1] < 0 <= self.values[i]:
                edges.append(i)
        return edges

    def step_lengths_ms(self, pitches):
        """How long each of the given pitches (in order) sounded: each step from the first
        period that is nearer its pitch than the step before's."""
        edges = self.rising_edges()
        bounds = [0]
        step = 0
        for a, b in zip(edges, edges[1:]):
            if step + 1 >= len(pitches):
                break
            hz = RATE / (b - a)
            if abs(hz - pitches[step + 1]) < abs(hz - pitches[step]):
                bounds.append(a)
                step += 1
        bounds.append(len(self.values))
        return [(bounds[i + 1] - bounds[i]) * 1000 / RATE for i in range(len(bounds) - 1)]

    def pitch_hz(self):
        edges = self.rising_edges()
        if len(edges) < 2:
            return 0
        return RATE * (len(edges) - 1) / (edges[-1] - edges[0])


def requested_tones(log_path, since=0.0):
    """The tones a program asked for, from its tone log: (wall start, wall end, [(wall, hz)])
    for each stretch from a pitch after silence to the next silence, those less than 2 ms
    apart joined."""
    tones = []
    if not os.path.exists(log_path):
        return tones
    current = None
    with open(log_path) as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3 or parts[0] != "tone":
                continue
            wall, hz = int(parts[1]) / 1e6, int(parts[2])
            if wall < since:
                continue
            if hz != 0:
                if current is None:
                    current = [wall, None, []]
                current[2].append((wall, hz))
            elif current is not None:
                current[1] = wall
                tones.append(tuple(current))
                current = None
    # Tones less than 2 ms apart are heard as one.
    joined = []
    for tone in tones:
        if joined and tone[0] - joined[-1][1] < 0.002:
            joined[-1] = (joined[-1][0], tone[1], joined[-1][2] + tone[2])
        else:
            joined.append(tone)
    return joined
