"""How soon a game's tones are heard beside a bare program's, through one sound server: the
part that bench/sdl-sound-latency and bench/wine-sound-latency share.

Both programs run at once on one virtual display and one sound server (a PulseAudio server of
the run's own playing into a null sink, recorded from its monitor: tests/support/
sink_recorder.py). Each key makes a tone 600 ms later: the game presses a button (a wager
button, or About under Wine) and clicks; the bare program, whose device stays open and
playing, starts its tone in the next audio buffer it fills. Both write down when they ask for the tone; the recording
says when it was heard. Figures:
  - steady: keys 1.2 s apart, the game's device open (median, min, max of N);
  - after silence: keys 4.5 s apart, so that the game's device rests (closed or paused) after
    3 s of silence each time; every trial's figure, and whether the game's click was whole;
  - the game's onset less the bare program's, median against median, steady and after
    silence, and beside it the bare program's spread: what a bare program gains over a lead
    that must cover the longest wait for the next buffer;
  - idle: CPU and wake-ups a second of each program over 10 s of silence after the trials.
Timing figures depend on the machine's load: compare the two programs of one run.
"""

import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
import sink_recorder  # noqa: E402


class Program:
    def __init__(self, argv, title, log, env, name):
        self.log = log
        self.name = name
        self.env = env
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        self.window = None
        while self.window is None:
            found = subprocess.run(["xdotool", "search", "--name", "^%s$" % title],
                                   capture_output=True, text=True, env=env).stdout.split()
            if found:
                self.window = found[0]
            elif time.monotonic() > deadline or self.process.poll() is not None:
                sys.exit("%s: no window %s" % (name, title))
            else:
                time.sleep(0.1)
        # The process behind the window (under Wine not the one started).
        pid = subprocess.run(["xdotool", "getwindowpid", self.window], capture_output=True,
                             text=True, env=env).stdout.strip()
        self.pid = int(pid) if pid.isdigit() else self.process.pid

    def key(self, name):
        subprocess.run(["xdotool", "key", "--window", self.window, name], check=True,
                       env=self.env, stderr=subprocess.DEVNULL)

    def changes(self):
        """(wall time, hz) of every change in the program's tone log."""
        if not os.path.exists(self.log):
            return []
        changes = []
        with open(self.log) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3 and parts[0] == "tone":
                    changes.append((int(parts[1]) / 1e6, int(parts[2])))
        return changes

    def requests(self):
        """The wall times at which the program asked for a tone after a silence (the bare
        programs write no stop: a pitch 100 ms after the last change starts a tone too)."""
        times, sounding, last = [], False, None
        for wall, hz in self.changes():
            if hz != 0 and (not sounding or wall - last > 0.1):
                times.append(wall)
            sounding, last = hz != 0, wall
        return times

    def usage(self):
        """CPU seconds and context switches of all the program's threads."""
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        switches = 0
        for task in os.listdir("/proc/%d/task" % self.pid):
            try:
                with open("/proc/%d/task/%s/status" % (self.pid, task)) as f:
                    for line in f:
                        if "ctxt_switches" in line:
                            switches += int(line.split()[1])
            except FileNotFoundError:
                pass
        return cpu, switches

    def end(self):
        self.process.kill()
        self.process.wait()


def latencies(program, recorder, since):
    figures = []
    for request in program.requests():
        if request < since:
            continue
        heard = recorder.tone_after(request)
        figures.append((request, None, None) if heard is None else
                       (request, (heard.start - request) * 1000, heard.length_ms))
    return figures


def values(figures):
    return [f[1] for f in figures if f[1] is not None]


def summary(name, figures):
    found = values(figures)
    missing = len(figures) - len(found)
    if not found:
        return "%-13s no tone heard" % name
    return "%-13s median %6.1f ms  min %6.1f  max %6.1f  (%d tones%s)" % (
        name, statistics.median(found), min(found), max(found), len(found),
        ", %d not heard" % missing if missing else "")


def trials_of(program, recorder, trials, keys, apart_s):
    """One program alone: a key every apart_s seconds; its figures."""
    since = time.time()
    for i in range(trials):
        for name in keys[i % len(keys)]:
            program.key(name)
        time.sleep(apart_s)
    time.sleep(1)
    return latencies(program, recorder, since)


def report(figures):
    """figures: {case: (game, bare)} for "steady" and "after silence"."""
    print()
    print("From the request to the first sample heard at half level (ms):")
    for case, (game, bare) in figures.items():
        print(summary(case[:6] + " game", game))
        print(summary(case[:6] + " bare", bare))
    for case, (game, bare) in figures.items():
        gv, bv = values(game), values(bare)
        if gv and bv:
            print("game behind bare, %-13s %5.1f ms (medians); the bare program's own spread "
                  "%.1f ms" % (case + ":", statistics.median(gv) - statistics.median(bv),
                               max(bv) - min(bv)))


def measure(game, bare, recorder, trials, after_key=None, game_keys=(("greater",), ("less",))):
    """Runs the trials with both programs' windows up and the game past its About window;
    prints the figures. after_key(): called after the idle wait, for extra figures.
    game_keys: the keys of each trial in turn, the last of them a command with a click."""
    programs = [game, bare]

    def press(i):
        for name in game_keys[i % len(game_keys)]:
            game.key(name)
    print("steady: keys 1.2 s apart", flush=True)
    since = time.time()
    for i in range(trials):
        press(i)
        time.sleep(0.6)
        bare.key("space")
        time.sleep(0.6)
    time.sleep(1)
    steady_game = latencies(game, recorder, since)
    steady_bare = latencies(bare, recorder, since)

    print("after silence: keys 4.5 s apart", flush=True)
    time.sleep(3.5)
    since = time.time()
    for i in range(trials):
        press(i)
        time.sleep(2.0)
        bare.key("space")
        time.sleep(2.5)
    quiet_game = latencies(game, recorder, since)
    quiet_bare = latencies(bare, recorder, since)

    print("idle: 10 s of silence", flush=True)
    time.sleep(1)
    before = [p.usage() for p in programs]
    time.sleep(10)
    after = [p.usage() for p in programs]

    print()
    print("From the request to the first sample heard at half level (ms):")
    print(summary("steady game", steady_game))
    print(summary("steady bare", steady_bare))
    print(summary("silence game", quiet_game))
    print(summary("silence bare", quiet_bare))
    for name, g, b in (("steady", steady_game, steady_bare),
                       ("after silence", quiet_game, quiet_bare)):
        gv, bv = values(g), values(b)
        if gv and bv:
            print("game behind bare, %-13s %5.1f ms (medians); the bare program's own spread "
                  "%.1f ms" % (name + ":", statistics.median(gv) - statistics.median(bv),
                               max(bv) - min(bv)))
    stops = [wall for wall, hz in game.changes() if hz == 0]

    def asked_ms(request):
        stop = min((t for t in stops if t > request), default=request)
        return (stop - request) * 1000

    print("First click after more than 3 s of silence, each trial (ms late; heard/asked ms):")
    print("  " + "  ".join("%.1f;%.1f/%.1f" % (f[1], f[2], asked_ms(f[0]))
                           if f[1] is not None else "unheard" for f in quiet_game))
    whole = sum(1 for f in steady_game + quiet_game
                if f[1] is not None and abs(f[2] - asked_ms(f[0])) <= 1)
    print("Clicks heard as long as asked (within 1 ms): %d of %d" %
          (whole, len(steady_game) + len(quiet_game)))
    if after_key is not None:
        after_key(steady_game + quiet_game, stops)
    for p, b, a in zip(programs, before, after):
        print("idle %s: %.1f %% of a core, %.1f wake-ups a second" %
              (p.name, (a[0] - b[0]) / 10 * 100, (a[1] - b[1]) / 10))
