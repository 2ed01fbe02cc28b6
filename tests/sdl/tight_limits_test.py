#!/usr/bin/env python3
"""The SDL2 game under tight limits never aborts: it plays (silent, when the sound cannot
start), or it ends with exit code 2 and one line on stderr that names the real cause.

Usage: tight_limits_test.py CARDOVAN

  - 4 file descriptors (prlimit --nofile; 1 free): exit 2, and the line says "too few file
    descriptors", not that the display cannot be opened;
  - an address space of 24 to 40 MB (prlimit --as) in steps of 1 MB: the game either shows
    its About window and waits for input, with at most one line on stderr, or ends with exit
    2 and one line; never a signal, never "terminate called".
Each case runs on an X server of its own (Xvfb). Exits 77 (skipped) without Xvfb, and for a
build with the sanitizers, which cannot start in so little address space and check memory
through a pipe that few descriptors leave no room for (the package test runs this on the
player's build).
"""

import os
import shutil
import subprocess
import sys
import tempfile

from real_window_smoke import SKIP, fail, wait_for
from x_session_test import XServer

MB = 1024 * 1024


def sanitized(cardovan):
    libraries = subprocess.run(["ldd", cardovan], capture_output=True, text=True).stdout
    return "libasan" in libraries


def run_limited(cardovan, server, limit, work):
    """Runs the game under prlimit with limit (an option); returns (exit code or None when
    it waits for input, its stderr lines)."""
    frame_log = os.path.join(work, "frames.log")
    stderr_path = os.path.join(work, "stderr.txt")
    env = dict(server.env, SDL_AUDIODRIVER="dummy", CARDOVAN_FRAME_LOG=frame_log)
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    for path in (frame_log, stderr_path):
        if os.path.exists(path):
            os.remove(path)
    with open(stderr_path, "w") as stderr:
        game = subprocess.Popen(["prlimit", limit, cardovan], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=stderr)

    def ended_or_waiting():
        if game.poll() is not None:
            return True
        try:
            with open(frame_log) as log:
                return any(line.startswith("idle ") for line in log)
        except FileNotFoundError:
            return False

    try:
        # A hang guard: a busy machine starts the game slowly.
        wait_for("the game under %s to end or wait for input" % limit, ended_or_waiting,
                 timeout=60)
        code = game.poll()
    finally:
        if game.poll() is None:
            game.kill()
        game.wait()
    with open(stderr_path) as f:
        return code, f.read().splitlines()


def check_descriptors(cardovan, server, work):
    for count in (4,):
        code, lines = run_limited(cardovan, server, "--nofile=%d" % count, work)
        what = "with %d file descriptors" % count
        if code != 2 or len(lines) != 1:
            fail("%s: exit %s and stderr %r; wanted exit 2 and one line" % (what, code, lines))
        if "too few file descriptors" not in lines[0] or "display" in lines[0]:
            fail("%s: %r does not name the cause" % (what, lines[0]))
        print("ok: %s: %s" % (what, lines[0]))


def check_memory(cardovan, server, work):
    outcomes = {}
    for megabytes in range(24, 41):
        code, lines = run_limited(cardovan, server, "--as=%d" % (megabytes * MB), work)
        what = "in %d MB" % megabytes
        if any("terminate called" in line for line in lines):
            fail("%s: the game aborted: %r" % (what, lines))
        if code is None:
            if len(lines) > 1:
                fail("%s: the game plays, but says %r" % (what, lines))
            outcome = "plays" + (" (%s)" % lines[0] if lines else "")
        elif code == 127 and lines and "error while loading shared libraries" in lines[0]:
            outcome = "the loader cannot map the libraries"  # before any code of ours runs
        elif code != 2 or len(lines) != 1 or not lines[0].startswith("cardovan: "):
            fail("%s: exit %s and stderr %r; wanted exit 2 and one line" % (what, code, lines))
        else:
            outcome = "exit 2: " + lines[0]
        outcomes[megabytes] = outcome
        print("ok: %s: %s" % (what, outcome))
    if not any(outcome.startswith("plays") for outcome in outcomes.values()):
        fail("the game played in none of the sizes: the case tests nothing")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    cardovan = os.path.abspath(sys.argv[1])
    if shutil.which("Xvfb") is None or shutil.which("prlimit") is None:
        print("skipped: Xvfb or prlimit is missing")
        sys.exit(SKIP)
    if sanitized(cardovan):
        print("skipped: a build with the sanitizers cannot run under these limits")
        sys.exit(SKIP)
    server = XServer("640x480")
    try:
        with tempfile.TemporaryDirectory(prefix="cardovan-limits-") as work:
            check_descriptors(cardovan, server, work)
            check_memory(cardovan, server, work)
    finally:
        server.stop()


if __name__ == "__main__":
    main()
