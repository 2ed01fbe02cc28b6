"""The game's sound as a player hears it: one deal played with a sound server's null sink
recorded (tests/support/with-pulse-sink), every tone the game asked for (its tone log,
CARDOVAN_TONE_LOG) held against what was heard.

The game runs with "/CHEAT" on the display in DISPLAY. After more than 3 s of silence (the
sound device is closed or paused by then) the deal: Deal, the cards 10, 7, 9, 10 chosen in
the cheat card windows (player 19 against the house's 17), then Stay, which plays the win
tune. check() fails unless
  - every tone the game asked for is heard, whole: as long as the game held it (within
    2 ms), and the clicks at 200 Hz, for their 30 ms (within 2 ms: a machine that wakes late
    from each of a click's three 10 ms steps must not make it longer);
  - every tone is heard within the caller's bound of its request, and the first click after
    the silence no more than 10 ms later than the median of the others;
  - the win tune's ten steps are heard at 110, 120, ..., 200 Hz, each as long as the game
    held it (within a period of the step's pitch and a millisecond).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import sink_recorder

SKIP = 77
# The first click after the silence starts the paused device: no later than the others.
FIRST_AFTER_SILENCE_MS = 10
WHOLE_MS = 2.0
CLICK_HZ = 200
CLICK_MS = 30.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def key(window, name):
    subprocess.run(["xdotool", "key", "--window", window, name], check=True,
                   capture_output=True)


def find_window(game):
    deadline = time.monotonic() + 60
    while True:
        found = subprocess.run(["xdotool", "search", "--name", "^Cardovan$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        if game.poll() is not None:
            fail(f"the game ended with status {game.returncode} before its window came")
        if time.monotonic() > deadline:
            fail("no window named Cardovan within 60 s")
        time.sleep(0.2)


def wait_for_tones(log, since, done, what, seconds=30):
    deadline = time.monotonic() + seconds
    while True:
        tones = sink_recorder.requested_tones(log, since)
        if done(tones):
            return tones
        if time.monotonic() > deadline:
            fail(f"{what}: the game asked for {len(tones)} tones within {seconds} s")
        time.sleep(0.2)


def check(game_argv, tools, on_time_ms):
    """Plays the deal with the game started by game_argv, and checks what was heard; the
    test's exit code."""
    missing = [tool for tool in tools + ["xdotool", "parec"] if shutil.which(tool) is None]
    if missing:
        print("SKIP: missing " + ", ".join(missing), flush=True)
        return SKIP
    if "PULSE_SERVER" not in os.environ:
        fail("no sound server (run it in tests/support/with-pulse-sink)")
    work = tempfile.mkdtemp(prefix="win32-sound.")
    log = os.path.join(work, "tones.log")
    recorder = sink_recorder.Recorder()
    game = subprocess.Popen(game_argv + ["/CHEAT"],
                            env=dict(os.environ, CARDOVAN_TONE_LOG=log),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(game)
        time.sleep(1)
        key(window, "Return")  # the About window
        # Silence for longer than the wave output stays running without a tone.
        time.sleep(4.5)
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
        recorder.wait_until(tones[-1][1] + 0.5)
    finally:
        game.kill()
        game.wait()
        recorder.stop()

    start, end, changes = tones[-1]
    tune_pitches = [hz for _, hz in changes]
    if tune_pitches[-10:] != [100 + 10 * i for i in range(1, 11)]:
        fail(f"the last tone does not end in the win tune: {tune_pitches}")
    heard = recorder.tone_after(start, within=3.0)
    asked = [((b[0] if b else end) - a[0]) * 1000
             for a, b in zip(changes, changes[1:] + [None])]
    lengths = heard.step_lengths_ms(tune_pitches)
    print("win tune steps asked for (ms): " + " ".join(f"{v:.1f}" for v in asked))
    print("win tune steps heard (ms):     " + " ".join(f"{v:.1f}" for v in lengths))
    print(f"{len(tones)} tones asked for", flush=True)
    lateness = []
    for index, (start, end, changes) in enumerate(tones):
        asked_ms = (end - start) * 1000
        heard = recorder.tone_after(start, within=1.0)
        what = f"tone {index + 1} ({changes[0][1]} Hz, {asked_ms:.1f} ms)"
        if heard is None:
            fail(f"{what} was never heard")
        late_ms = (heard.start - start) * 1000
        print(f"{what}: heard {late_ms:.1f} ms after the request, for {heard.length_ms:.1f} ms",
              flush=True)
        lateness.append(late_ms)
        if late_ms > on_time_ms:
            fail(f"{what} was heard {late_ms:.1f} ms after the request")
        if abs(heard.length_ms - asked_ms) > WHOLE_MS:
            fail(f"{what} was heard for {heard.length_ms:.1f} ms, not as long as asked")
        pitches = [hz for _, hz in changes]
        if len(pitches) == 1 and abs(heard.pitch_hz() - pitches[0]) > pitches[0] * 0.02:
            fail(f"{what} was heard at {heard.pitch_hz():.1f} Hz")
        if pitches == [CLICK_HZ] and abs(heard.length_ms - CLICK_MS) > WHOLE_MS:
            fail(f"{what}, a click, was heard for {heard.length_ms:.1f} ms, not {CLICK_MS:.0f}")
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
    shutil.rmtree(work, ignore_errors=True)
    print("PASS", flush=True)
    return 0
