"""The harness of setup.exe's end-to-end tests under Wine, driven through uidrive.exe: the
windows as the program shows them, a test's distribution folder and run, the prefix's Start
Menu and processes, screenshots, and the runner that each test file's main calls.

A test file marks its tests with @test and ends with
    if __name__ == "__main__":
        sys.exit(setup_harness.main())
It then runs as  TEST_FILE.py BUILD_WIN [TEST...]  (the tests named, or all of its own).
It needs WINEPREFIX set to a booted prefix and an X display (tests/support/with-wine-prefix
makes both), and CARDOVAN_SZDD naming the native szdd tool. Every test gets its own
distribution folder and destination under C:\\E2E\\NAME in the prefix, so that the paths setup
sees are as long wherever the build folder is. Each test checks every window the program
shows (caption, controls and texts, as uidrive prints them), the exit code, the destination's
files (bytes, names, dates and times) and, after a successful run, the group folder and its
shortcuts in the prefix's Start Menu, made by Wine's Program Manager service. Screenshots go
to BUILD_WIN/screenshots.
"""
import glob
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Failure, check  # noqa: E402,F401  (the test files take them from here)

# Set by main() from the command line and the environment.
BUILD = SHOTS = PREFIX = DRIVE_C = E2E = SZDD = None

# Fixed dates for the distribution files (even seconds: DOS times count in 2-second steps).
T_OLD = 760000000     # 1994-01-31
T_MID = 800000000     # 1995-05-09
T_NEW = 840000000     # 1996-08-14


def configure(build):
    """The build folder of the Windows programs, and the prefix of this run."""
    global BUILD, SHOTS, PREFIX, DRIVE_C, E2E, SZDD
    BUILD = os.path.abspath(build)
    SHOTS = os.path.join(BUILD, "screenshots")
    PREFIX = os.path.abspath(os.environ["WINEPREFIX"])
    DRIVE_C = os.path.join(PREFIX, "drive_c")
    # Setup limits its paths to 127 characters: below the build folder they would grow with it.
    E2E = os.path.join(DRIVE_C, "E2E")
    SZDD = os.environ.get("CARDOVAN_SZDD", os.path.join(BUILD, "host", "szdd"))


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


def not_installed_after_rollback(product):
    """The not-installed message of a run that had copied files: they went again."""
    return box("Setup", f"{product} has not been properly installed.\n You may need to run Setup "
               "again in its entirety for proper operation.\n\nSetup has removed the files it "
               "copied and put back the ones they replaced, as they were before it started.", OK)


NO_SUCH_DIRECTORY = box("No such directory",
                        "The path you have specified does not exist. Please check the directory "
                        "listed and enter a valid path.", OK)


def disk_prompt(number):
    return box("New Disk Needed", f"Please insert disk #{number}", OK_CANCEL)


def already_exists(path):
    return box("File Already Exists", f"{path} already exists.\nDo you wish to overwrite it?",
               YES_NO)


def read_error(code, source):
    """A distribution file that cannot be read, or ends before or after its length."""
    return box(f"Setup Error {code}", f"Error reading file {source}: it is damaged, or the disk "
               "cannot be read. You may need new disks for a proper installation.", OK)


def read_me_question(product, readme):
    return box(readme, f"{product} has been successfully installed.\nDo you wish to view {readme}?",
               YES_NO)


# ---- a test's distribution folder and run ------------------------------------------------------

# What Wine says when a process could not start at all (see Case.run).
WINE_START_FAILED = "failed to map the shared user data"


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
        with open(script_path, "w", encoding="utf-8") as f:
            f.write("\n".join(script) + "\n")
        lines = self._drive(script_path, triggers, timeout)
        # uidrive ends only with 0, 2 or 3, and prints before it acts. Wine ends about one
        # start in a few thousand with 1 before the program runs, when the address of its
        # shared data is taken (with-wine-prefix turns address randomisation off where it
        # may): no step ran and no setup was started, so it is tried once more.
        if not lines and self.wine_status[0] == 1 and WINE_START_FAILED in self.wine_status[1]:
            print(f"uidrive did not start (wine exit 1, stderr {self.wine_status[1]!r}); "
                  "once more", flush=True)
            lines = self._drive(script_path, triggers, timeout)
        return lines

    def _drive(self, script_path, triggers, timeout):
        # Kept apart from the case's folders, whose every file the tests account for.
        errors = tempfile.TemporaryFile("w+")
        # Wine's errors are kept, for a failure's report: they say why a program did not run.
        process = subprocess.Popen(
            ["wine", os.path.join(BUILD, "uidrive.exe"), win(script_path),
             win(os.path.join(self.disk, "setup.exe"))],
            stdout=subprocess.PIPE, stderr=errors, text=True,
            env=dict(os.environ, WINEDEBUG="-all,err+all,fixme-all"))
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


# A file whose copy outlasts any test that acts while it runs, on any machine: nearly a million
# blocks, each with its own pump step. Such a test ends the copy itself (Cancel, a kill, a cut),
# so only what was copied by then is ever written.
ENDLESS = 2_000_000_000


def data(size, seed):
    """Bytes with runs and repeats, so that compression has work to do."""
    rng = random.Random(seed)
    words = [bytes(rng.randrange(256) for _ in range(rng.randrange(1, 12))) for _ in range(40)]
    out = bytearray()
    while len(out) < size:
        out += rng.choice(words) if rng.random() < 0.7 else bytes([rng.randrange(256)])
    return bytes(out[:size])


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


def icons_left_out(count, kept):
    return box("Setup", f"SETUP.INI lists {count} Program Manager items, more than Setup can "
               f"read. The last {count - kept} of them will not be created.\nChoose OK to "
               "install without them, or Cancel to exit Setup.", OK_CANCEL)


def missing_file_case(name):
    c = Case(name)
    c.put(c.disk, "FIRST.DAT", b"first", T_OLD)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Disks\n"
          "[Files]\nFIRST.DAT=First file,1,Y\nSECOND.DAT=Second file,2,Y\n")
    return c


def damaged(packed, how):
    """A compressed file spoilt the way a bad disk or a broken download spoils one."""
    if how == "cut in half":
        return packed[:len(packed) // 2]
    if how == "header only":
        return packed[:14]
    # Every flag byte of the first 200 data bytes says "match": the file expands to more bytes.
    return packed[:14] + b"\x00" * 200 + packed[214:]


def click(x, y):
    """A click of the mouse's left button at a point of the screen, through the X server."""
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


class Skip(Exception):
    """A test that cannot run on this machine, and why: it neither passes nor fails."""


def main():
    """Runs the @test functions of the test file (those named on the command line, or all)."""
    configure(sys.argv[1])
    names = sys.argv[2:]
    selected = [t for t in TESTS if not names or t.__name__ in names]
    passed = failed = 0
    for t in selected:
        start = time.time()
        try:
            t()
            passed += 1
            print(f"PASS {t.__name__} ({time.time() - start:.1f} s)", flush=True)
        except Skip as e:
            print(f"SKIP {t.__name__}: {e}", flush=True)
        except Exception as e:  # a failed check or a broken run: the test fails, the rest run
            failed += 1
            detail = str(e) if isinstance(e, Failure) else traceback.format_exc()
            print(f"FAIL {t.__name__}: {detail}", flush=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
