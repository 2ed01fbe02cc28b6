#!/usr/bin/env python3
"""The SDL2 window against the X session around it: a display that goes away, no sound
card, a window manager's frame, and fullscreen with and without a window manager.

Usage: x_session_test.py CARDOVAN CASE SHOT-DIR

Cases:
  display-lost     the X server ends (at the About window, at the table, in the middle of
                   a command; terminated and killed): every time the game ends, with a
                   non-zero code and one line on stderr naming the display.
  no-sound         without a sound card: no "ALSA lib" line, at most one line on stderr and
                   it says the game runs silent; the game plays and ends with 0.
  scale-wm         on a 1920 x 1440 display the frame fits at 3x only without a frame
                   around the window: alone the window is 3x, under a window manager (openbox)
                   it is 2x with its frame and the whole picture on the screen.
  sound-reopens    the sound device (SDL's disk driver writing a file) is open only while
                   there is something to play: closed after a few seconds of silence, open
                   again for the next click, which plays whole: one unbroken 200 Hz tone, at
                   least as long as the 30 ms it was held.
  fullscreen       Alt+Enter shows the whole frame centred on the whole display at the
                   largest whole scale, and a second Alt+Enter gives the window back its
                   place and size; without a window manager and under openbox.
Each case starts its own X servers (Xvfb) and leaves nothing running. The screenshots stay
in SHOT-DIR. Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or (for the window manager
cases) openbox is missing.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from real_window_smoke import BLACK, CYAN, HANG_GUARD_S, SKIP, fail, wait_for
from shots import Shot

WHITE, RED, LIGHT_RED = 0xFFFFFF, 0xAA0000, 0xFF5555


class XServer:
    """A virtual X display of its own, optionally with openbox managing its windows."""

    def __init__(self, size, window_manager=False):
        read_end, write_end = os.pipe()
        self.log = tempfile.TemporaryFile("w+")
        # -noreset: the server stays as it is between clients, the test's tools coming and
        # going before the game's first connection included.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=self.log)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            fail("Xvfb did not start: %s" % self.messages())
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        # The game is only started on a display that serves a client: one that does not is
        # the X server's fault, not the game's.
        wait_for("the X server on %s to serve a client" % self.display, self.serves)
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("openbox", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                capture_output=True, text=True).stdout)

    def messages(self):
        self.log.seek(0)
        return self.log.read().strip()[-2000:] or "(nothing on stderr)"

    def serves(self):
        if self.process.poll() is not None:
            fail("Xvfb on %s ended (exit %d): %s"
                 % (self.display, self.process.returncode, self.messages()))
        return subprocess.run(["xprop", "-root", "-display", self.display, "WM_NAME"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              env=self.env).returncode == 0

    def run(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def stop(self, sig=signal.SIGTERM):
        if self.wm is not None and self.wm.poll() is None:
            self.wm.kill()
            self.wm.wait()
        if self.process.poll() is None:
            self.process.send_signal(sig)
            self.process.wait()


class Game:
    def __init__(self, cardovan, server, shot_dir, audio="dummy", **more_env):
        self.server, self.shot_dir = server, shot_dir
        env = dict(server.env, **more_env)
        # Libraries that SDL loads at run time leave blocks behind; not the game's leaks.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""),
                                                     "detect_leaks=0"]))
        env.pop("SDL_AUDIODRIVER", None)
        if audio:
            env["SDL_AUDIODRIVER"] = audio
        self.stderr_path = os.path.join(shot_dir, "stderr-%d.txt" % time.monotonic_ns())
        with open(self.stderr_path, "w") as stderr:
            self.process = subprocess.Popen([cardovan], env=env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=stderr)
        self.shots = 0

    def window(self):
        def found():
            if self.process.poll() is not None:
                fail("the game ended before its window came (exit %d)" % self.process.returncode)
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Cardovan$"],
                                 env=self.server.env, capture_output=True, text=True).stdout
            return ids.split()[-1] if ids.split() else None
        self.wid = wait_for("the game's window", found)
        return self.wid

    def geometry(self):
        """Where the inside of the window is on the screen: x, y, width, height."""
        text = self.server.run("xwininfo", "-id", self.wid)
        values = {}
        for line in text.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def keys(self, *keys):
        x, y, w, h = self.geometry()
        # Focus follows the pointer without a window manager; openbox gives it on a click,
        # and a click in the message window's panel does nothing in the game.
        self.server.run("xdotool", "mousemove", str(max(0, x + w // 2)),
                        str(max(0, min(y + h - 10, y + h // 2 + 200))))
        if self.server.wm is not None:
            self.server.run("xdotool", "windowactivate", "--sync", self.wid)
        for key in keys:
            self.server.run("xdotool", "key", key)

    def shot(self, name):
        self.shots += 1
        return Shot.take(os.path.join(self.shot_dir, "%02d-%s.png" % (self.shots, name)),
                         self.server.env)

    def wait_picture(self, what, condition, name="wait", timeout=HANG_GUARD_S):
        """Screenshots until condition(pixel) holds, pixel(gx, gy) being the colour that
        shows the game's pixel (gx, gy) where the window is now; returns the last shot."""
        deadline = time.monotonic() + timeout
        while True:
            if self.process.poll() is not None:
                fail("the game ended (exit %d) waiting for %s" % (self.process.returncode, what))
            x, y, w, h = self.geometry()
            scale = max(1, min(w // 640, h // 480))
            ox, oy = x + (w - 640 * scale) // 2, y + (h - 480 * scale) // 2
            shot = self.shot(name)

            def pixel(gx, gy):
                return shot.at(ox + scale * gx + scale // 2, oy + scale * gy + scale // 2)
            if condition(pixel):
                return shot
            if time.monotonic() > deadline:
                fail("timed out waiting for %s (see %s)" % (what, shot.path))
            os.remove(shot.path)
            self.shots -= 1

    def stderr_lines(self):
        with open(self.stderr_path) as f:
            return [line.rstrip("\n") for line in f if line.strip()]

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def frame_corners(shot, origin, scale):
    """The game's corner pixels (0, 0), (1, 1) and (639, 479), as shown at origin and scale."""
    ox, oy = origin
    return [shot.at(ox + scale * gx + scale // 2, oy + scale * gy + scale // 2)
            for gx, gy in ((0, 0), (1, 1), (639, 479), (5, 200))]


def expect_frame(shot, origin, scale, what):
    got = frame_corners(shot, origin, scale)
    want = [BLACK, WHITE, CYAN, CYAN]
    if got != want:
        fail("%s: the frame at %s, %dx is not all there: corners %s, expected %s (%s)"
             % (what, origin, scale, [None if c is None else "%06X" % c for c in got],
                ["%06X" % c for c in want], shot.path))


# What the window shows, by a few of the game's pixels.
def about_open(pixel):
    return pixel(50, 300) == CYAN and pixel(225, 300) not in (BLACK, None)


def at_table(pixel):
    return pixel(50, 300) == CYAN and pixel(225, 300) == BLACK


def first_card_laid(pixel):
    """The player's first card is on the table (its slot is black before)."""
    return any(pixel(x, y) not in (BLACK, None) for x in range(102, 155, 4)
               for y in range(100, 175, 4))


def hole_card_laid(pixel):
    """The deal's last card, the house's face down: the end of the deal."""
    return pixel(180, 300) == LIGHT_RED


def exit_question_open(pixel):
    return pixel(160, 230) == RED


def wait_frame(game, origin, scale, what, name):
    """Screenshots until the whole frame shows at origin and scale; origin may be a function,
    asked again for each screenshot (a window that a window manager may still move)."""
    deadline = time.monotonic() + HANG_GUARD_S
    while True:
        at = origin() if callable(origin) else origin
        shot = game.shot(name)
        if frame_corners(shot, at, scale) == [BLACK, WHITE, CYAN, CYAN]:
            return shot
        if time.monotonic() > deadline:
            expect_frame(shot, at, scale, what)  # fails, naming the corners
        os.remove(shot.path)
        game.shots -= 1


def case_display_lost(cardovan, shot_dir):
    moments = [("at the About window", []), ("at the table", ["Return"]),
               ("in the middle of a deal", ["Return", "d"])]
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for name, keys in moments:
            server = XServer("640x480")
            game = Game(cardovan, server, shot_dir)
            try:
                game.window()
                game.wait_picture("the About window", about_open)
                if keys:
                    game.keys(*keys)
                    # In the middle of the deal: its first card laid, three more to come.
                    game.wait_picture(name, first_card_laid if "deal" in name else at_table)
                server.stop(sig)
                started = time.monotonic()
                try:
                    code = game.process.wait(timeout=HANG_GUARD_S)
                except subprocess.TimeoutExpired:
                    fail("%s, X server ended by %s: the game still runs after %.0f s"
                         % (name, signal.Signals(sig).name, HANG_GUARD_S))
                lines = game.stderr_lines()
                if code == 0:
                    fail("%s: exit code 0 after the display went away" % name)
                if len(lines) != 1 or "display" not in lines[0]:
                    fail("%s: stderr should be one line about the display, was %s"
                         % (name, lines))
                print("ok: %s, %s: exit %d after %.0f ms, said %r"
                      % (name, signal.Signals(sig).name, code,
                         1000 * (time.monotonic() - started), lines[0]), flush=True)
            finally:
                game.end()
                server.stop()


def case_no_sound(cardovan, shot_dir):
    server = XServer("640x480")
    game = Game(cardovan, server, shot_dir, audio=None)
    try:
        game.window()
        game.wait_picture("the About window", about_open)
        game.keys("Return")
        game.wait_picture("the table", at_table)
        game.keys("d")  # a deal, with its clicks
        game.wait_picture("the end of the deal", hole_card_laid)
        game.keys("q")
        game.wait_picture("the exit question", exit_question_open)
        game.keys("k")
        try:
            code = game.process.wait(timeout=HANG_GUARD_S)
        except subprocess.TimeoutExpired:
            fail("the game did not end after q and k")
        lines = game.stderr_lines()
        if code != 0:
            fail("exit code %d (stderr %s)" % (code, lines))
        if any("ALSA" in line for line in lines):
            fail("ALSA's noise on stderr: %s" % lines)
        if len(lines) > 1 or (lines and "silent" not in lines[0]):
            fail("stderr should be at most one line saying the game runs silent: %s" % lines)
        print("ok: stderr %s" % lines)
    finally:
        game.end()
        server.stop()


def case_scale_wm(cardovan, shot_dir):
    for window_manager, scale in ((False, 3), (True, 2)):
        server = XServer("1920x1440", window_manager)
        game = Game(cardovan, server, shot_dir)
        try:
            game.window()
            what = "with openbox" if window_manager else "without a window manager"
            # Under a window manager the window takes its final size once it is framed.
            wait_for("%s: the window at %dx on 1920x1440" % (what, scale),
                     lambda: game.geometry()[2:] == (640 * scale, 480 * scale))
            # The window takes its new size and its new place in two steps, which a loaded
            # machine may show apart: where it is, is read again until the frame shows there.
            wait_frame(game, lambda: game.geometry()[:2], scale, what,
                       "scale-wm" if window_manager else "scale-alone")
            x, y, w, h = game.geometry()
            if window_manager:
                # The window manager's frame around it is on the screen as well.
                frame = server.run("xprop", "-id", game.wid, "_NET_FRAME_EXTENTS")
                left, right, top, bottom = (int(v) for v in frame.split("=")[1].split(","))
                if x - left < 0 or y - top < 0 or x + w + right > 1920 or y + h + bottom > 1440:
                    fail("%s: the window's frame is off the screen: inside at %s, frame %s"
                         % (what, (x, y, w, h), (left, right, top, bottom)))
            print("ok: %s, %dx at %s" % (what, scale, (x, y)), flush=True)
        finally:
            game.end()
            server.stop()


def case_fullscreen(cardovan, shot_dir):
    for window_manager in (False, True):
        what = "with openbox" if window_manager else "without a window manager"
        server = XServer("1600x1200", window_manager)
        game = Game(cardovan, server, shot_dir)
        try:
            game.window()
            game.wait_picture("the About window", about_open)
            game.keys("Return")
            game.wait_picture("the table", at_table)
            # A window smaller than fullscreen's picture: 1x, moved off the middle.
            server.run("xdotool", "windowsize", game.wid, "640", "480")
            server.run("xdotool", "windowmove", game.wid, "100", "150")
            tag = "openbox-" if window_manager else "alone-"
            # Windowed once the whole frame shows at 1x where the window now is.
            wait_for("%s: the window at 640x480" % what,
                     lambda: game.geometry()[2:] == (640, 480))
            windowed = game.geometry()
            wait_frame(game, windowed[:2], 1, what + ", windowed", tag + "windowed")
            if game.geometry() != windowed:
                fail("%s: the window moved on from %s to %s" % (what, windowed, game.geometry()))
            game.keys("alt+Return")
            wait_for("the window to cover the display",
                     lambda: game.geometry() == (0, 0, 1600, 1200))
            wait_frame(game, (160, 120), 2, what + ", fullscreen", tag + "fullscreen")
            game.keys("alt+Return")
            wait_for("the window back at %s" % (windowed,),
                     lambda: game.geometry() == windowed)
            wait_frame(game, windowed[:2], 1, what + ", back", tag + "windowed-again")
            print("ok: %s: fullscreen 2x centred, back at %s" % (what, windowed), flush=True)
        finally:
            game.end()
            server.stop()


def audio_threads(pid):
    names = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as f:
                names.append(f.read().strip())
        except (FileNotFoundError, ProcessLookupError):
            pass  # the thread ended since the listing: opening fails, or reading does
    return [name for name in names if "Audio" in name or "audio" in name]


def played_click(raw):
    """The samples in the file once a sound has been played and 100 ms of silence after it,
    or None."""
    try:
        with open(raw, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    samples = [int.from_bytes(data[i:i + 2], "little", signed=True)
               for i in range(0, len(data) - 1, 2)]
    loud = [i for i, v in enumerate(samples) if v != 0]
    return samples if loud and len(samples) - loud[-1] > 4800 else None


def click_shape(samples):
    """The length in ms of the one tone in samples (from the first to the last sample at half
    its peak or more), and the lengths in samples of its whole half-waves: those between two
    sign changes, the ramps at its ends left out."""
    peak = max(abs(v) for v in samples)
    loud = [i for i, v in enumerate(samples) if abs(v) >= peak // 2]
    changes = [i for i in range(loud[0] + 1, loud[-1] + 1)
               if (samples[i - 1] < 0) != (samples[i] < 0)]
    return (loud[-1] + 1 - loud[0]) / 48.0, [b - a for a, b in zip(changes, changes[1:])]


def case_sound_reopens(cardovan, shot_dir):
    server = XServer("640x480")
    raw = os.path.join(shot_dir, "speaker.raw")
    # SDL's disk driver writes what the game plays to a file (afresh at each opening), in
    # the format the game obtained: it asks for 16-bit mono at 48 kHz.
    game = Game(cardovan, server, shot_dir, audio="disk", SDL_DISKAUDIOFILE=raw)
    try:
        game.window()
        game.wait_picture("the About window", about_open)
        game.keys("Return")
        wait_for("the sound device to close after its silence",
                 lambda: not audio_threads(game.process.pid))
        game.keys("greater")  # +10: the button's click
        wait_for("the sound device to open for the click",
                 lambda: audio_threads(game.process.pid))
        samples = wait_for("the click, and silence after it, in the sound file",
                           lambda: played_click(raw))
        length_ms, half_waves = click_shape(samples)
        print("the click: %.1f ms, half-waves of %s samples" % (length_ms, half_waves),
              flush=True)
        # The speaker plays each change sample-exact, so the tone's pitch and its unbroken
        # run do not depend on how the machine schedules the game. Its length does, upwards
        # only: the game holds it for three 10 ms sleeps that a busy machine may make longer
        # (how much is for a benchmark to measure). A tone cut at its start while the device
        # opened is shorter.
        if length_ms < 30 - 1.5:
            fail("the click after the silence is %.1f ms, not the 30 ms it was held"
                 % length_ms)
        if not half_waves or any(abs(n - 120) > 1 for n in half_waves):
            fail("the click after the silence is not one unbroken 200 Hz tone (half-waves of "
                 "120 samples): half-waves of %s samples" % half_waves)
        wait_for("the sound device to close again", lambda: not audio_threads(game.process.pid))
        print("ok: closed in silence; the click after it %.1f ms at 200 Hz" % length_ms)
    finally:
        game.end()
        server.stop()


CASES = {"sound-reopens": case_sound_reopens, "display-lost": case_display_lost, "no-sound": case_no_sound,
         "scale-wm": case_scale_wm, "fullscreen": case_fullscreen}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        print(__doc__)
        sys.exit(2)
    cardovan, case, shot_dir = sys.argv[1:]
    needed = ["Xvfb", "xdotool", "xwininfo", "xprop", "import", "convert"]
    if case in ("scale-wm", "fullscreen"):
        needed.append("openbox")
    for tool in needed:
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            sys.exit(SKIP)
    shutil.rmtree(shot_dir, ignore_errors=True)
    os.makedirs(shot_dir)
    CASES[case](os.path.abspath(cardovan), shot_dir)


if __name__ == "__main__":
    main()
