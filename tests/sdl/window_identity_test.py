#!/usr/bin/env python3
"""How the desktop knows the game's window, on a virtual X display under a window manager.

Usage: window_identity_test.py CARDOVAN ICON-DIR DESKTOP-ENTRY SHOT-DIR

  - the window's class (WM_CLASS) is the one the desktop entry's StartupWMClass names, so
    that a dock matches the window to its launcher;
  - the window carries the game's icon (_NET_WM_ICON) at 16, 32, 48 and 64 pixels, each
    image pixel for pixel the desktop icon of its size (ICON-DIR/hicolor/NxN/apps), with
    the same transparent pixels.
A screenshot of the window with openbox's title bar, which shows the icon, stays in
SHOT-DIR. Exits 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick is missing.
"""

import configparser
import os
import re
import shutil
import subprocess
import sys

from real_window_smoke import SKIP, fail, wait_for
from x_session_test import Game, XServer

ICON_SIZES = (16, 32, 48, 64)


def startup_wm_class(desktop_entry):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_entry)
    value = entry["Desktop Entry"].get("StartupWMClass")
    if not value:
        fail("%s names no StartupWMClass" % desktop_entry)
    return value


def window_icons(server, wid):
    """The images of _NET_WM_ICON as {size: [0xAARRGGBB, ...]}."""
    text = server.run("xprop", "-id", wid, "-notype", "-f", "_NET_WM_ICON", "32c",
                      "_NET_WM_ICON")
    if "=" not in text:
        fail("the window has no _NET_WM_ICON: %r" % text.strip())
    items = [int(v) for v in re.findall(r"\d+", text.split("=", 1)[1])]
    images, at = {}, 0
    while at + 2 <= len(items):
        w, h = items[at], items[at + 1]
        pixels = items[at + 2:at + 2 + w * h]
        if w != h or len(pixels) != w * h:
            fail("_NET_WM_ICON holds a %d x %d image with %d pixels" % (w, h, len(pixels)))
        images[w] = pixels
        at += 2 + w * h
    return images


def png_pixels(path):
    """A PNG as 0xAARRGGBB, every transparent pixel 0."""
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True).stdout
    pixels = []
    for i in range(0, len(data), 4):
        r, g, b, a = data[i:i + 4]
        pixels.append(0 if a == 0 else a << 24 | r << 16 | g << 8 | b)
    return pixels


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        sys.exit(2)
    cardovan, icon_dir, desktop_entry, shot_dir = (os.path.abspath(a) for a in sys.argv[1:])
    for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "convert"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            sys.exit(SKIP)
    shutil.rmtree(shot_dir, ignore_errors=True)
    os.makedirs(shot_dir)
    wanted_class = startup_wm_class(desktop_entry)
    server = XServer("800x600", window_manager=True)
    game = Game(cardovan, server, shot_dir)
    try:
        wid = game.window()
        wm_class = server.run("xprop", "-id", wid, "WM_CLASS")
        names = re.findall(r'"([^"]*)"', wm_class)
        if len(names) != 2 or names[1] != wanted_class:
            fail("WM_CLASS is %s; the desktop entry's StartupWMClass is %r"
                 % (wm_class.strip(), wanted_class))
        print("ok: WM_CLASS %s matches StartupWMClass=%s" % (names, wanted_class))

        images = window_icons(server, wid)
        if sorted(images) != list(ICON_SIZES):
            fail("_NET_WM_ICON has the sizes %s, expected %s" % (sorted(images), ICON_SIZES))
        for size in ICON_SIZES:
            png = os.path.join(icon_dir, "hicolor", "%dx%d" % (size, size), "apps", "cardovan.png")
            expected = png_pixels(png)
            differing = [i for i, (a, b) in enumerate(zip(images[size], expected)) if a != b]
            if len(expected) != size * size or differing:
                i = differing[0] if differing else 0
                fail("the window's %d-pixel icon differs from %s at %d pixels, first at (%d, %d):"
                     " %08X, expected %08X" % (size, png, len(differing), i % size, i // size,
                                               images[size][i], expected[i]))
        print("ok: _NET_WM_ICON at %s pixels, each the desktop icon of its size"
              % ", ".join(map(str, ICON_SIZES)))
        # For a look: openbox shows the icon at the left of the title bar once it has it.
        wait_for("openbox to frame the window", lambda: "=" in server.run(
            "xprop", "-id", wid, "_NET_FRAME_EXTENTS"))
        game.shot("window-with-icon")
    finally:
        game.end()
        server.stop()


if __name__ == "__main__":
    main()
