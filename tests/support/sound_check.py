"""The game's sound as a player hears it: one deal played with a sound server's null sink
recorded (tests/support/with-pulse-sink), every tone the game asked for (its tone log,
CARDOVAN_TONE_LOG) held against what was heard.

The game runs with "/CHEAT" on the display in DISPLAY. Once its sound device rests (closed,
or paused: no stream of it plays) after its silence at start-up, the deal: Deal, the cards
10, 7, 9, 10 chosen in the cheat card windows (player 19 against the house's 17), then Stay,
which plays the win tune. Only what holds however busy the machine is, is checked:
  - the tones are heard in the order asked for, each whole: as long as the game held it
    (within a millisecond), at its pitch;
  - each click is asked for 30 ms: its three 10 ms steps are placed end to end, not from the
    game's late wake-ups;
  - each tone is heard within the caller's bound of its request (a bound that only waiting
    for a device exceeds), and the first click after the rest no more than 10 ms later than
    the median of the others;
  - the win tune's ten steps are heard at 110, 120, ..., 200 Hz, each as long as the game
    held it (within a period of the step's pitch and a millisecond);
  - after the tune the device rests again, and not before 3 s of silence.
Every wait is for a condition (a pixel, a line of the log, a sample recorded, a stream of the
server gone), with a limit against a hang.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import sink_recorder
from shots import Shot

SKIP = 77
# The first click after the silence starts the resting device: no later than the others.
FIRST_AFTER_SILENCE_MS = 10
WHOLE_MS = 1.0
CLICK_HZ = 200
CLICK_MS = 30.0
# The tone log writes microseconds, each from two clocks read one after the other.
ASKED_MS = 0.2
REST_AFTER_S = 3.0
DARK_GREY, BLACK = 0x555555, 0x000000
ABOUT_TITLE = (230, 165)  # left of the About window's title text
ABOUT_BODY = (205, 300)   # the About window; the Players Hand card area without it


# Where a failed check leaves what was recorded (raw s16le mono at 48 kHz), for a look.
_keep = {}


def fail(message):
    print("FAIL: " + message, flush=True)
    if _keep:
        path = os.path.join(_keep["work"], "recording.raw")
        with open(path, "wb") as f:
            f.write(_keep["recorder"].samples)
        print(f"the recording and the tone log are in {_keep['work']}", flush=True)
    sys.exit(1)


def wait_until(condition, what, seconds=30, every=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"{what} within {seconds} s")
        time.sleep(every)


def key(window, name):
    subprocess.run(["xdotool", "key", "--window", window, name], check=True,
                   capture_output=True)


def find_window(game):
    def found():
        if game.poll() is not None:
            fail(f"the game ended with status {game.returncode} before its window came")
        names = subprocess.run(["xdotool", "search", "--name", "^Cardovan$"],
                               capture_output=True, text=True).stdout.split()
        return names[0] if names else None
    return wait_until(found, "no window named Cardovan", seconds=60, every=0.2)


def game_pixel(window, work, x, y):
    """The colour of the game's screen pixel (x, y), from a screenshot of the display: the
    frame sits centred in the window's client area at 1x."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True)
    if info.returncode != 0:
        return None
    values = {}
    for line in info.stdout.splitlines():
        name, _, value = line.strip().partition(":")
        values[name] = value.strip()
    left, top = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    width, height = int(values["Width"]), int(values["Height"])
    shot = Shot.take(os.path.join(work, "screen.png"))
    return shot.at(left + (width - 640) // 2 + x, top + (height - 480) // 2 + y)


def playing_streams():
    """How many streams the sound server plays (not corked), or None when it cannot say."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"], capture_output=True, text=True)
    if listing.returncode != 0:
        return None
    streams = listing.stdout.count("Sink Input #")
    corked = listing.stdout.count("Corked: yes")
    return streams - corked


def wait_for_rest(what):
    """Until the game's sound device rests: the server plays no stream. The wall time seen."""
    wait_until(lambda: playing_streams() == 0, f"{what}: the sound device did not rest",
               seconds=60)
    return time.time()


def wait_for_tones(log, since, done, what, seconds=60):
    return wait_until(lambda: (lambda tones: tones if done(tones) else None)(
        sink_recorder.requested_tones(log, since)), f"{what}: the game did not ask for the tones",
        seconds=seconds, every=0.2)


def check(game_argv, tools, on_time_ms):
    """Plays the deal with the game started by game_argv, and checks what was heard; the
    test's exit code."""
    missing = [tool for tool in tools + ["xdotool", "xwininfo", "import", "convert", "parec",
                                         "pactl"] if shutil.which(tool) is None]
    if missing:
        print("SKIP: missing " + ", ".join(missing), flush=True)
        return SKIP
    if "PULSE_SERVER" not in os.environ:
        fail("no sound server (run it in tests/support/with-pulse-sink)")
    work = tempfile.mkdtemp(prefix="game-sound.")
    log = os.path.join(work, "tones.log")
    recorder = sink_recorder.Recorder()
    _keep.update(work=work, recorder=recorder)
    game = subprocess.Popen(game_argv + ["/CHEAT"],
                            env=dict(os.environ, CARDOVAN_TONE_LOG=log),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(game)
        wait_until(lambda: game_pixel(window, work, *ABOUT_TITLE) == DARK_GREY,
                   "the About window did not show")
        key(window, "Return")
        wait_until(lambda: game_pixel(window, work, *ABOUT_BODY) == BLACK,
                   "Enter did not close the About window")
        # The keys wake the device up ahead of a click; it rests after the silence.
        wait_for_rest("after start-up")
        if sink_recorder.requested_tones(log):
            fail("the game sounded before the deal")
        since = time.time()
        # Deal, then the four cheat card windows, each waiting for its key: the player's
        # 10 and 9, the house's 7 and (face down) 10.
        key(window, "d")
        for card in "1791":
            key(window, card)
        # The deal: Deal's click, then for each card its window's click, and for the three
        # face-up cards the click of laying it.
        wait_for_tones(log, since, lambda tones: len(tones) >= 8, "the deal")
        key(window, "y")  # Stay: its click, then the house stands on 17 and the win tune
        tones = wait_for_tones(log, since, lambda tones: tones and len(tones[-1][2]) >= 10,
                               "the win tune")
        if not recorder.wait_until(tones[-1][1] + 0.5):
            fail("the recording did not reach the end of the win tune")
        rested = wait_for_rest("after the win tune")
    finally:
        game.kill()
        game.wait()
        recorder.stop()

    start, end, changes = tones[-1]
    tune_pitches = [hz for _, hz in changes]
    if tune_pitches[-10:] != [100 + 10 * i for i in range(1, 11)]:
        fail(f"the last tone does not end in the win tune: {tune_pitches}")
    heard = recorder.tone_after(start, within=3.0)
    if heard is None:
        fail("the win tune was never heard")
    asked = [((b[0] if b else end) - a[0]) * 1000
             for a, b in zip(changes, changes[1:] + [None])]
    lengths = heard.step_lengths_ms(tune_pitches)
    print("win tune steps asked for (ms): " + " ".join(f"{v:.1f}" for v in asked))
    print("win tune steps heard (ms):     " + " ".join(f"{v:.1f}" for v in lengths))
    print(f"{len(tones)} tones asked for", flush=True)
    lateness = []
    heard_end = 0.0
    for index, (start, end, changes) in enumerate(tones):
        asked_ms = (end - start) * 1000
        heard = recorder.tone_after(start, within=1.0)
        what = f"tone {index + 1} ({changes[0][1]} Hz, asked for {asked_ms:.2f} ms)"
        if heard is None:
            fail(f"{what} was never heard")
        late_ms = (heard.start - start) * 1000
        print(f"{what}: heard {late_ms:.1f} ms after the request, for {heard.length_ms:.2f} ms",
              flush=True)
        if heard.start <= heard_end:
            fail(f"{what} was heard before the tone asked for ahead of it had ended")
        heard_end = heard.start + heard.length_ms / 1000
        lateness.append(late_ms)
        if late_ms > on_time_ms:
            fail(f"{what} was heard {late_ms:.1f} ms after the request")
        if abs(heard.length_ms - asked_ms) > WHOLE_MS:
            fail(f"{what} was heard for {heard.length_ms:.2f} ms, not as long as asked")
        pitches = [hz for _, hz in changes]
        if len(pitches) == 1 and abs(heard.pitch_hz() - pitches[0]) > pitches[0] * 0.02:
            fail(f"{what} was heard at {heard.pitch_hz():.1f} Hz")
        if set(pitches) == {CLICK_HZ} and asked_ms < 2 * CLICK_MS:
            if abs(asked_ms - CLICK_MS) > ASKED_MS:
                fail(f"{what}, a click, was not asked for {CLICK_MS:.0f} ms: its steps were "
                     "not placed end to end")
    others = sorted(lateness[1:])
    median = others[len(others) // 2]
    if lateness[0] > median + FIRST_AFTER_SILENCE_MS:
        fail(f"the first click after the silence was heard {lateness[0]:.1f} ms after its "
             f"request, the others {median:.1f} ms")
    if len(lengths) != len(asked):
        fail(f"the win tune was heard in {len(lengths)} steps")
    for i, (a, h) in enumerate(zip(asked, lengths)):
        if abs(a - h) > 1000 / tune_pitches[i] + 1:
            fail(f"step {i + 1} of the win tune was heard for {h:.1f} ms, asked for {a:.1f}")
    quiet_s = rested - tones[-1][1]
    print(f"the device rested {quiet_s:.2f} s after the win tune", flush=True)
    if quiet_s < REST_AFTER_S:
        fail(f"the sound device rested {quiet_s:.2f} s after the last tone, before "
             f"{REST_AFTER_S:.0f} s of silence")
    shutil.rmtree(work, ignore_errors=True)
    print("PASS", flush=True)
    return 0
