#!/usr/bin/env python3
"""The game's speech through a real speech-dispatcher of the test's own.

Usage: speech_test.py CARDOVAN CASE [FAKE-A11Y-STATUS]
  hand       cardovan --speak /CHEAT plays a whole fixed hand (queen and seven against nine
             and king, a stay, the house wins); what the server was given to say must hold,
             in order, each card as it lands, the totals, the message, the result and the
             score, with no line said twice in a row; Space says the whole table again.
  no-server  with no server to reach (and none to start), the game says so in one line on
             standard error and plays on silently.
  screen-reader-on, screen-reader-off
             without the switch, on a session bus of the test's own where FAKE-A11Y-STATUS
             answers for the accessibility bus: speech starts when the screen reader flag is
             on, and nothing is said when it is off.
The server runs with its own home, configuration and socket folders, its `generic` output
module pointed at a command that appends each text to a file: no audio device. Exits 77
(skipped) when speech-dispatcher, Xvfb or xdotool is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, condition, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def start_display():
    read_end, write_end = os.pipe()
    display = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                "640x480x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                               stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            fail("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return display, ":" + number.decode().strip()


def private_environment(root, display):
    env = dict(os.environ)
    for name in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"):
        path = os.path.join(root, name.lower())
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    env["DISPLAY"] = display
    env["SDL_AUDIODRIVER"] = "dummy"
    # SDL's and the system libraries' own allocations kept to the end are no leak of ours.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    # No session bus: the screen reader flag cannot be read, only the switch counts.
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return env


def start_server(env, spoken):
    config = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"), exist_ok=True)
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        conf.write('AddModule "capture" "sd_generic" "capture.conf"\n'
                   "DefaultModule capture\n"
                   'AudioOutputMethod "alsa"\n'
                   'AudioALSADevice "null"\n')
    # The module's command is a shell line: the file's name goes in through the environment.
    env["CARDOVAN_SPOKEN"] = spoken
    with open(os.path.join(config, "modules", "capture.conf"), "w") as conf:
        conf.write("GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> \\\"$CARDOVAN_SPOKEN\\\"\"\n"
                   'GenericLanguage "en" "en" "utf-8"\n'
                   'AddVoice "en" "MALE1" "capture"\n')
    server = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    wait_for("the speech server's socket", lambda: os.path.exists(socket))
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    subprocess.run(["spd-say", "-w", "ready"], env=env, check=True, timeout=30)
    wait_for("the capture module", lambda: "ready" in spoken_lines(spoken))
    return server


def spoken_lines(path):
    try:
        with open(path) as spoken:
            return [line.strip() for line in spoken.read().splitlines() if line.strip()]
    except FileNotFoundError:
        return []


def window_of(env):
    def find():
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Cardovan$"],
                             env=env, capture_output=True, text=True).stdout.split()
        return ids[0] if ids else None
    return wait_for("the game's window", find)


def key(env, window, name):
    subprocess.run(["xdotool", "key", "--window", window, name], env=env, check=True)


def said_in_order(lines, expected):
    """expected must appear in what was said in this order (the module says a text sentence
    by sentence, a line each); returns the first missing one."""
    said, at = " ".join(lines), 0
    for text in expected:
        found = said.find(text, at)
        if found < 0:
            return text
        at = found + len(text)
    return None


def hand_case(cardovan, env, spoken):
    game = subprocess.Popen([cardovan, "--speak", "/CHEAT"], env=env,
                            stderr=subprocess.PIPE, text=True)
    try:
        window = window_of(env)
        # At start: the whole table, the About window with it.
        wait_for("the About window said", lambda: "Brennick" in spoken_lines(spoken))
        for name in ("Return", "o"):
            mark = len(spoken_lines(spoken))
            key(env, window, name)
            wait_for("speech after %s" % name, lambda: len(spoken_lines(spoken)) > mark)
        # Each card waits in the cheat card window: a key typed ahead would skip the window.
        key(env, window, "d")
        for count, name in enumerate(("q", "9", "7", "k"), 1):
            wait_for("cheat card window %d" % count,
                     lambda: sum(line.startswith("Cheat card window:")
                                 for line in spoken_lines(spoken)) >= count)
            key(env, window, name)
        wait_for("the deal said", lambda: any("Play your hand" in line
                                              for line in spoken_lines(spoken)))
        key(env, window, "y")
        wait_for("the score said", lambda: "Score: -10" in spoken_lines(spoken))
        lines = spoken_lines(spoken)
        missing = said_in_order(lines, [
            "Players Hand: Queen of diamonds. Total 10.",
            "House: Nine of diamonds. Total 9.",
            "Players Hand: Seven of diamonds. Total 17.",
            "House: a face-down card. Total 9.",
            "Play your hand",
            "House: King of diamonds. Total 19.",
            "Players Hand result: Loser -10",
            "Score: -10",
        ])
        if missing:
            fail("never said, or not in order: %r; said:\n%s" % (missing, "\n".join(lines)))
        said = " ".join(lines)
        for text in ("Players Hand: Seven of diamonds.", "House: King of diamonds.",
                     "Players Hand result: Loser -10", "Score: -10"):
            if said.count(text) != 1:
                fail("%r said %d times:\n%s" % (text, said.count(text), "\n".join(lines)))
        # The repeat key: the whole table, the game's own keys untouched.
        mark = len(lines)
        key(env, window, "space")
        wait_for("the table said again",
                 lambda: "Players Hand: Queen of diamonds, Seven of diamonds. Total 17."
                 in " ".join(spoken_lines(spoken)[mark:]))
        key(env, window, "q")
        wait_for("the exit question",
                 lambda: any(line.startswith("Do You Want To Exit?")
                             for line in spoken_lines(spoken)[mark:]))
        key(env, window, "k")
        if game.wait(timeout=30) != 0:
            fail("the game ended with %d: %s" % (game.returncode, game.stderr.read()))
        errors = game.stderr.read()
        if errors.strip():
            fail("the game wrote on standard error: " + errors)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def no_server_case(cardovan, env):
    # An address where nothing listens, and a server that cannot be started from there.
    env["SPEECHD_ADDRESS"] = "unix_socket:" + os.path.join(env["XDG_RUNTIME_DIR"], "none.sock")
    game = subprocess.Popen([os.path.abspath(cardovan), "--speak"], env=env,
                            stderr=subprocess.PIPE, text=True)
    try:
        window = window_of(env)
        key(env, window, "Return")
        key(env, window, "q")
        key(env, window, "k")
        if game.wait(timeout=30) != 0:
            fail("the game ended with %d: %s" % (game.returncode, game.stderr.read()))
        errors = [line for line in game.stderr.read().splitlines() if line.strip()]
        if len(errors) != 1 or "speech" not in errors[0]:
            fail("expected one line about speech on standard error, got %r" % errors)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def start_session_bus(env, fake, flag, helpers):
    """A session bus of the test's own, with the stand-in for the accessibility bus on it;
    both go into helpers, to be ended by the caller."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    helpers.insert(0, bus)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    if not env["DBUS_SESSION_BUS_ADDRESS"]:
        fail("dbus-daemon gave no address")
    status = subprocess.Popen([fake, flag], env=env, stdout=subprocess.PIPE, text=True)
    helpers.insert(0, status)
    if status.stdout.readline().strip() != "ready":
        fail("the accessibility bus stand-in did not start")


def screen_reader_case(cardovan, env, spoken, on):
    game = subprocess.Popen([cardovan], env=env, stderr=subprocess.PIPE, text=True)
    try:
        window = window_of(env)
        if on:
            wait_for("speech without the switch", lambda: "Brennick" in spoken_lines(spoken))
        key(env, window, "Return")
        key(env, window, "q")
        if on:
            wait_for("the exit question", lambda: any(line.startswith("Do You Want To Exit?")
                                                      for line in spoken_lines(spoken)))
        key(env, window, "k")
        if game.wait(timeout=30) != 0:
            fail("the game ended with %d: %s" % (game.returncode, game.stderr.read()))
        if not on and spoken_lines(spoken) != ["ready"]:
            fail("spoke with the screen reader off: %r" % spoken_lines(spoken))
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


CASES = ("hand", "no-server", "screen-reader-on", "screen-reader-off")


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[2] not in CASES:
        print("usage: speech_test.py CARDOVAN %s [FAKE-A11Y-STATUS]" % "|".join(CASES),
              file=sys.stderr)
        return 2
    cardovan, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    server_wanted = case != "no-server"
    tools = ["Xvfb", "xdotool"] + (["speech-dispatcher", "spd-say"] if server_wanted else [])
    if case.startswith("screen-reader"):
        tools.append("dbus-daemon")
        if len(sys.argv) != 4:
            print("usage: the screen reader cases need FAKE-A11Y-STATUS", file=sys.stderr)
            return 2
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("SKIP: missing " + ", ".join(missing), flush=True)
        return SKIP
    root = tempfile.mkdtemp(prefix="cardovan-speech-")
    display, name = start_display()
    server = None
    helpers = []
    try:
        env = private_environment(root, name)
        spoken = os.path.join(root, "spoken.txt")
        if server_wanted:
            server = start_server(env, spoken)
        if case == "hand":
            hand_case(cardovan, env, spoken)
        elif case == "no-server":
            no_server_case(cardovan, env)
        else:
            on = case == "screen-reader-on"
            start_session_bus(env, os.path.abspath(sys.argv[3]), "true" if on else "false",
                              helpers)
            screen_reader_case(cardovan, env, spoken, on)
    finally:
        for helper in helpers:
            helper.terminate()
            helper.wait()
        if server:
            server.terminate()
            server.wait()
        display.terminate()
        display.wait()
        shutil.rmtree(root, ignore_errors=True)
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
