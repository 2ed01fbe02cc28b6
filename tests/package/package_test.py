#!/usr/bin/env python3
"""Checks the Debian package as a player gets it.

Usage: package_test.py PACKAGE VERSION CARDOVAN-SCRIPT SHOT-DIR

  - its control fields: name, version, architecture, section, computed library dependencies;
  - that it holds exactly what a player needs, and no tool or test;
  - lintian (no error and no warning), desktop-file-validate, appstreamcli validate --no-net;
  - the installed desktop entry holds exactly the keys and values a menu needs (the
    validators accept Terminal=true or a missing Keywords);
  - the icons' pixel sizes match their hicolor folders;
  - unpacked with dpkg-deb -x, the game runs under Xvfb: its window has the class that the
    desktop entry's StartupWMClass names and carries the icon; it equals the headless
    picture (cardovan-script's shot) at start-up, after Enter and in the exit confirmation
    opened by the Quit button, and the OK button ends it with exit code 0;
  - the unpacked game under tight limits of memory and file descriptors plays or ends with
    one line and exit code 2, never aborts (tests/sdl/tight_limits_test.py).
The screenshots stay in SHOT-DIR for a look.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sdl"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from real_window_smoke import (Display, fail, find_window, run,  # noqa: E402
                               frame_log_mark, wait_until_settled)
from shots import Shot  # noqa: E402

APP_ID = "org.cardovan.Cardovan"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
EXPECTED_FILES = {
    "usr/games/cardovan",
    "usr/share/applications/%s.desktop" % APP_ID,
    "usr/share/metainfo/%s.metainfo.xml" % APP_ID,
    "usr/share/man/man6/cardovan.6.gz",
    "usr/share/doc/cardovan/copyright",
    "usr/share/doc/cardovan/changelog.gz",
} | {"usr/share/icons/hicolor/%dx%d/apps/cardovan.png" % (n, n) for n in ICON_SIZES}
# Lintian warnings that are accepted, each with its reason. None so far.
ACCEPTED_WARNINGS = {}

# The installed desktop entry, key by key: a game that opens its own window, found under
# Games and by these words.
DESKTOP_ENTRY = {
    "Type": "Application",
    "Name": "Cardovan",
    "GenericName": "Blackjack",
    "Comment": "Play blackjack at a 16-colour card table of the early 1990s",
    "Exec": "cardovan",
    "Icon": "cardovan",
    "Terminal": "false",
    "Categories": "Game;CardGame;",
    "Keywords": "blackjack;twenty-one;cards;casino;retro;",
    "StartupWMClass": "cardovan",
}

QUIT_BUTTON = (64 + 22, 372 + 24)
OK_BUTTON = (203 + 40, 193 + 15)


def check_control(package, version):
    def field(name):
        return run("dpkg-deb", "-f", package, name).strip()

    for name, expected in (("Package", "cardovan"), ("Version", version),
                           ("Architecture", "amd64"), ("Section", "games")):
        if field(name) != expected:
            fail("control field %s is '%s', expected '%s'" % (name, field(name), expected))
    depends = {item.split()[0]: item for item in
               (part.strip() for part in field("Depends").split(","))}
    # dpkg-shlibdeps names each library's package with the least version the binary needs.
    for library in ("libc6", "libsdl2-2.0-0", "libspeechd2"):
        if library not in depends or "(>= " not in depends[library]:
            fail("Depends does not name %s with a version: '%s'" % (library, field("Depends")))
    # Speech needs a server, which the game does without.
    if field("Suggests") != "speech-dispatcher":
        fail("Suggests is '%s', expected 'speech-dispatcher'" % field("Suggests"))
    print("ok: control fields; Depends: " + field("Depends"))


def check_contents(package):
    files = {}
    for line in run("dpkg-deb", "-c", package).splitlines():
        mode, _owner, _size, _date, _time, name = line.split(None, 5)
        if not mode.startswith("d"):
            files[name.removeprefix("./")] = mode
    if set(files) != EXPECTED_FILES:
        fail("the package holds what it should not: %s; and lacks: %s"
             % (sorted(set(files) - EXPECTED_FILES), sorted(EXPECTED_FILES - set(files))))
    for name, mode in files.items():
        want = "-rwxr-xr-x" if name == "usr/games/cardovan" else "-rw-r--r--"
        if mode != want:
            fail("%s has mode %s, expected %s" % (name, mode, want))
    print("ok: %d files, exactly the player's" % len(files))


def check_lintian(package):
    result = subprocess.run(["lintian", "--tag-display-limit", "0", package],
                            capture_output=True, text=True)
    tags = [line for line in result.stdout.splitlines() if line[:3] in ("E: ", "W: ")]
    left = [tag for tag in tags
            if not any(" %s" % name in tag for name in ACCEPTED_WARNINGS if tag.startswith("W: "))]
    if left or result.returncode != 0:
        fail("lintian (exit %d):\n%s%s" % (result.returncode, "\n".join(left), result.stderr))
    print("ok: lintian, no error and no warning")


def check_validators(root):
    desktop = os.path.join(root, "usr/share/applications/%s.desktop" % APP_ID)
    result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    if result.returncode != 0 or result.stdout.strip():
        fail("desktop-file-validate (exit %d): %s" % (result.returncode, result.stdout))
    metainfo = os.path.join(root, "usr/share/metainfo/%s.metainfo.xml" % APP_ID)
    result = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                            capture_output=True, text=True)
    if result.returncode != 0:
        fail("appstreamcli validate --no-net (exit %d):\n%s" % (result.returncode, result.stdout))
    print("ok: desktop-file-validate and appstreamcli validate --no-net")


def check_desktop_entry(root):
    desktop = os.path.join(root, "usr/share/applications/%s.desktop" % APP_ID)
    with open(desktop, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    if not lines or lines[0] != "[Desktop Entry]":
        fail("%s does not begin with [Desktop Entry]: %r" % (desktop, lines[:1]))
    keys = {}
    for line in lines[1:]:
        if "=" not in line:
            fail("%s: a line that is no key: %r" % (desktop, line))
        key, value = line.split("=", 1)
        if key in keys:
            fail("%s: %s given twice" % (desktop, key))
        keys[key] = value
    if keys != DESKTOP_ENTRY:
        wrong = sorted(k for k in set(keys) | set(DESKTOP_ENTRY)
                       if keys.get(k) != DESKTOP_ENTRY.get(k))
        fail("the desktop entry differs in %s: %s, expected %s"
             % (", ".join(wrong), {k: keys.get(k) for k in wrong},
                {k: DESKTOP_ENTRY.get(k) for k in wrong}))
    print("ok: the desktop entry's %d keys" % len(keys))


def check_icons(root):
    for n in ICON_SIZES:
        path = os.path.join(root, "usr/share/icons/hicolor/%dx%d/apps/cardovan.png" % (n, n))
        with open(path, "rb") as png:
            head = png.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
            fail("%s is not a PNG" % path)
        width, height = struct.unpack(">II", head[16:24])
        if (width, height) != (n, n):
            fail("%s is %dx%d" % (path, width, height))
    print("ok: icons at %s pixels" % ", ".join(map(str, ICON_SIZES)))


def headless_pictures(cardovan_script, shot_dir):
    """The headless game's pictures: at start-up, after Enter, after a click on Quit."""
    names = ("start", "table", "exit-confirmation")
    paths = [os.path.join(shot_dir, "headless-%s.png" % name) for name in names]
    script = os.path.join(shot_dir, "headless.script")
    with open(script, "w") as out:
        out.write("shot %s\nkey Enter\nshot %s\nclick %d %d\nshot %s\n"
                  % (paths[0], paths[1], QUIT_BUTTON[0], QUIT_BUTTON[1], paths[2]))
    subprocess.run([cardovan_script, script], check=True, stdout=subprocess.DEVNULL)
    return dict(zip(names, (Shot(path) for path in paths)))


def expect_same(window_shot, headless, what):
    if (window_shot.width, window_shot.height) != (headless.width, headless.height):
        fail("%s: the display is %dx%d, the headless picture %dx%d"
             % (what, window_shot.width, window_shot.height, headless.width, headless.height))
    if window_shot.data == headless.data:
        return
    differing = [(x, y) for y in range(headless.height) for x in range(headless.width)
                 if window_shot.at(x, y) != headless.at(x, y)]
    x, y = differing[0]
    fail("%s: %d pixels differ from the headless picture, the first at (%d, %d): %06X, "
         "expected %06X (%s, %s)" % (what, len(differing), x, y, window_shot.at(x, y),
                                     headless.at(x, y), window_shot.path, headless.path))


def check_window_identity(cardovan, window):
    """The window's class is the desktop entry's StartupWMClass, and it has the icon."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(cardovan)))
    desktop = os.path.join(root, "usr/share/applications/%s.desktop" % APP_ID)
    with open(desktop) as f:
        wanted = [line.split("=", 1)[1].strip() for line in f
                  if line.startswith("StartupWMClass=")]
    wm_class = run("xprop", "-id", window.wid, "WM_CLASS")
    if not wanted or not wm_class.rstrip().endswith('"%s"' % wanted[0]):
        fail("the window's %s does not match the desktop entry's StartupWMClass %s"
             % (wm_class.strip(), wanted))
    sizes = re.findall(r"Icon \((\d+) x \d+\)", run("xprop", "-id", window.wid, "_NET_WM_ICON"))
    if not sizes:
        fail("the window has no icon (_NET_WM_ICON)")
    print("ok: window class %s as the desktop entry says; its icon at %s pixels"
          % (wanted[0], ", ".join(sizes)))


def inside(cardovan, cardovan_script, shot_dir):
    """Under Xvfb: the unpacked game against the headless pictures."""
    expected = headless_pictures(cardovan_script, shot_dir)
    frame_log = os.path.join(shot_dir, "frames.log")
    env = dict(os.environ, CARDOVAN_FRAME_LOG=frame_log)
    with open(os.path.join(shot_dir, "stderr.txt"), "w") as stderr:
        game = subprocess.Popen([cardovan], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=stderr)
    try:
        window = find_window(game)
        if (window.x, window.y, window.w, window.h) != (0, 0, 640, 480):
            fail("the window is %dx%d at (%d, %d), expected 640x480 at (0, 0)"
                 % (window.w, window.h, window.x, window.y))
        check_window_identity(cardovan, window)
        display = Display(shot_dir)
        wait_until_settled(frame_log, "start-up")
        expect_same(display.shot("start"), expected["start"], "start-up")

        # Keyboard focus follows the pointer on a display without a window manager.
        window.point(320, 470)
        since = frame_log_mark(frame_log)
        run("xdotool", "key", "Return")
        wait_until_settled(frame_log, "the About window closing", since)
        expect_same(display.shot("table"), expected["table"], "after Enter")

        since = frame_log_mark(frame_log)
        window.click(*QUIT_BUTTON)
        wait_until_settled(frame_log, "the Quit button", since)
        expect_same(display.shot("exit-confirmation"), expected["exit-confirmation"],
                    "after a click on Quit")

        window.click(*OK_BUTTON)
        try:
            code = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("the game did not end after a click on OK")
        if code != 0:
            fail("the game ended with exit code %d after OK (see %s)"
                 % (code, os.path.join(shot_dir, "stderr.txt")))
        print("ok: the unpacked game's window equals the headless pictures; Quit and OK "
              "end it with 0; shots in " + shot_dir)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--inside":
        inside(*sys.argv[2:])
        return
    if len(sys.argv) != 5:
        print(__doc__)
        sys.exit(2)
    package, version, cardovan_script, shot_dir = sys.argv[1:]
    shot_dir = os.path.abspath(shot_dir)
    os.makedirs(shot_dir, exist_ok=True)
    for old in os.listdir(shot_dir):
        os.remove(os.path.join(shot_dir, old))
    check_control(package, version)
    check_contents(package)
    check_lintian(package)
    with tempfile.TemporaryDirectory(prefix="cardovan-package-") as root:
        run("dpkg-deb", "-x", package, root)
        check_validators(root)
        check_desktop_entry(root)
        check_icons(root)
        result = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 640x480x24",
                                 sys.executable, os.path.abspath(__file__), "--inside",
                                 os.path.join(root, "usr/games/cardovan"),
                                 os.path.abspath(cardovan_script), shot_dir])
        if result.returncode != 0:
            sys.exit(result.returncode)
        # The player's build: the test build's sanitizers cannot start in so little memory.
        limits = subprocess.run([sys.executable, os.path.join(os.path.dirname(
            os.path.abspath(__file__)), "..", "sdl", "tight_limits_test.py"),
            os.path.join(root, "usr/games/cardovan")])
        if limits.returncode != 0:
            sys.exit(limits.returncode)


if __name__ == "__main__":
    main()
