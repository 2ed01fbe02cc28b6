#!/usr/bin/env python3
"""The SDL2 game's sound, heard through a sound server's null sink.

Usage: pulse_sound_test.py CARDOVAN

Runs inside tests/support/with-pulse-sink (PULSE_SERVER, SDL_AUDIODRIVER=pulseaudio) on a
virtual display of its own, and plays the deal of tests/support/sound_check.py: every click
and the win tune heard whole and on time, the first click after the silence that closed the
device no later than the others. Exits 77 (skipped) when Xvfb, xdotool or parec is missing.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import sound_check  # noqa: E402

# The speaker's lead and the server's buffers come to about 10 ms: a tone later than this
# waited for a device; it was not slowed by a loaded machine.
ON_TIME_MS = 100


def main():
    if len(sys.argv) != 2:
        print("usage: pulse_sound_test.py CARDOVAN", file=sys.stderr)
        return 2
    if shutil.which("Xvfb") is None:
        print("SKIP: missing Xvfb", flush=True)
        return sound_check.SKIP
    read_end, write_end = os.pipe()
    display = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                "640x480x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                               stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                sound_check.fail("Xvfb did not start")
            number += chunk
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        return sound_check.check([os.path.abspath(sys.argv[1])], [], ON_TIME_MS)
    finally:
        display.terminate()
        display.wait()


if __name__ == "__main__":
    sys.exit(main())
