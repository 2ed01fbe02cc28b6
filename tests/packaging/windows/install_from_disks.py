#!/usr/bin/env python3
"""Installs Cardovan from its two Windows disks the way a user does, then plays it.

Usage: with-wine-prefix --screen 1024x768x24 --registry classic-look.reg
         --registry desktop-1024x768.reg install_from_disks.py DISKS UIDRIVE_EXE CARDOVAN_SCRIPT WORK

DISKS holds DISK1/ and DISK2/ as the build made them; UIDRIVE_EXE is the cross-built UI
driver; CARDOVAN_SCRIPT the native scripted-run tool, whose headless pictures the installed
game must match. Everything else goes under WORK: the floppy folder, the scripts and the
screenshots (WORK/shots). The prefix and the display are with-wine-prefix's.

First the disks themselves: each fits a 1.44 MB floppy, DISK1 holds SETUP.EXE and SETUP.INI,
every file the script lists is on the disk it names and on no other, DISK2 is needed, the
names are upper-case 8.3 names and SpaceRequired is the expanded total.

Then, on a virtual display: the prefix's drive A: is a folder holding DISK1's files; the
driver runs A:\\SETUP.EXE and takes the defaults; at "Please insert disk #2" the folder's
files are replaced by DISK2's and OK is pressed; the read-me question is answered Yes.
Setup must end with 0; every installed file must equal its disk file expanded, with the
disk file's date and time; the group "Cardovan" must hold one shortcut per [Icons] entry;
Notepad must show the read-me. Then the game is started from its shortcut (wine start): its
window must show the headless picture of the start, Enter must reach it, and Quit and OK
must end it (its process and window go away; the shell gives no exit code for a shortcut). Exits 77 (skipped) when a tool is missing; leaves nothing
running.
"""

import configparser
import glob
import os
import re
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from checks import Failure, check  # noqa: E402
from shots import Shot  # noqa: E402

SKIP = 77
FLOPPY_BYTES = 1457664  # 2,847 clusters of 512 bytes
CLUSTER = 512
NEEDED = ["wine", "wineserver", "xdotool", "import", "convert",
          "xwininfo", "compare", "msexpand"]
# Room for the game's window at 1x. Setup runs on a Wine desktop of the same size (the
# registry file beside this script), which draws every frame itself; the game then runs
# without it, in a window of its own.
WIDTH, HEIGHT = 1024, 768




def step(message):
    print("== " + message, flush=True)


def win(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# ---- the disks ----------------------------------------------------------------------------

def is_szdd(data):
    return data[:8] == b"SZDD\x88\xf0\x27\x33"


def expanded(path):
    """A disk file's bytes as the installer writes them."""
    with open(path, "rb") as f:
        data = f.read()
    if not is_szdd(data):
        return data
    done = subprocess.run(["msexpand"], input=data, capture_output=True)
    check(done.returncode == 0, f"msexpand could not expand {path}")
    return done.stdout


def expanded_name(name, data):
    """The name GetExpandedName gives: the header's character in place of the last '_'."""
    if not is_szdd(data):
        return name
    replaced = data[9]
    check(replaced != 0 and name.endswith("_"), f"{name} records no replaced character")
    return name[:-1] + chr(replaced).upper()


def read_script(path):
    with open(path, "rb") as f:
        raw = f.read()
    check(b"\n" not in raw.replace(b"\r\n", b""), "SETUP.INI has lines not ended by CRLF")
    script = configparser.ConfigParser(delimiters=("=",), interpolation=None)
    script.optionxform = str  # keep the names as written
    script.read_string(raw.decode("ascii"))
    return script


def check_disks(disks):
    """The disks' own rules; returns the script and the files it lists as
    (name on disk, disk number, expanded name)."""
    folders = {n: os.path.join(disks, f"DISK{n}") for n in (1, 2)}
    contents = {}
    for number, folder in folders.items():
        check(os.path.isdir(folder), f"{folder} is missing")
        names = sorted(os.listdir(folder))
        used = 0
        for name in names:
            check(re.fullmatch(r"[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?", name),
                  f"DISK{number}/{name} is no upper-case 8.3 name")
            used += -(-os.path.getsize(os.path.join(folder, name)) // CLUSTER) * CLUSTER
        check(used <= FLOPPY_BYTES, f"DISK{number} needs {used} bytes of a floppy")
        contents[number] = names
    check({"SETUP.EXE", "SETUP.INI"} <= set(contents[1]), f"DISK1 holds {contents[1]}")
    check(not set(contents[1]) & set(contents[2]), "a file is on both disks")

    script = read_script(os.path.join(folders[1], "SETUP.INI"))
    app = script["Application"]
    for key, value in [("Name", "Cardovan"), ("Directory", "C:\\CARDOVAN"),
                       ("Group Description", "Cardovan"), ("ReadMe", "README.TXT")]:
        check(app.get(key) == value, f"[Application] {key} is {app.get(key)!r}, not {value!r}")
    files = []
    total = 0
    for name, value in script["Files"].items():
        fields = [f for f in value.split(",") if f]
        check(len(fields) == 3, f"[Files] {name}={value} has not three fields")
        number = int(fields[1])
        check(number in folders and name in contents[number],
              f"[Files] {name} is not on DISK{number}")
        path = os.path.join(folders[number], name)
        with open(path, "rb") as f:
            data = f.read()
        files.append((name, number, expanded_name(name, data)))
        total += len(expanded(path))
    numbers = [number for _, number, _ in files]
    check(numbers == sorted(numbers), f"[Files] goes back to an earlier disk: {numbers}")
    check(2 in numbers, "no file of the script is on DISK2")
    installed = [target for _, _, target in files]
    check("CARDOVAN.EXE" in installed and "README.TXT" in installed,
          f"the script installs {installed}")
    check(any(is_szdd(open(os.path.join(folders[n], name), "rb").read(10))
              for name, n, target in files if target == "CARDOVAN.EXE"),
          "the game is not compressed on its disk")
    check(app.get("SpaceRequired") == str(total),
          f"SpaceRequired is {app.get('SpaceRequired')}, the files expand to {total}")
    icons = dict(script["Icons"].items())
    check(set(icons) == {"CARDOVAN.EXE", "README.TXT"}, f"[Icons] lists {sorted(icons)}")
    with open(os.path.join(folders[1], "README.TXT"), "rb") as f:
        readme = f.read()
    check(b"\n" not in readme.replace(b"\r\n", b""), "README.TXT has lines not ended by CRLF")
    return script, files, icons


def wait_until(condition, what, seconds=30):
    deadline = time.monotonic() + seconds
    while not condition():
        check(time.monotonic() < deadline, what)
        time.sleep(0.2)


# ---- what setup shows, as the driver prints it ------------------------------------------------

def q(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def welcome(product):
    return [f'window {q(product + " Setup")}', '  1 Button "Continue"', '  2 Button "Exit"',
            '  -1 Static "Setup"', f'  901 Static {q("Welcome to " + product + " Setup.")}',
            f'  902 Static {q("Setup will install the " + product + " files to your system.")}']


def destination(product, path):
    return ['window "Destination Directory"', '  1 Button "Continue"', '  2 Button "Exit"',
            '  -1 Static "Path:"', f'  101 Edit {q(path)}',
            f'  901 Static {q("The setup program will install the " + product + " files to the following directory.")}',
            '  -1 Static "Setup"',
            f'  902 Static {q("Setup will also create a group for " + product + " in the Program Manager.")}']


def box(caption, text, buttons):
    return [f'window {q(caption)}', '  1088 Static ""'] + buttons + [f'  -1 Static {q(text)}']


def disk_prompt(number):
    return box("New Disk Needed", f"Please insert disk #{number}",
               ['  1 Button "OK"', '  2 Button "Cancel"'])


def read_me_question(product, readme):
    return box(readme, f"{product} has been successfully installed.\nDo you wish to view {readme}?",
               ['  6 Button "&Yes"', '  7 Button "&No"'])


# ---- on the virtual display --------------------------------------------------------------------

def windows_processes(program):
    """(pid, arguments) of every running Windows program of this test's prefix whose path
    ends in program, without regard to case; Wine gives each the Windows command line, split
    into arguments. Other prefixes' programs (other tests at the same time) are left out."""
    found = []
    for pid in os.listdir("/proc"):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = [a for a in f.read().decode(errors="replace").split("\0") if a]
            if not args or not args[0].lower().endswith(program.lower()):
                continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if b"WINEPREFIX=" + os.environ["WINEPREFIX"].encode() in environment:
            found.append((int(pid), args[1:]))
    return found


class Run:
    def __init__(self, disks, uidrive, cardovan_script, work):
        self.disks, self.uidrive, self.cardovan_script, self.work = disks, uidrive, \
            cardovan_script, work
        self.shots = os.path.join(work, "shots")
        self.prefix = os.environ["WINEPREFIX"]
        self.floppy = os.path.join(work, "floppy")
        self.gates = 0

    def shot(self, name):
        path = os.path.join(self.shots, name + ".png")
        Shot.take(path)
        return path

    def still_shot(self, name, timeout=10):
        """A screenshot once the display has finished painting: two in a row the same."""
        deadline = time.monotonic() + timeout
        last = None
        while True:
            shot = Shot.take(os.path.join(self.shots, name + ".png"))
            if shot.data == last or time.monotonic() > deadline:
                return shot.path
            last = shot.data

    def gate(self):
        """A file for the driver's wait-file, and the function that opens it."""
        self.gates += 1
        path = os.path.join(self.work, f"go{self.gates}")
        if os.path.exists(path):
            os.remove(path)
        return win(path), lambda: open(path, "w").close()

    def insert(self, number):
        """Puts disk number into drive A: in place of what is there."""
        for name in os.listdir(self.floppy):
            os.remove(os.path.join(self.floppy, name))
        source = os.path.join(self.disks, f"DISK{number}")
        for name in os.listdir(source):
            shutil.copy2(os.path.join(source, name), self.floppy)

    def install(self):
        os.makedirs(self.floppy)
        self.insert(1)
        drive = os.path.join(self.prefix, "dosdevices", "a:")
        if os.path.lexists(drive):
            os.remove(drive)
        os.symlink(self.floppy, drive)

        g_welcome, open_welcome = self.gate()
        g_destination, open_destination = self.gate()
        g_disk, open_disk = self.gate()
        g_readme, open_readme = self.gate()

        def look(name, then):
            self.still_shot(name)  # the window painted over the backdrop
            then()

        def swap():
            look("3-insert-disk-2", lambda: None)
            self.insert(2)
            open_disk()

        def read_me():
            # Wine opens a folder window for the new group; setup brings the question back
            # in front of it.
            look("4-read-me-question", open_readme)

        product = "Cardovan"
        triggers = {
            welcome(product)[-1]: lambda: look("1-welcome", open_welcome),
            destination(product, "C:\\CARDOVAN")[-1]: lambda: look("2-destination",
                                                                   open_destination),
            disk_prompt(2)[-1]: swap,
            read_me_question(product, "README.TXT")[-1]: read_me,
        }
        script = ["expect Cardovan Setup", f"wait-file {g_welcome}", "key enter",
                  "expect Destination Directory", f"wait-file {g_destination}", "key enter",
                  "expect New Disk Needed", f"wait-file {g_disk}", "press 1",
                  # Yes, the default button, by its id: the group's folder window, which Wine
                  # opens for the new group, may have the keyboard by now.
                  "expect README.TXT", f"wait-file {g_readme}", "press 6",
                  "wait-exit"]
        script_path = os.path.join(self.work, "install.txt")
        with open(script_path, "w") as f:
            f.write("\n".join(script) + "\n")
        errors_path = os.path.join(self.work, "uidrive-stderr.txt")
        with open(errors_path, "w") as errors:
            process = subprocess.Popen(["wine", self.uidrive, win(script_path), "A:\\SETUP.EXE"],
                                       stdout=subprocess.PIPE, stderr=errors, text=True)
        timer = threading.Timer(240, process.kill)
        timer.start()
        lines = []
        for line in process.stdout:
            line = line.rstrip("\r\n")
            lines.append(line)
            action = triggers.pop(line, None)
            if action:
                action()
        process.wait()
        timer.cancel()
        expected = (welcome(product) + destination(product, "C:\\CARDOVAN") + disk_prompt(2)
                    + read_me_question(product, "README.TXT") + ["exit 0"])
        if lines != expected:
            shown = [("  " if i < len(expected) and got == expected[i] else "! ") + got
                     for i, got in enumerate(lines)]
            # What was expected and never came, so that a run that printed nothing says what
            # it waited for.
            shown += ["- " + want for want in expected[len(lines):]]
            with open(errors_path, errors="replace") as f:
                errors = "\n".join(f.read().strip().splitlines()[-20:])
            raise Failure("the installation went otherwise (! printed otherwise, - never "
                          "printed; driver exit %s):\n%s%s"
                          % (process.returncode, "\n".join(shown),
                             "\nthe driver's stderr:\n" + errors if errors else ""))

    def check_installed(self, files, icons):
        dest = os.path.join(self.prefix, "drive_c", "CARDOVAN")
        wanted = sorted(target for _, _, target in files)
        got = sorted(os.listdir(dest)) if os.path.isdir(dest) else []
        check(got == wanted, f"C:\\CARDOVAN holds {got}, not {wanted}")
        for name, number, target in files:
            disk_file = os.path.join(self.disks, f"DISK{number}", name)
            path = os.path.join(dest, target)
            with open(path, "rb") as f:
                check(f.read() == expanded(disk_file), f"{target} differs from {name} expanded")
            want, have = int(os.stat(disk_file).st_mtime), int(os.stat(path).st_mtime)
            check(have == want, f"{target} is dated {time.ctime(have)}, {name} {time.ctime(want)}")

        found = glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", "AppData", "Roaming",
                                       "Microsoft", "Windows", "Start Menu", "Programs",
                                       "Cardovan"))
        check(found, "no group \"Cardovan\" in the Start Menu")
        group = found[0]
        links = sorted(os.listdir(group))
        check(links == sorted(title + ".lnk" for title in icons.values()),
              f"the group holds {links}, not one shortcut for each of {sorted(icons.values())}")
        for program, title in icons.items():
            with open(os.path.join(group, title + ".lnk"), "rb") as f:
                check(b"C:\\CARDOVAN\\" + program.encode() in f.read(),
                      f"{title}.lnk does not start C:\\CARDOVAN\\{program}")
        return group

    def check_notepad(self):
        """Yes to the read-me question started Notepad on the installed read-me."""
        # Setup does not wait for Notepad; on a busy machine Wine takes a while to start it.
        deadline = time.monotonic() + 60
        while True:
            found = windows_processes("notepad.exe")
            if any(args == ["C:\\CARDOVAN\\README.TXT"] for _, args in found):
                break
            check(time.monotonic() < deadline,
                  f"no Notepad on C:\\CARDOVAN\\README.TXT: {found}")
            time.sleep(0.2)
        self.still_shot("5-notepad")
        for pid, _ in found:
            os.kill(pid, 9)

    def headless(self):
        """The native game's pictures at start, after Enter and after Q."""
        script = os.path.join(self.work, "headless.txt")
        pictures = [os.path.join(self.work, n + ".png") for n in ("start", "table", "quit")]
        with open(script, "w") as f:
            f.write(f"shot {pictures[0]}\nkey Enter\nshot {pictures[1]}\nkey q\n"
                    f"shot {pictures[2]}\nkey k\n")
        done = subprocess.run([self.cardovan_script, script], capture_output=True, text=True,
                              timeout=60)
        check(done.returncode == 0 and "exit 0" in done.stdout,
              f"the headless run failed: {done.stdout} {done.stderr}")
        return pictures

    def play(self, group):
        pictures = self.headless()
        link = os.path.join(group, "Cardovan.lnk")
        # As a double click does. The shell hands no process back for a shortcut, so start
        # returns at once (its /wait waits for nothing): the game is found by its command
        # line, and its end is seen by its process going away, not by an exit code.
        # No pipes: the game would inherit them and hold them open.
        started = subprocess.run(["wine", "start", "/unix", link], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, timeout=60)
        check(started.returncode == 0, f"wine start on {link} gave {started.returncode}")
        game = None
        try:
            window = None
            deadline = time.monotonic() + 60
            while window is None:
                if game is None:
                    found = windows_processes("C:\\CARDOVAN\\CARDOVAN.EXE")
                    game = found[0][0] if found else None
                # By its class: the group's folder window is also called Cardovan.
                ids = subprocess.run(
                    ["xdotool", "search", "--onlyvisible", "--classname", "cardovan.exe"],
                    capture_output=True, text=True).stdout.split()
                if ids and game is not None:
                    window = ids[-1]
                else:
                    check(game is None or os.path.exists(f"/proc/{game}"),
                          "the game ended before its window came")
                    check(time.monotonic() < deadline,
                          "no C:\\CARDOVAN\\CARDOVAN.EXE with a window within 60 s")
                    time.sleep(0.3)
            self.expect_picture(window, pictures[0], "6-game-start", "the start with About")
            subprocess.run(["xdotool", "key", "--window", window, "Return"], check=True,
                           capture_output=True)
            self.expect_picture(window, pictures[1], "7-game-table", "the table after Enter")
            subprocess.run(["xdotool", "key", "--window", window, "q"], check=True,
                           capture_output=True)
            self.expect_picture(window, pictures[2], "8-game-quit", "the exit question after Q")
            subprocess.run(["xdotool", "key", "--window", window, "k"], check=True,
                           capture_output=True)
            deadline = time.monotonic() + 30
            while os.path.exists(f"/proc/{game}"):
                if time.monotonic() > deadline:
                    self.shot("9-after-k")
                    raise Failure("the game did not end after OK (see 9-after-k.png)")
                time.sleep(0.2)
            left = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                                   "cardovan.exe"], capture_output=True, text=True).stdout.split()
            check(not left, f"the game's window is still there after it ended: {left}")
            game = None
        finally:
            if game is not None and os.path.exists(f"/proc/{game}"):
                os.kill(game, 9)

    def client_area(self, window):
        text = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True,
                              text=True).stdout
        values = dict(line.strip().partition(":")[::2] for line in text.splitlines()
                      if ":" in line)
        return tuple(int(values[k].strip()) for k in ("Absolute upper-left X",
                                                      "Absolute upper-left Y", "Width",
                                                      "Height"))

    def expect_picture(self, window, picture, name, what):
        """The window's client area shows picture pixel for pixel, within 20 s."""
        deadline = time.monotonic() + 20
        while True:
            x, y, width, height = self.client_area(window)
            check((width, height) == (640, 480), f"the game's client area is {width} x {height}")
            shot = self.shot(name)
            window_part = os.path.join(self.work, name + "-window.png")
            subprocess.run(["convert", shot, "-crop", f"640x480+{x}+{y}", "+repage",
                            window_part], check=True)
            differ = subprocess.run(["compare", "-metric", "AE", window_part, picture,
                                     "null:"], capture_output=True, text=True)
            pixels = differ.stderr.strip().split()[0] if differ.stderr.strip() else "?"
            if differ.returncode == 0 and pixels == "0":
                return
            if time.monotonic() > deadline:
                raise Failure(f"{what}: the window differs from the headless picture in "
                              f"{pixels} pixels (see {name}.png)")
            time.sleep(0.5)


def on_display(disks, uidrive, cardovan_script, work):
    run = Run(disks, uidrive, cardovan_script, work)
    try:
        step("the disks")
        _, files, icons = check_disks(disks)
        step("installing from drive A:, disk 1 and then disk 2")
        run.install()
        step("the installed files, the group and the read-me")
        group = run.check_installed(files, icons)
        run.check_notepad()
        step("the Wine desktop ends: the game gets a window of its own")
        for command in (["wineserver", "-k"],
                        ["wine", "reg", "delete", "HKCU\\Software\\Wine\\Explorer", "/v",
                         "Desktop", "/f"], ["wineserver", "-w"]):
            subprocess.run(command, capture_output=True, timeout=60)
        step("the game, started from its shortcut")
        run.play(group)
    except Failure as failure:
        print(f"FAIL: {failure}", flush=True)
        return 1
    print("PASS", flush=True)
    return 0


def screen_size():
    text = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
    values = dict(line.strip().partition(":")[::2] for line in text.splitlines() if ":" in line)
    return int(values.get("Width", 0)), int(values.get("Height", 0))


def main():
    if len(sys.argv) != 5:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    missing = [tool for tool in NEEDED if shutil.which(tool) is None]
    if missing:
        print("SKIP: missing " + ", ".join(missing), flush=True)
        return SKIP
    if "WINEPREFIX" not in os.environ or "DISPLAY" not in os.environ:
        print("FAIL: run me under tests/support/with-wine-prefix", flush=True)
        return 1
    if screen_size() != (WIDTH, HEIGHT):
        print(f"FAIL: the display is {screen_size()}, not {WIDTH} x {HEIGHT}", flush=True)
        return 1
    disks, uidrive, cardovan_script, work = (os.path.abspath(a) for a in sys.argv[1:])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "shots"))
    try:
        return on_display(disks, uidrive, cardovan_script, work)
    finally:
        print(f"Screenshots: {os.path.join(work, 'shots')}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
