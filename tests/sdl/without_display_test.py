#!/usr/bin/env python3
"""The game on a terminal without a display it can use.

Usage: without_display_test.py CARDOVAN VERSION switches|no-display

  switches    --help and --version print the usage or "cardovan VERSION" on stdout and end
              with 0 without looking for a display (none is set); the same words later on
              the command line are the game's, which then looks for one.
  no-display  with no display set, an unreachable X display and an unreachable Wayland
              display: exit 2 and exactly one line on stderr, naming what could not be
              opened (no line from the libraries SDL uses).
"""

import os
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def run(cardovan, args, **env_changes):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER")}
    # Libraries that SDL loads at run time (D-Bus) leave blocks behind; not the game's leaks.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    env.update(env_changes)
    done = subprocess.run([cardovan, *args], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def switches(cardovan, version):
    code, out, err = run(cardovan, ["--version"])
    if (code, out, err) != (0, "cardovan %s\n" % version, ""):
        fail("--version: exit %d, stdout %r, stderr %r" % (code, out, err))
    code, out, err = run(cardovan, ["--help"])
    if code != 0 or err or not out.startswith("Usage: cardovan "):
        fail("--help: exit %d, stdout %r, stderr %r" % (code, out, err))
    for word in ("/DEBUG", "/CHEAT", "man 6 cardovan"):
        if word not in out:
            fail("--help does not mention %s:\n%s" % (word, out))
    for args in (["/CHEAT", "--help"], ["--HELP"], ["-h"]):
        code, out, err = run(cardovan, args)
        if code != 2 or out or "display" not in err:
            fail("%s should start the game, which finds no display: exit %d, stdout %r, "
                 "stderr %r" % (" ".join(args), code, out, err))
    print("ok: --help and --version answered without a display; other words left to the game")


def unused_x_display():
    """A display number no X server here has taken."""
    for number in range(4000, 5000):
        if not any(os.path.exists(path % number)
                   for path in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % number
    fail("no free display number")


def no_display(cardovan):
    with tempfile.TemporaryDirectory(prefix="cardovan-runtime-") as runtime:
        x = unused_x_display()
        cases = [
            ("nothing set", {}, "cardovan: no display to open a window on: DISPLAY is not set"),
            ("an unreachable X display", {"DISPLAY": x}, "cardovan: cannot open the display " + x),
            ("an unreachable Wayland display",
             {"WAYLAND_DISPLAY": "cardovan-none", "XDG_RUNTIME_DIR": runtime},
             "cardovan: cannot open the Wayland display cardovan-none"),
        ]
        for name, env, expected in cases:
            code, out, err = run(cardovan, [], **env)
            if code != 2 or out or err.splitlines() != [expected]:
                fail("%s: exit %d, stdout %r, stderr %r; expected exit 2 and only %r"
                     % (name, code, out, err, expected))
            print("ok: %s: %r" % (name, expected))


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("switches", "no-display"):
        print(__doc__)
        sys.exit(2)
    cardovan, version, case = sys.argv[1:]
    if case == "switches":
        switches(cardovan, version)
    else:
        no_display(cardovan)


if __name__ == "__main__":
    main()
