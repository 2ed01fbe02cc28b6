#!/usr/bin/env python3
"""Smoke test of the real SDL2 window on a virtual X display.

Usage: real_window_smoke.py CARDOVAN SEND-CLOSE-REQUEST WIDTHxHEIGHT SHOT-DIR

Starts the game under xvfb-run with a screen of the given size, waits for its window,
and checks through screenshots of the display that
  - the window is the frame at the largest whole scale that fits (1x on 640x480, 2x on
    1600x1200), every game pixel a solid block of its palette colour;
  - the table is there: cyan table, light grey windows, the About window open;
  - a key typed into the window reaches the game (Enter closes the About window);
  - a click reaches it at the right screen coordinates (the Sound button flips the
    sound indicator), and text input does too (the 'o' key flips it back);
  - at 2x, a resized window keeps the frame centred at 2x, and clicks still hit;
  - closing the window asks "Do You Want To Exit?" and 'k' ends the program with code 0.
The screenshots stay in SHOT-DIR for a look. Exits 77 (skipped) when xvfb-run, xdotool
or ImageMagick's import is missing.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from shots import Shot  # noqa: E402

SKIP = 77
CYAN, LIGHT_GREY, BLACK, DARK_GREY = 0x00AAAA, 0xAAAAAA, 0x000000, 0x555555


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


class Display:
    def __init__(self, shot_dir):
        self.shot_dir = shot_dir
        self.count = 0

    def shot(self, name):
        """The whole display, kept as SHOT-DIR/NN-name.png."""
        self.count += 1
        return Shot.take(os.path.join(self.shot_dir, "%02d-%s.png" % (self.count, name)))


class Window:
    def __init__(self, wid, x, y, w, h):
        self.wid, self.x, self.y, self.w, self.h = wid, x, y, w, h
        self.scale = w // 640

    def block(self, shot, sx, sy):
        """The colours of the display pixels showing game pixel (sx, sy)."""
        s = self.scale
        return {shot.at(self.x + s * sx + dx, self.y + s * sy + dy)
                for dx in range(s) for dy in range(s)}

    def colour(self, shot, sx, sy):
        colours = self.block(shot, sx, sy)
        if len(colours) != 1:
            fail("game pixel (%d, %d) is not one solid block at %dx: %s (%s)"
                 % (sx, sy, self.scale, sorted(map(hex, colours)), shot.path))
        return colours.pop()

    def expect(self, shot, sx, sy, colour, what):
        got = self.colour(shot, sx, sy)
        if got != colour:
            fail("%s: game pixel (%d, %d) is %06X, expected %06X (%s)"
                 % (what, sx, sy, got, colour, shot.path))

    def region(self, shot, x1, y1, x2, y2):
        return [self.colour(shot, x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]

    def point(self, sx, sy):
        s = self.scale
        run("xdotool", "mousemove", str(self.x + s * sx + s // 2), str(self.y + s * sy + s // 2))

    def click(self, sx, sy):
        self.point(sx, sy)
        run("xdotool", "click", "1")


# How long a wait for a window, a picture or a process may take before the test calls it a
# hang: a guard, not a speed goal, so generous enough for a machine with every core busy.
HANG_GUARD_S = 60.0


def wait_for(what, condition, timeout=HANG_GUARD_S):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def frame_log_lines(frame_log):
    try:
        with open(frame_log) as log:
            return log.read().splitlines()
    except FileNotFoundError:
        return []


def frame_log_mark(frame_log):
    """Where the game's frame log stands: taken before an input whose picture is waited for."""
    return len(frame_log_lines(frame_log))


def wait_until_settled(frame_log, what, since=0):
    """Waits until the game, started with CARDOVAN_FRAME_LOG=frame_log, has presented a frame
    after line since of its log (a frame_log_mark) and then, every frame shown, waits for
    input with nothing else to do."""
    def settled():
        lines = frame_log_lines(frame_log)[since:]
        return (any(line.startswith("present ") for line in lines)
                and lines[-1].startswith("idle "))

    wait_for("the window to settle after " + what, settled)


def find_window(game):
    def found():
        if game.poll() is not None:
            fail("the game ended before its window appeared (exit %d)" % game.returncode)
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Cardovan$"],
                             capture_output=True, text=True).stdout.split()
        return ids[-1] if ids else None

    wid = wait_for("the window", found)
    geometry = dict(line.split("=", 1) for line in run(
        "xdotool", "getwindowgeometry", "--shell", wid).split())
    return Window(wid, int(geometry["X"]), int(geometry["Y"]), int(geometry["WIDTH"]),
                  int(geometry["HEIGHT"]))


def inside(cardovan, send_close, size, shot_dir):
    screen_w, screen_h = (int(v) for v in size.split("x"))
    expected_scale = max(1, min(screen_w // 640, screen_h // 480))
    frame_log = os.path.join(shot_dir, "frames.log")
    env = dict(os.environ, CARDOVAN_FRAME_LOG=frame_log)
    # Libraries that SDL loads at run time (D-Bus, GL) leave blocks behind and are unloaded
    # before a leak report could name them; the game's own leaks are the headless tests' job.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    with open(os.path.join(shot_dir, "stderr.txt"), "w") as stderr:
        game = subprocess.Popen([cardovan], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=stderr)
    try:
        window = find_window(game)
        if (window.w, window.h) != (640 * expected_scale, 480 * expected_scale):
            fail("window is %dx%d on a %s display, expected %dx scale"
                 % (window.w, window.h, size, expected_scale))
        display = Display(shot_dir)

        marks = [0]

        def settled(what):
            wait_until_settled(frame_log, what, marks[0])

        def mark():
            marks[0] = frame_log_mark(frame_log)

        settled("start-up")
        start = display.shot("start")
        # The table at points clear of the About window.
        window.expect(start, 50, 300, CYAN, "table")
        window.expect(start, 5, 100, CYAN, "table")
        window.expect(start, 65, 100, LIGHT_GREY, "Players Hand window")
        window.expect(start, 500, 240, DARK_GREY, "House title box")
        window.expect(start, 100, 300, BLACK, "House card area")
        window.expect(start, 20, 440, LIGHT_GREY, "message panel")
        about = window.colour(start, 225, 300)
        if about == BLACK:
            fail("no About window at start-up (%s)" % start.path)
        indicator_on = window.region(start, 27, 28, 106, 35)

        # Keyboard focus follows the pointer on a display without a window manager.
        window.point(320, 470)
        mark()
        run("xdotool", "key", "Return")
        settled("the About window closing")
        table = display.shot("about-closed")
        window.expect(table, 225, 300, BLACK, "House card area after the About window")

        mark()
        window.click(164 + 22, 372 + 24)  # the Sound button
        settled("the Sound button")
        sound_off = display.shot("sound-off")
        if window.region(sound_off, 27, 28, 106, 35) == indicator_on:
            fail("a click on the Sound button did not change the sound indicator (%s)"
                 % sound_off.path)

        mark()
        run("xdotool", "type", "o")
        settled("the o key")
        sound_on = display.shot("sound-on")
        if window.region(sound_on, 27, 28, 106, 35) != indicator_on:
            fail("the o key did not turn the sound back on (%s)" % sound_on.path)

        if window.scale >= 2:
            # A window resized by the player: the frame stays at a whole scale, centred, and
            # clicks still land where they are aimed.
            mark()
            run("xdotool", "windowsize", window.wid, str(window.w + 100), str(window.h + 60))
            settled("the resize")
            window.x += 50
            window.y += 30
            resized = display.shot("resized")
            window.expect(resized, 50, 300, CYAN, "table in the resized window")
            if resized.at(window.x - 1, window.y + 100) != BLACK:
                fail("no black bar left of the frame in the resized window (%s)" % resized.path)
            mark()
            window.click(164 + 22, 372 + 24)
            settled("the Sound button in the resized window")
            if window.region(display.shot("resized-sound-off"), 27, 28, 106, 35) == indicator_on:
                fail("a click in the resized window missed the Sound button")
            mark()
            run("xdotool", "type", "o")
            settled("the o key")
            sound_on = display.shot("resized-sound-on")

        mark()
        run(send_close, window.wid)
        settled("the exit confirmation")
        confirm = display.shot("exit-confirmation")
        if window.region(confirm, 150, 150, 490, 330) == window.region(sound_on, 150, 150, 490, 330):
            fail("closing the window opened no exit confirmation (%s)" % confirm.path)
        if game.poll() is not None:
            fail("closing the window ended the game without asking (exit %d)" % game.returncode)

        run("xdotool", "key", "k")
        try:
            code = game.wait(timeout=HANG_GUARD_S)
        except subprocess.TimeoutExpired:
            fail("the game did not end after OK in the exit confirmation")
        if code != 0:
            fail("the game ended with exit code %d after OK (see %s)"
                 % (code, os.path.join(shot_dir, "stderr.txt")))
        print("ok: %dx window on %s; table, keys, click, close and exit checked; shots in %s"
              % (window.scale, size, shot_dir))
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--inside":
        inside(*sys.argv[2:])
        return
    if len(sys.argv) != 5:
        print(__doc__)
        sys.exit(2)
    cardovan, send_close, size, shot_dir = sys.argv[1:]
    for tool in ("xvfb-run", "xdotool", "import", "convert"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            sys.exit(SKIP)
    shutil.rmtree(shot_dir, ignore_errors=True)
    os.makedirs(shot_dir)
    result = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %sx24" % size,
                             sys.executable, os.path.abspath(__file__), "--inside",
                             cardovan, send_close, size, shot_dir])
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
