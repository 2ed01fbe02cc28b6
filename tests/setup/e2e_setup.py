#!/usr/bin/env python3
"""End-to-end tests of setup.exe under Wine, driven through uidrive.exe.

Usage: e2e_setup.py BUILD_WIN [TEST...]
Needs WINEPREFIX set to a booted prefix and an X display (tests/support/with-wine-prefix makes
both), and CARDOVAN_SZDD naming the native szdd tool. Every test gets
its own distribution folder and destination under C:\\E2E\\NAME in the prefix, so that the paths
setup sees are as long wherever the build folder is. Each test checks every
window the program shows (caption, controls and texts, as uidrive prints them), the exit code,
the destination's files (bytes, names, dates and times) and, after a successful run, the group
folder and its shortcuts in the prefix's Start Menu, made by Wine's Program Manager service.
Screenshots go to BUILD_WIN/screenshots.
"""
import os
import glob
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

BUILD = os.path.abspath(sys.argv[1])
SHOTS = os.path.join(BUILD, "screenshots")
PREFIX = os.path.abspath(os.environ["WINEPREFIX"])
DRIVE_C = os.path.join(PREFIX, "drive_c")
# Setup limits its paths to 127 characters: below the build folder they would grow with it.
E2E = os.path.join(DRIVE_C, "E2E")
SZDD = os.environ.get("CARDOVAN_SZDD", os.path.join(BUILD, "host", "szdd"))

# Fixed dates for the distribution files (even seconds: DOS times count in 2-second steps).
T_OLD = 760000000     # 1994-01-31
T_MID = 800000000     # 1995-05-09
T_NEW = 840000000     # 1996-08-14


def win(path):
    """The path as Wine's programs name it: on drive C: when it lies in the prefix's drive_c,
    else on Z:, which is the whole Unix file system."""
    path = os.path.abspath(path)
    if path == DRIVE_C:
        return "C:\\"
    if path.startswith(DRIVE_C + os.sep):
        return "C:\\" + os.path.relpath(path, DRIVE_C).replace("/", "\\")
    return "Z:" + path.replace("/", "\\")


def q(text):
    """A text as uidrive prints it."""
    out = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return '"' + out + '"'


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


# ---- the windows, as the program shows them ---------------------------------------------------

def welcome(product):
    return [f'window {q(product + " Setup")}',
            '  1 Button "Continue"',
            '  2 Button "Exit"',
            '  -1 Static "Setup"',
            f'  901 Static {q("Welcome to " + product + " Setup.")}',
            f'  902 Static {q("Setup will install the " + product + " files to your system.")}']


def destination(product, path):
    return ['window "Destination Directory"',
            '  1 Button "Continue"',
            '  2 Button "Exit"',
            '  -1 Static "Path:"',
            f'  101 Edit {q(path)}',
            f'  901 Static {q("The setup program will install the " + product + " files to the following directory.")}',
            '  -1 Static "Setup"',
            f'  902 Static {q("Setup will also create a group for " + product + " in the Program Manager.")}']


def progress(description, source, dest):
    return ['window "Installing Files"',
            '  2 Button "Cancel"',
            '  201 Button ""',
            '  -1 Static "Installing:"',
            f'  102 Static {q(description)}',
            '  -1 Static "From:"',
            '  -1 Static "To:"',
            f'  1001 Static {q(source)}',
            f'  1002 Static {q(dest)}']


# A message box always has its icon control; without an icon it is hidden (uidrive lists
# every control, shown or not).
ICON = '  1088 Static ""'


def box(caption, text, buttons):
    lines = [f'window {q(caption)}', ICON]
    lines += buttons
    lines.append(f'  -1 Static {q(text)}')
    return lines


YES_NO = ['  6 Button "&Yes"', '  7 Button "&No"']
OK = ['  1 Button "OK"']
OK_CANCEL = ['  1 Button "OK"', '  2 Button "Cancel"']


def confirm_exit(product):
    return box(f"Exit {product} Setup",
               f"Setup has not completed the installation of {product}.\n"
               " Do you wish to exit Setup now?", YES_NO)


def not_installed(product):
    return box("Setup", f"{product} has not been properly installed.\n"
               " You may need to run Setup again in its entirety for proper operation.", OK)


NO_SUCH_DIRECTORY = box("No such directory",
                        "The path you have specified does not exist. Please check the directory "
                        "listed and enter a valid path.", OK)


def disk_prompt(number):
    return box("New Disk Needed", f"Please insert disk #{number}", OK_CANCEL)


def already_exists(path):
    return box("File Already Exists", f"{path} already exists.\nDo you wish to overwrite it?",
               YES_NO)


def setup_error(code):
    return box(f"Setup Error {code}", "Error writing file, you may need to run Setup again for "
               "a proper installation", OK)


def read_me_question(product, readme):
    return box(readme, f"{product} has been successfully installed.\nDo you wish to view {readme}?",
               YES_NO)


# ---- a test's distribution folder and run ------------------------------------------------------

class Case:
    def __init__(self, name):
        self.name = name
        self.root = os.path.join(E2E, name)
        shutil.rmtree(self.root, ignore_errors=True)
        self.disk = os.path.join(self.root, "disk")
        self.dest = os.path.join(self.root, "dest")
        os.makedirs(self.disk)
        shutil.copy(os.path.join(BUILD, "setup.exe"), self.disk)
        self.go = 0

    def ini(self, text):
        with open(os.path.join(self.disk, "SETUP.INI"), "w", newline="\r\n") as f:
            f.write(text)

    @staticmethod
    def _make(folder, name, mtime, fill):
        """folder/name, filled by fill(file) and dated mtime."""
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            fill(f)
        os.utime(path, (mtime, mtime))
        return path

    def put(self, folder, name, data, mtime=T_MID):
        return self._make(folder, name, mtime, lambda f: f.write(data))

    def put_zeros(self, folder, name, size, mtime=T_MID):
        """A file of size zero bytes that takes no room on the disk."""
        return self._make(folder, name, mtime, lambda f: f.truncate(size))

    def compressed(self, name, data, mtime=T_MID, tool="szdd"):
        """Puts name compressed on the disk; returns the name on the disk."""
        work = os.path.join(self.root, "plain")
        plain = self.put(work, name, data)
        if tool == "szdd":
            subprocess.run([SZDD, plain], check=True)
            packed = plain[:-1] + "_"
        else:
            subprocess.run(["mscompress", plain], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            packed = plain + "_"
        on_disk = os.path.join(self.disk, os.path.basename(packed))
        shutil.move(packed, on_disk)
        os.utime(on_disk, (mtime, mtime))
        return os.path.basename(packed)

    def gate(self):
        """A file name for wait-file, and the function that opens the gate."""
        self.go += 1
        path = os.path.join(self.root, f"go{self.go}")
        return win(path), lambda: open(path, "w").close()

    def run(self, script, triggers=None, timeout=150):
        """Runs setup under uidrive; triggers maps a line uidrive prints to an action run when
        it appears. Returns the printed lines."""
        script_path = os.path.join(self.root, "script.txt")
        with open(script_path, "w") as f:
            f.write("\n".join(script) + "\n")
        # Kept apart from the case's folders, whose every file the tests account for.
        errors = tempfile.TemporaryFile("w+")
        process = subprocess.Popen(
            ["wine", os.path.join(BUILD, "uidrive.exe"), win(script_path),
             win(os.path.join(self.disk, "setup.exe"))],
            stdout=subprocess.PIPE, stderr=errors, text=True)
        timer = threading.Timer(timeout, process.kill)
        timer.start()
        lines = []
        # A trigger is one action, or a list of actions for the line's successive appearances
        # (None: nothing that time).
        pending = {line: list(a) if isinstance(a, list) else [a]
                   for line, a in (triggers or {}).items()}
        for line in process.stdout:
            line = line.rstrip("\r\n")
            lines.append(line)
            if pending.get(line):
                action = pending[line].pop(0)
                if action:
                    action()
        process.wait()
        timer.cancel()
        errors.seek(0)
        self.wine_status = (process.returncode, errors.read())
        errors.close()
        self.output = lines
        return lines

    def expect_output(self, expected):
        if self.output != expected:
            diff = []
            for i in range(max(len(self.output), len(expected))):
                got = self.output[i] if i < len(self.output) else "<missing>"
                want = expected[i] if i < len(expected) else "<nothing>"
                mark = "  " if got == want else "! "
                diff.append(f"{mark}{got!r}" + ("" if got == want else f"\n    wanted {want!r}"))
            raise Failure("uidrive's transcript differs:\n" + "\n".join(diff)
                          + "\nwine exit %s, stderr %r" % self.wine_status)

    def expect_file(self, path, data, mtime):
        check(os.path.isfile(path), f"{path} is missing")
        with open(path, "rb") as f:
            check(f.read() == data, f"{path} has other bytes")
        got = int(os.stat(path).st_mtime)
        check(got == mtime, f"{path}: date and time {time.ctime(got)}, not {time.ctime(mtime)}")

    def expect_files(self, folder, names, seconds=0):
        """folder holds exactly names; with seconds, once it does within that time (a folder
        that another process is still filling)."""
        deadline = time.monotonic() + seconds
        while True:
            got = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
            if got == sorted(names) or time.monotonic() >= deadline:
                break
            time.sleep(0.1)
        check(got == sorted(names), f"{folder} holds {got}, not {sorted(names)}")


def start_menu(group):
    found = glob.glob(os.path.join(PREFIX, "drive_c", "users", "*", "AppData", "Roaming",
                                   "Microsoft", "Windows", "Start Menu", "Programs", group))
    return found[0] if found else None


def expect_shortcut(group, title, target):
    """The group holds a shortcut named after the item's title that starts target."""
    link = os.path.join(group, title + ".lnk")
    check(os.path.isfile(link), f"no shortcut {link}")
    with open(link, "rb") as f:
        check(target.encode() in f.read(), f"{link} does not start {target}")


def prefix_processes():
    """(pid, arguments) of every process of this test's Wine prefix. Other tests on the
    machine, with prefixes of their own, run the same programs on the same C: paths: theirs
    are neither counted nor ended here."""
    found = []
    ours = b"WINEPREFIX=" + os.environ["WINEPREFIX"].encode()
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = [a for a in f.read().decode(errors="replace").split("\0") if a]
            with open(f"/proc/{pid}/environ", "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if ours in environment:
            found.append((int(pid), args))
    return found


def notepads():
    """(pid, arguments) of every running Notepad of this prefix, its arguments as Wine split
    them."""
    # A Notepad just started may still be in Wine's loader, with its name further on.
    return [(pid, args) for pid, args in prefix_processes()
            if any(a.lower().endswith("notepad.exe") for a in args)]


def shot(name):
    os.makedirs(SHOTS, exist_ok=True)
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], check=True)


def screen():
    """The screen's pixels."""
    return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


def settled_shot(name, seconds=20):
    """A screenshot once the screen has stopped changing: a grab like the one before it, or
    like the one before that (an edit box's caret blinks between two pictures)."""
    frames = [screen()]
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        frames.append(screen())
        if frames[-1] in frames[-3:-1]:
            break
    shot(name)


TESTS = []


def test(function):
    TESTS.append(function)
    return function


# A script lists at least one file; the runs that end before the copy never look for it.
ONE_FILE = "[Files]\nGAME.DAT=Game data,1,Y\n"


# ---- the tests ----------------------------------------------------------------------------------

@test
def no_setup_ini():
    """Without a script: product "Setup", directory "C:", nothing copied, an empty group."""
    c = Case("no_setup_ini")
    os.remove(os.path.join(c.disk, "SETUP.INI")) if os.path.exists(
        os.path.join(c.disk, "SETUP.INI")) else None
    c.run(["expect Setup Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "wait-exit"])
    c.expect_output(welcome("Setup") + destination("Setup", "C:") + ["exit 0"])
    check(os.path.isdir(c.dest), "the destination was not created")
    c.expect_files(c.dest, [])
    group = start_menu("Setup")
    check(group is not None, "no Start Menu group \"Setup\"")
    c.expect_files(group, [])


@test
def exit_confirmed_and_refused():
    """Exit refused and then confirmed in the welcome dialog, by button, Esc and Close."""
    c = Case("exit_welcome")
    c.ini("[Application]\nName=Cardovan\n" + ONE_FILE)
    c.run(["expect Cardovan Setup", "press 2",
           "expect Exit Cardovan Setup", "press 7",
           "expect Cardovan Setup", "key esc",
           "expect Exit Cardovan Setup", "press \"No\"",
           "expect Cardovan Setup", "close",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + confirm_exit("Cardovan") + welcome("Cardovan")
                    + confirm_exit("Cardovan") + welcome("Cardovan") + confirm_exit("Cardovan")
                    + not_installed("Cardovan") + ["exit 1"])


@test
def exit_in_destination_dialog():
    """Exit refused keeps the typed path; confirmed gives exit code 2 and writes nothing."""
    c = Case("exit_destination")
    c.ini("[Application]\nName=Cardovan\nDirectory=C:\\CARDOVAN\\\n" + ONE_FILE)
    typed = win(c.dest)
    c.run(["expect Cardovan Setup", "key enter",
           "expect Destination Directory", f"set 101 {typed}", "press 2",
           "expect Exit Cardovan Setup", "press 7",
           "expect Destination Directory", "key esc",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:\\CARDOVAN")
                    + confirm_exit("Cardovan") + destination("Cardovan", typed)
                    + confirm_exit("Cardovan") + not_installed("Cardovan") + ["exit 2"])
    check(not os.path.exists(c.dest), "the destination was created")


def data(size, seed):
    """Bytes with runs and repeats, so that compression has work to do."""
    rng = random.Random(seed)
    words = [bytes(rng.randrange(256) for _ in range(rng.randrange(1, 12))) for _ in range(40)]
    out = bytearray()
    while len(out) < size:
        out += rng.choice(words) if rng.random() < 0.7 else bytes([rng.randrange(256)])
    return bytes(out[:size])


@test
def szdd_writer_matches_msexpand():
    """Our SZDD files expand with Debian's msexpand to the original bytes."""
    c = Case("szdd_writer")
    for size in (0, 1, 17, 2048, 4096, 4113, 70000):
        original = data(size, size)
        name = c.compressed("GAME.EXE", original)
        with open(os.path.join(c.disk, name), "rb") as f:
            packed = f.read()
        check(packed[:10] == b"SZDD\x88\xf0\x27\x33AE", f"header of {size} bytes")
        expanded = subprocess.run(["msexpand"], input=packed, capture_output=True).stdout
        check(expanded == original, f"{size} bytes do not come back from msexpand")


@test
def full_installation():
    """Plain, our-SZDD and mscompress files, a [System] entry, the four overwrite modes over
    existing files, an icon list with command characters, and the read-me answered Yes."""
    c = Case("full_installation")
    c.dest = os.path.join(c.root, "my games")  # a blank in the path Notepad is given
    game = data(9000, 1)
    readme = b"Cardovan\r\nA blackjack game.\r\n"
    cards = data(4096, 2)        # a multiple of 2,048: the last read is empty
    sysfile = data(3000, 3)
    game_name = c.compressed("CARDOVAN.EXE", game, T_MID)
    readme_name = c.compressed("README.TXT", readme, T_MID, tool="mscompress")
    c.put(c.disk, "CARDS.DAT", cards, T_MID)
    c.put(c.disk, "CARDSYS.DLL", sysfile, T_MID)
    modes = {  # name: (mode, existing file's date, copied?)
        "KEEP.TXT": ("N", T_OLD, False),
        "ASKYES.TXT": ("P", T_MID, True),
        "ASKNO.TXT": ("p", T_MID, False),
        "OLDER.TXT": ("D", T_NEW, False),
        "SAME.TXT": ("D", T_MID, True),
        "NEWER.TXT": ("d", T_OLD, True),
        "ALWAYS.TXT": ("Y", T_NEW, True),
    }
    files_section = (f"{game_name}=Cardovan game,1,Y\n{readme_name}=Read me & notes,1,Y\n"
                     "CARDS.DAT=Card data,,1,,y\n")
    for name, (mode, existing_date, _) in modes.items():
        c.put(c.disk, name, b"new " + name.encode(), T_MID)
        c.put(c.dest, name, b"old " + name.encode(), existing_date)
        files_section += f"{name}={name} file,1,{mode}\n"
    total = len(game) + len(readme) + len(cards) + len(sysfile) + 100
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={total}\nDirectory=C:\\CARDOVAN\\\n"
          "Group Description=Cardovan, (E2E)\nReadMe=README.TXT\n"
          f"[Files]\n{files_section}[System]\nCARDSYS.DLL=System file,2,Y\n"
          "[Icons]\nCARDOVAN.EXE=Cardovan\nREADME.TXT=Notes, (the long way)\n")
    dest = win(c.dest)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}\\", "press 1",
           "expect File Already Exists", "press 6",
           "expect File Already Exists", "press 7",
           "expect README.TXT", "press 6", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:\\CARDOVAN")
                    + already_exists(dest + "\\ASKYES.TXT")
                    + already_exists(dest + "\\ASKNO.TXT")
                    + read_me_question("Cardovan", "README.TXT") + ["exit 0"])
    c.expect_file(os.path.join(c.dest, "CARDOVAN.EXE"), game, T_MID)
    c.expect_file(os.path.join(c.dest, "README.TXT"), readme, T_MID)
    c.expect_file(os.path.join(c.dest, "CARDS.DAT"), cards, T_MID)
    for name, (mode, existing_date, copied) in modes.items():
        if copied:
            c.expect_file(os.path.join(c.dest, name), b"new " + name.encode(), T_MID)
        else:
            c.expect_file(os.path.join(c.dest, name), b"old " + name.encode(), existing_date)
    c.expect_files(c.dest, ["CARDOVAN.EXE", "README.TXT", "CARDS.DAT"] + list(modes))
    c.expect_file(os.path.join(PREFIX, "drive_c", "windows", "system32", "CARDSYS.DLL"),
                  sysfile, T_MID)
    group = start_menu("Cardovan, (E2E)")
    check(group is not None, "no Start Menu group \"Cardovan, (E2E)\"")
    c.expect_files(group, ["Cardovan.lnk", "Notes, (the long way).lnk"])
    expect_shortcut(group, "Cardovan", dest + "\\CARDOVAN.EXE")
    expect_shortcut(group, "Notes, (the long way)", dest + "\\README.TXT")
    # Notepad was started with the read-me file as one argument, blank and all.
    wanted = [dest + "\\README.TXT"]
    # Setup does not wait for Notepad; on a busy machine Wine takes a while to start it.
    deadline = time.monotonic() + 60
    while True:
        found = [pid for pid, args in notepads() if args[1:] == wanted]
        if found or time.monotonic() >= deadline:
            break
        time.sleep(0.1)
    check(found, f"no Notepad given {wanted}: {notepads()}")
    for pid in found:
        os.kill(pid, 9)


@test
def nonexistent_parent_then_new_directory():
    """A missing parent and an empty path are refused; a new directory is created; no ReadMe
    ends silently; a SpaceRequired without digits divides nothing by zero."""
    c = Case("new_directory")
    c.put(c.disk, "GAME.DAT", data(5000, 4), T_OLD)
    c.ini("[Application]\nName=Cardovan\nSpaceRequired=abc\nGroup Description=Cardovan New\n"
          "[Files]\nGAME.DAT=Game data,1,Y\n")
    missing = win(os.path.join(c.root, "no", "such"))
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {missing}", "press 1",
           "expect No such directory", "press 1",
           "expect Destination Directory", "set 101 ", "press 1",
           "expect No such directory", "key enter",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press \"Continue\"",
           "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + NO_SUCH_DIRECTORY
                    + destination("Cardovan", missing) + NO_SUCH_DIRECTORY
                    + destination("Cardovan", "") + ["exit 0"])
    c.expect_file(os.path.join(c.dest, "GAME.DAT"), data(5000, 4), T_OLD)
    c.expect_files(c.dest, ["GAME.DAT"])
    check(not os.path.exists(os.path.join(c.root, "no")), "the missing parent was created")
    check(start_menu("Cardovan New") is not None, "no Start Menu group")


@test
def destination_that_is_a_file():
    """A destination that exists but is no directory can neither be created nor entered."""
    c = Case("destination_file")
    c.ini("[Application]\nName=Cardovan\n" + ONE_FILE)
    taken = c.put(c.root, "TAKEN", b"a file", T_OLD)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(taken)}", "press 1",
           "expect Access Denied", "press 1",
           "expect Destination Directory", "press 2",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Access Denied", "You may not create the specified directory. \nIf "
                          "you are installing to a floppy, make sure that it is not write "
                          "protected. If you are installing to a network, make sure you have "
                          "full rights in the specified directory", OK)
                    + destination("Cardovan", win(taken)) + confirm_exit("Cardovan")
                    + not_installed("Cardovan") + ["exit 2"])
    c.expect_file(taken, b"a file", T_OLD)


@test
def too_long_destination():
    """A destination longer than its room is refused before anything is written."""
    c = Case("long_destination")
    c.put(c.disk, "GAME.DAT", b"x", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    long_path = win(os.path.join(c.root, "d" * 120))
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {long_path}", "press 1",
           "expect Path Too Long", "press 1",
           "expect Destination Directory", "press 2",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Path Too Long", "The path you have specified is too long. Please "
                          "enter a shorter path, so that no file name in it is longer than 127 "
                          "characters.", OK)
                    + destination("Cardovan", long_path) + confirm_exit("Cardovan")
                    + not_installed("Cardovan") + ["exit 2"])
    check(not os.path.exists(os.path.join(c.root, "d" * 120)), "the directory was created")


@test
def typed_destination_longer_than_the_box():
    """A destination typed key by key that is longer than the edit box scrolls in the box and
    is taken whole (not cut at the box's width). Screenshot of the scrolled box."""
    c = Case("typed_destination")
    c.put(c.disk, "GAME.DAT", b"game", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    c.dest = os.path.join(c.root, "a destination typed by hand, longer than the box")
    typed = win(c.dest)
    gate, open_gate = c.gate()
    # window-at speaks once the typing is done.
    typed_in = 'at 320 240 "Destination Directory"'
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", "set 101 ", f"type 101 {typed}", "window-at 320 240",
           f"wait-file {gate}", "press 1", "wait-exit"],
          triggers={typed_in: lambda: (settled_shot("destination-scrolled"), open_gate())})
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + [typed_in, "exit 0"])
    c.expect_files(c.dest, ["GAME.DAT"])


@test
def destination_with_room_for_the_temporary_file():
    """Each file is first written under a temporary name of up to 11 characters beside its
    destination: a destination that leaves room for the short names but not for that one is
    refused in the dialog, and the longest one accepted installs."""
    c = Case("long_temporary")
    c.put(c.disk, "A.TXT", b"short name", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nA.TXT=A file,1,Y\n")
    prefix = win(c.root) + "\\"

    def dir_of(length):
        return prefix + "t" * (length - len(prefix))

    too_long = dir_of(127 - 11)
    longest = dir_of(127 - 12)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {too_long}", "press 1",
           "expect Path Too Long", "press 1",
           "expect Destination Directory", f"set 101 {longest}", "press 1",
           "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Path Too Long", "The path you have specified is too long. Please "
                          "enter a shorter path, so that no file name in it is longer than 127 "
                          "characters.", OK)
                    + destination("Cardovan", too_long) + ["exit 0"])
    installed = os.path.join(c.root, "t" * (len(longest) - len(prefix)))
    c.expect_files(installed, ["A.TXT"])
    c.expect_file(os.path.join(installed, "A.TXT"), b"short name", T_OLD)
    check(not os.path.exists(os.path.join(c.root, "t" * (len(too_long) - len(prefix)))),
          "the refused directory was created")


def shot_when_shown(case, box_lines, name):
    """A gate for the script and a trigger that photographs the box once it shows."""
    gate, open_gate = case.gate()
    return gate, {box_lines[-1]: lambda: (settled_shot(name), open_gate())}


def stops_with_message(c, message, shot_name, exit_code):
    """Takes the defaults into c.dest; setup then shows the message (photographed), and after
    OK the not-installed message, and ends with the exit code."""
    gate, triggers = shot_when_shown(c, message, shot_name)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect Setup", f"wait-file {gate}", "press 1",
           "expect Setup", "press 1", "wait-exit"], triggers=triggers)
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + message
                    + not_installed("Cardovan") + [f"exit {exit_code}"])


@test
def file_name_that_cannot_be_a_file():
    """A [Files] key longer than a file name may be is named in a message before anything is
    copied (not cut, and then asked for again and again); exit code 3."""
    c = Case("bad_file_name")
    c.put(c.disk, "FIRST.DAT", b"first", T_OLD)
    c.put(c.disk, "TOOLONGNAME.DATA", b"long", T_OLD)
    c.ini("[Application]\nName=Cardovan\n"
          "[Files]\nFIRST.DAT=First file,1,Y\nTOOLONGNAME.DATA=Long name,1,Y\n")
    message = box("Setup", "SETUP.INI lists the file TOOLONGNAME.DATA in its [Files] section, "
                  "but that is not a valid file name.\nSetup cannot install Cardovan from these "
                  "disks.", OK)
    stops_with_message(c, message, "message-bad-file-name", 3)
    c.expect_files(c.dest, [])


def answers_left_out(c, question, shot_name, answer, code):
    """Takes the defaults into c.dest and answers the left-out question (photographed) with
    button ANSWER; Cancel (exit code 3) is followed by the not-installed message."""
    gate, triggers = shot_when_shown(c, question, shot_name)
    script = ["expect Cardovan Setup", "press 1",
              "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
              "expect Setup", f"wait-file {gate}", f"press {answer}"]
    if code:
        script += ["expect Setup", "press 1"]
    c.run(script + ["wait-exit"], triggers=triggers)
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + question
                    + (not_installed("Cardovan") if code else []) + [f"exit {code}"])


def entries_left_out(count, kept):
    return box("Setup", f"SETUP.INI lists {count} files, more than Setup can read. The last "
               f"{count - kept} of them will not be installed.\nChoose OK to install the other "
               "files, or Cancel to exit Setup.", OK_CANCEL)


@test
def more_files_than_the_key_list_holds():
    """320 [Files] entries of 12 characters: the first 315 fit the key list; the user is told
    once, before copying, that 5 are left out; OK installs the others, Cancel nothing."""
    names = [f"F{i:07d}.DAT" for i in range(320)]
    for answer, code in (("1", 0), ("2", 3)):
        c = Case("left_out_" + answer)
        for name in names:
            c.put(c.disk, name, name.encode(), T_OLD)
        c.ini("[Application]\nName=Cardovan\nSpaceRequired=3840\n[Files]\n"
              + "".join(f"{name}=File {name},1,Y\n" for name in names))
        answers_left_out(c, entries_left_out(320, 315), "message-left-out", answer, code)
        c.expect_files(c.dest, names[:315] if code == 0 else [])


def icons_left_out(count, kept):
    return box("Setup", f"SETUP.INI lists {count} Program Manager items, more than Setup can "
               f"read. The last {count - kept} of them will not be created.\nChoose OK to "
               "install without them, or Cancel to exit Setup.", OK_CANCEL)


@test
def more_icons_than_the_key_list_holds():
    """320 [Icons] entries of 12 characters: the user is told before copying that 5 are left
    out; OK installs the file and the first 315 items, Cancel nothing."""
    names = [f"I{i:07d}.EXE" for i in range(320)]
    for answer, code in (("1", 0), ("2", 3)):
        c = Case("icons_left_out_" + answer)
        c.put(c.disk, "GAME.EXE", b"MZ the game", T_OLD)
        # A shortcut is made only to a program that is there.
        for name in names:
            c.put(c.dest, name, b"MZ", T_OLD)
        group_name = "Cardovan Many Items " + answer
        c.ini(f"[Application]\nName=Cardovan\nGroup Description={group_name}\n"
              "[Files]\nGAME.EXE=Game,1,Y\n[Icons]\n"
              + "".join(f"{name}=Item {i}\n" for i, name in enumerate(names)))
        answers_left_out(c, icons_left_out(320, 315), "message-icons-left-out", answer, code)
        c.expect_files(c.dest, names + ([] if code else ["GAME.EXE"]))
        group = start_menu(group_name)
        if code:
            check(group is None, "a group was created after Cancel")
        else:
            check(group is not None, f"no Start Menu group \"{group_name}\"")
            # Wine's Program Manager goes on making the shortcuts of a long command after
            # setup has stopped waiting for it and ended; on a busy machine that takes a while.
            c.expect_files(group, [f"Item {i}.lnk" for i in range(315)], seconds=120)


@test
def icon_key_too_long_for_its_room():
    """An [Icons] key longer than a program path may be is named in a message before anything
    is copied, not cut into the name of another program; exit code 3."""
    c = Case("icon_key_too_long")
    c.put(c.disk, "GAME.EXE", b"MZ the game", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.EXE=Game,1,Y\n"
          f"[Icons]\nGAME.EXE=Cardovan\n{'L' * 126}.EXE.BAK=Too long\n")
    message = box("Setup", f"SETUP.INI lists the program {'L' * 61}... in its [Icons] section, "
                  "but that name is longer than 130 characters.\nSetup cannot install Cardovan "
                  "from these disks.", OK)
    stops_with_message(c, message, "message-icon-key-too-long", 3)
    c.expect_files(c.dest, [])


def missing_file_case(name):
    c = Case(name)
    c.put(c.disk, "FIRST.DAT", b"first", T_OLD)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Disks\n"
          "[Files]\nFIRST.DAT=First file,1,Y\nSECOND.DAT=Second file,2,Y\n")
    return c


@test
def disk_prompt_ok_after_the_file_arrives():
    """A file missing from the disk: the prompt repeats until the file is there."""
    c = missing_file_case("disk_prompt_ok")
    gate, open_gate = c.gate()
    dest = win(c.dest)

    def insert_disk():
        c.put(c.disk, "SECOND.DAT", b"second", T_NEW)
        open_gate()

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect New Disk Needed", "press 1",
           "expect New Disk Needed", f"wait-file {gate}", "press 1", "wait-exit"],
          triggers={"  -1 Static \"Please insert disk #2\"": [None, insert_disk]})
    # The first prompt is answered before the file is there, so it comes again.
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(2)
                    + disk_prompt(2) + ["exit 0"])
    c.expect_files(c.dest, ["FIRST.DAT", "SECOND.DAT"])
    c.expect_file(os.path.join(c.dest, "SECOND.DAT"), b"second", T_NEW)


@test
def two_disks_with_the_script_on_the_first_only():
    """The drive's contents are swapped for disk 2, which has no SETUP.INI: the group still
    gets every item of the script; an item whose path is too long is left out and the user
    told, after the copy, as before."""
    c = Case("two_disks")
    c.put(c.disk, "GAME.EXE", b"MZ the game", T_MID)
    disk2 = os.path.join(c.root, "disk2")
    c.put(disk2, "README.TXT", b"read me", T_NEW)
    # One character more than an item's program path may hold.
    long_key = "L" * (130 - len(win(c.dest)) - len("\\") - len(".EXE") + 1) + ".EXE"
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Two Disks\n"
          "[Files]\nGAME.EXE=Game,1,Y\nREADME.TXT=Read me,2,Y\n"
          f"[Icons]\nGAME.EXE=Cardovan\n{long_key}=Too long\nREADME.TXT=Read me\n")
    gate, open_gate = c.gate()
    dest = win(c.dest)

    def swap_disks():
        for name in os.listdir(c.disk):
            os.remove(os.path.join(c.disk, name))
        for name in os.listdir(disk2):
            shutil.copy2(os.path.join(disk2, name), c.disk)
        open_gate()

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect New Disk Needed", f"wait-file {gate}", "press 1",
           "expect Setup", "press 1", "wait-exit"],
          triggers={"  -1 Static \"Please insert disk #2\"": swap_disks})
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(2)
                    + box("Setup", f"The Program Manager item for {long_key} is left out: its "
                          "path is longer than 130 characters.", OK)
                    + ["exit 0"])
    check(not os.path.exists(os.path.join(c.disk, "SETUP.INI")), "the script was not swapped out")
    c.expect_file(os.path.join(c.dest, "GAME.EXE"), b"MZ the game", T_MID)
    c.expect_file(os.path.join(c.dest, "README.TXT"), b"read me", T_NEW)
    group = start_menu("Cardovan Two Disks")
    check(group is not None, "no Start Menu group \"Cardovan Two Disks\"")
    c.expect_files(group, ["Cardovan.lnk", "Read me.lnk"])
    expect_shortcut(group, "Cardovan", dest + "\\GAME.EXE")
    expect_shortcut(group, "Read me", dest + "\\README.TXT")


@test
def disk_prompt_cancel():
    """Cancel at the disk prompt ends the installation with exit code 3."""
    c = missing_file_case("disk_prompt_cancel")
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect New Disk Needed", "press 2",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(2)
                    + not_installed("Cardovan") + ["exit 3"])
    c.expect_files(c.dest, ["FIRST.DAT"])


@test
def unreadable_source():
    """A distribution file that cannot be opened: "Setup Error", exit 3, the file already at
    the destination untouched and no temporary file left."""
    c = Case("unreadable_source")
    c.put(c.disk, "GAME.DAT", data(10000, 5), T_NEW)
    c.put(c.dest, "GAME.DAT", b"the good old file", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    holder = subprocess.Popen(["wine", os.path.join(BUILD, "holdfile.exe"),
                               win(os.path.join(c.disk, "GAME.DAT")), "100"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        check(holder.stdout.readline().strip() == "held", "holdfile could not hold the file")
        c.run(["expect Cardovan Setup", "press 1",
               "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
               "expect Setup Error -1", "press 1",
               "expect Setup", "press 1", "wait-exit"])
    finally:
        holder.kill()
        holder.wait()
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + setup_error(-1)
                    + not_installed("Cardovan") + ["exit 3"])
    c.expect_files(c.dest, ["GAME.DAT"])
    c.expect_file(os.path.join(c.dest, "GAME.DAT"), b"the good old file", T_OLD)


def damaged(packed, how):
    """A compressed file spoilt the way a bad disk or a broken download spoils one."""
    if how == "cut in half":
        return packed[:len(packed) // 2]
    if how == "header only":
        return packed[:14]
    # Every flag byte of the first 200 data bytes says "match": the file expands to more bytes.
    return packed[:14] + b"\x00" * 200 + packed[214:]


@test
def damaged_compressed_files():
    """A compressed file that expands to another length than its header gives is a read error:
    "Setup Error -3", exit 3, the installed file untouched and no temporary file left."""
    original = data(270177, 7)
    for how in ("cut in half", "header only", "damaged bytes"):
        c = Case("damaged_" + how.replace(" ", "_"))
        packed_name = c.compressed("GAME.DAT", original, T_NEW)
        packed_path = os.path.join(c.disk, packed_name)
        with open(packed_path, "rb") as f:
            spoilt = damaged(f.read(), how)
        c.put(c.disk, packed_name, spoilt, T_NEW)
        c.put(c.dest, "GAME.DAT", b"the good old file", T_OLD)
        c.ini("[Application]\nName=Cardovan\nSpaceRequired=270177\n"
              f"[Files]\n{packed_name}=Game data,1,Y\n")
        gate, triggers = shot_when_shown(c, setup_error(-3), "message-damaged-file")
        c.run(["expect Cardovan Setup", "press 1",
               "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
               "expect Setup Error -3", f"wait-file {gate}", "press 1",
               "expect Setup", "press 1", "wait-exit"], triggers=triggers)
        try:
            c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + setup_error(-3)
                            + not_installed("Cardovan") + ["exit 3"])
            c.expect_files(c.dest, ["GAME.DAT"])
            c.expect_file(os.path.join(c.dest, "GAME.DAT"), b"the good old file", T_OLD)
        except Failure as e:
            raise Failure(f"{how}: {e}")


BIG = 192 * 1024 * 1024

# A file whose copy outlasts any test that acts while it runs, on any machine: nearly a million
# blocks, each with its own pump step. Such a test ends the copy itself (Cancel, a kill, a cut),
# so only what was copied by then is ever written.
ENDLESS = 2_000_000_000


@test
def cancel_during_copy():
    """Cancel refused lets the copy go on; confirmed stops it: exit 3, the existing file
    untouched, no temporary file left. Screenshots of the progress dialog and a message box."""
    c = Case("cancel_copy")
    c.put_zeros(c.disk, "BIG.DAT", ENDLESS, T_NEW)
    c.put(c.dest, "BIG.DAT", b"the good old file", T_OLD)
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={ENDLESS}\n"
          "[Files]\nBIG.DAT=Big data & more,1,Y\n")
    dest = win(c.dest)
    gate1, open1 = c.gate()
    gate2, open2 = c.gate()
    # The progress bar moves while the copy runs: its picture never settles.
    shots = {"  1002 Static " + q(dest + "\\BIG.DAT"): lambda: (shot("progress"), open1()),
             "  -1 Static " + q("Setup has not completed the installation of Cardovan.\n"
                                " Do you wish to exit Setup now?"): lambda: (shot("message-box"),
                                                                             open2())}
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Installing Files", f"wait-file {gate1}", "press 2",
           "expect Exit Cardovan Setup", f"wait-file {gate2}", "press 7",
           "expect Installing Files", "close",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"], triggers=shots)
    source = win(os.path.join(c.disk, "BIG.DAT"))
    running = progress("Big data & more", source, dest + "\\BIG.DAT")
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + running
                    + confirm_exit("Cardovan") + running + confirm_exit("Cardovan")
                    + not_installed("Cardovan") + ["exit 3"])
    c.expect_files(c.dest, ["BIG.DAT"])
    c.expect_file(os.path.join(c.dest, "BIG.DAT"), b"the good old file", T_OLD)


def click(x, y):
    """A click of the mouse's left button at a point of the screen, through the X server."""
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


@test
def a_click_on_the_backdrop_changes_nothing():
    """Clicks on the backdrop while the progress dialog and then a message box are open leave
    both above it (before, one click hid the dialog and its Cancel for the rest of the copy).
    Screenshot after the clicks."""
    c = Case("backdrop_click")
    c.put_zeros(c.disk, "BIG.DAT", ENDLESS, T_NEW)
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={ENDLESS}\n"
          "[Files]\nBIG.DAT=Big data,1,Y\n")
    dest = win(c.dest)
    gate1, open1 = c.gate()
    gate2, open2 = c.gate()

    # Far from where folder windows of earlier groups open, and never twice at one point: a
    # double click on a shortcut there would start its program.
    def click_backdrop(x, gate_opener, name):
        click(x, 470)
        settled_shot(name)
        gate_opener()

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Installing Files", f"wait-file {gate1}", "window-at 320 240", "press 2",
           "expect Exit Cardovan Setup", f"wait-file {gate2}", "window-at 320 240", "press 6",
           "expect Setup", "press 1", "wait-exit"],
          triggers={"  1002 Static " + q(dest + "\\BIG.DAT"):
                    lambda: click_backdrop(630, open1, "backdrop-clicked-progress"),
                    confirm_exit("Cardovan")[-1]:
                    lambda: click_backdrop(570, open2, "backdrop-clicked-message")})
    running = progress("Big data", win(os.path.join(c.disk, "BIG.DAT")), dest + "\\BIG.DAT")
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + running
                    + ['at 320 240 "Installing Files"'] + confirm_exit("Cardovan")
                    + ['at 320 240 "Exit Cardovan Setup"'] + not_installed("Cardovan")
                    + ["exit 3"])


@test
def read_me_no_and_left_out_item():
    """An item whose title holds a double quote is left out and the user told; the others are
    made; the read-me answered No starts no Notepad."""
    c = Case("read_me_no")
    c.put(c.disk, "GAME.EXE", b"MZ game", T_MID)
    c.put(c.disk, "NOTES.TXT", b"notes", T_MID)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Quotes\nReadMe=NOTES.TXT\n"
          "[Files]\nGAME.EXE=Game,1,Y\nNOTES.TXT=Notes,1,Y\n"
          "[Icons]\nGAME.EXE=Cardovan\nNOTES.TXT=The \"best\" notes\n")
    dest = win(c.dest)
    before = {pid for pid, _ in notepads()}
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Setup", "press 1",
           "expect NOTES.TXT", "press 7", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Setup", f'The Program Manager item "The "best" notes" '
                          f'({dest}\\NOTES.TXT) was left out: a double quote cannot be sent to '
                          "Program Manager.", OK)
                    + read_me_question("Cardovan", "NOTES.TXT") + ["exit 0"])
    group = start_menu("Cardovan Quotes")
    check(group is not None, "no Start Menu group")
    c.expect_files(group, ["Cardovan.lnk"])
    # Setup has ended, so a Notepad it started exists already: Wine's CreateProcess returns
    # once the new program runs.
    check({pid for pid, _ in notepads()} <= before, "Notepad was started")


@test
def compressed_file_in_the_progress_dialog():
    """The progress dialog shows a compressed file's name on the disk and its expanded name at
    the destination; a ReadMe of "noreadme" is a file name, so the question comes."""
    c = Case("compressed_progress")
    big = os.urandom(16 * 1024 * 1024)
    packed = c.compressed("BIG.DAT", big, T_NEW)
    check(packed == "BIG.DA_", f"compressed name {packed}")
    c.ini("[Application]\nName=Cardovan\nReadMe=noreadme\n"
          f"[Files]\n{packed}=Big & compressed,1,Y\n[Icons]\nBIG.DAT=Big data\n")
    dest = win(c.dest)
    before = {pid for pid, _ in notepads()}
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Installing Files",
           "expect noreadme", "press 7", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + progress("Big & compressed", win(os.path.join(c.disk, packed)),
                               dest + "\\BIG.DAT")
                    + read_me_question("Cardovan", "noreadme") + ["exit 0"])
    c.expect_files(c.dest, ["BIG.DAT"])
    c.expect_file(os.path.join(c.dest, "BIG.DAT"), big, T_NEW)
    group = start_menu("Cardovan")
    check(group is not None, "no Start Menu group \"Cardovan\"")
    c.expect_files(group, ["Big data.lnk"])
    expect_shortcut(group, "Big data", dest + "\\BIG.DAT")
    # Setup has ended, so a Notepad it started exists already: Wine's CreateProcess returns
    # once the new program runs.
    check({pid for pid, _ in notepads()} <= before, "Notepad was started")


@test
def group_name_that_cannot_be_sent():
    """A group name with a double quote is not sent: the user is told what is wrong with the
    name, and only the not-installed message follows (not the group error, which would send
    the user looking at Program Manager); exit code 4; the copied files stay."""
    c = Case("group_not_sent")
    c.put(c.disk, "GAME.DAT", data(3000, 6), T_OLD)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan \"Best\"\n"
          "ReadMe=GAME.DAT\n[Files]\nGAME.DAT=Game data,1,Y\n[Icons]\nGAME.DAT=Game\n")
    message = box("Setup", 'The group name Cardovan "Best" contains a double quote ("). Program '
                  "Manager does not allow a double quote in a group name, so Setup cannot create "
                  "the group.", OK)
    stops_with_message(c, message, "message-group-name", 4)
    c.expect_files(c.dest, ["GAME.DAT"])
    c.expect_file(os.path.join(c.dest, "GAME.DAT"), data(3000, 6), T_OLD)
    check(start_menu('Cardovan "Best"') is None and start_menu("Cardovan Best") is None,
          "a group was made")


@test
def uidrive_waits_for_the_window_it_acted_on():
    """The driver does not take a window that is still closing after a press for the next one
    of the same caption."""
    root = os.path.join(E2E, "uidrive_twins")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    script = os.path.join(root, "script.txt")
    with open(script, "w") as f:
        f.write("expect Twin\npress 1\nexpect Twin\npress 2\nwait-exit\n")
    out = subprocess.run(["wine", os.path.join(BUILD, "uidrive.exe"), win(script),
                          win(os.path.join(BUILD, "twindialogs.exe"))],
                         capture_output=True, text=True, timeout=60).stdout
    lines = [line.rstrip("\r") for line in out.splitlines()]
    check(lines == ['window "Twin"', '  1 Button "Next"', 'window "Twin"', '  2 Button "Done"',
                    "exit 7"], f"uidrive printed {lines}")


@test
def screenshots_of_the_dialogs():
    """The backdrop with the welcome and the destination dialog, for people to look at."""
    c = Case("screenshots")
    c.ini("[Application]\nName=Cardovan\nDirectory=C:\\CARDOVAN\n" + ONE_FILE)
    gate1, open1 = c.gate()
    gate2, open2 = c.gate()
    c.run(["expect Cardovan Setup", f"wait-file {gate1}", "press 1",
           "expect Destination Directory", f"wait-file {gate2}", "press 2",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"],
          triggers={welcome("Cardovan")[-1]: lambda: (settled_shot("welcome"), open1()),
                    destination("Cardovan", "C:\\CARDOVAN")[-1]:
                        lambda: (settled_shot("destination"), open2())})
    check(c.output[-1] == "exit 2", f"exit code: {c.output[-1]}")
    for name in ("welcome", "destination"):
        check(os.path.getsize(os.path.join(SHOTS, name + ".png")) > 0, f"no {name}.png")


def main():
    names = sys.argv[2:]
    selected = [t for t in TESTS if not names or t.__name__ in names]
    passed = failed = 0
    for t in selected:
        start = time.time()
        try:
            t()
            passed += 1
            print(f"PASS {t.__name__} ({time.time() - start:.1f} s)", flush=True)
        except Exception as e:  # a failed check or a broken run: the test fails, the rest run
            failed += 1
            detail = str(e) if isinstance(e, Failure) else traceback.format_exc()
            print(f"FAIL {t.__name__}: {detail}", flush=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
